#pragma once

// The main connection's life on the main window: opening it when the window is created (with a
// restore from a backup when the file cannot be opened), and the system tools that back the
// database up, restore it and clear it.

// The main window's creation: returns when MainConnection is open, or ends the program.
void OpenMainDatabase();

// Click handlers of 数据备份工具, 数据恢复工具 and 数据库清空按钮. The backup and the restore close
// every connection of the program for their work (the password change's window's too) and open
// them again after it. The clearing is one transaction on the main connection, which the
// engine's locking keeps apart from the other connections' writes.
void BackupDatabase();
void RestoreDatabase();
void ClearDatabase();

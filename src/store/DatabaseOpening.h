#pragma once

// The main connection's life on the main window: opening it when the window is created (with a
// restore from a backup when the file cannot be opened), and the system tools that back the
// database up, restore it and clear it.

#include "platform/database/ExternalDatabase.h"

// Opens a connection on the library's database file. A file in use by another program (at any
// step of the opening) or read-only is good as it is: the operator is told so and may try
// again. False when it did not open: the operator gave up (LastOpenFailure is then InUse or
// ReadOnly), or the file is missing or not a database of ours.
bool OpenConnectionWhileOperatorRetries(platform::ExternalDatabase& connection);
// Whether the connection's last opening failed on a file in use or read-only.
bool OpenRefusedByTheFile(const platform::ExternalDatabase& connection);

// The main window's creation: returns when MainConnection is open, or ends the program. A file
// that does not open leads to the restore from a backup, one in use or read-only never does.
void OpenMainDatabase();

// Click handlers of 数据备份工具, 数据恢复工具 and 数据库清空按钮. The backup and the restore close
// every connection of the program (the password change's window's too) only for their work on
// the file, after the dialog, and open them again before any message. A file that another
// program holds is said, with a retry. The clearing is one transaction on the main connection,
// which the engine's locking keeps apart from the other connections' writes.
void BackupDatabase();
void RestoreDatabase();
void ClearDatabase();

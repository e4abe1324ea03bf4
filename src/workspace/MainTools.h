#pragma once

// The main window's tools that start other programs: 计算器工具 and 记事本工具. The shell
// opens "calc" or "notepad" in the system folder; a failed start is passed over.
void RunCalculator();
void RunNotepad();

#pragma once

// The program's entry routine: builds the global state, runs the start-up duties and the
// message loop. Returns 0 when the message loop ends.
int RunProgram();

// Sets SettingsPath and DatabasePath from the program's folder.
void SetProgramPaths();

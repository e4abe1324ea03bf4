#pragma once

// The program's entry routine: builds the global state, runs the start-up duties and the
// message loop. Returns 0 when the message loop ends.
int RunProgram();

// Maps the skin engine that the program carries in its own data into Globals().SkinEngine;
// the program runs unskinned when it cannot.
void LoadSkinEngine();

// Sets SettingsPath and DatabasePath from the program's folder.
void SetProgramPaths();

// The single-instance guard of a fresh start: a second instance brings the first forward and
// ends; the first holds the id "system" for the rest of its run.
void EnsureOnlyInstance();

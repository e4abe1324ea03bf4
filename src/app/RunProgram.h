#pragma once

// The program's entry routine: builds the start window and runs the message loop.
// Returns 0 when the message loop ends.
int RunProgram();

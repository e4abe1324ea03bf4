#pragma once

#include <vector>

// The end of a run, when the main window closes or its exit tool is used: closes every
// connection, compacts the database (a failed compaction is tried once more and that result is
// reported), fades the main window out, releases the main hot keys and ends the program.
// Runs once; does not return.
void ShutDownApplication();

// The alphas the fade-out steps through for the saved transparency TM: from 255 - TM down in
// steps of 15 while they stay at 0 or above (TM 0: 240, 225, ..., 15, 0; TM 200: 40, 25, 10).
std::vector<int> FadeOutAlphas(int transparency);

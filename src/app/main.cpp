// Entry point of Quillane.exe: the run time starts the program's entry routine.
#include "app/RunProgram.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return RunProgram();
}

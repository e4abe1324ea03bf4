/*
 * Starts the system calculator and notepad through the shell, each with the same system folder.
 */
#include "workspace/MainTools.h"

#include "platform/process/ShellOpen.h"

namespace {

const char* const kSystemFolder = "C:\\Windows\\system32";

}  // namespace

void RunCalculator()
{
    platform::OpenWithShell("calc", kSystemFolder);
}

void RunNotepad()
{
    platform::OpenWithShell("notepad", kSystemFolder);
}

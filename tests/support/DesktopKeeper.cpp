// Keeps a test desktop in use for the whole Wine session (tools/wine-session.sh starts one on
// each desktop, its output going nowhere). Wine starts the desktop's own process for the first
// program that needs the desktop, handing it that program's output, and ends it a few seconds
// after the desktop's last program: without a keeper each test that came after a pause started
// it again and its output stayed open after the test had ended.
#include <windows.h>

int main()
{
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}

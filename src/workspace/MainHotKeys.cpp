/*
 * Registers the main window's function-key hot keys and routes each received identifier to the
 * quick guide or to one of the main pages through MainHotKeyProc.
 */
#include "workspace/MainHotKeys.h"

#include "app/GlobalState.h"
#include "appearance/QuickGuideWindow.h"
#include "platform/gui/services/HotKeys.h"
#include "workspace/MainListModes.h"
#include "workspace/MainNavigation.h"
#include "workspace/MainWindow.h"

void RegisterMainHotKeys()
{
    void* window = MainWindow().Handle();
    Globals().MainHotKeyWindow = window;
    // Every key is registered before the procedure is hooked, and the key code doubles as the
    // identifier the switch below tests.
    for (int key : kMainHotKeys) platform::RegisterWindowHotKey(window, key);
    platform::HookHotKeyWindowProc(window, MainHotKeyProc);
}

void MainHotKeyProc(int hotKeyId)
{
    switch (hotKeyId) {
        case 112:
            OpenQuickGuide();
            break;
        case 116:
            ShowHomePage();
            break;
        case 117:
            ShowBookListPage();
            break;
        case 118:
            ShowReaderListPage();
            break;
        case 119:
            ShowLoanListPage();
            break;
        case 120:
            ShowSystemPage();
            break;
        default:
            break;
    }
}

#include "workspace/OperatorWindows.h"

#include "accounts/UserToolsWindow.h"
#include "appearance/ColourToneWindow.h"
#include "appearance/QuickGuideWindow.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "circulation/SearchWindow.h"
#include "platform/gui/Form.h"
#include "readers/ReaderEditorWindow.h"

void CloseOperatorWindows()
{
    // The search window lies over the desk, the category window over the book editor, and a
    // modal window's opener resumes once it is gone: the upper ones first.
    gui::Form* const windows[] = {
        &SearchWindow(),     &CategoryWindow(),     &DueReminderWindow(),
        &BookEditorWindow(), &ReaderEditorWindow(), &CirculationWindow(),
        &UserToolsWindow(),  &ColourToneWindow(),   &QuickGuideWindow(),
    };
    for (gui::Form* window : windows) window->Unload();
}

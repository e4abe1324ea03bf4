// A window written the way the program's windows are written on the run time (the example
// at the top of Gui.h): its description, its handlers, its entry point.
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

namespace {

gui::Form& ReminderWindow()
{
    using namespace gui::design;
    static gui::Form form({
        .name = "DueReminderWindow",
        .caption = "到期提醒",
        .place = {-1, -1, 560, 330},
        .controls =
            {
                TransparentLabel("标签1", {10, 8, 120, 20}, "已逾期书籍"),
                Button("知道了按钮", {440, 250, 90, 28}, "知道了"),
            },
    });
    return form;
}

void OpenDueReminder()
{
    gui::Form& window = ReminderWindow();
    window["知道了按钮"].onClicked = [&window] { window.Unload(); };
    window.Load(gui::LoadMode::Modal);
}

}  // namespace

TEST(WindowExample, ModalReminderClosesOnItsButton)
{
    std::string caption;
    guitest::WhenShown("DueReminderWindow", [&] {
        caption = guitest::ReadText(guitest::FindWindowNamed("DueReminderWindow"));
        guitest::Click(guitest::FindControl("DueReminderWindow", "知道了按钮"));
    });
    OpenDueReminder();
    EXPECT_EQ(caption, "到期提醒");
    EXPECT_FALSE(ReminderWindow().IsLoaded());
}

#include "workspace/HomeStatistics.h"

#include "platform/gui/Form.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "workspace/MainWindow.h"

namespace {

// The count of a statement as its label shows it; false when it could not be read.
bool CountText(const std::string& statement, std::string& count)
{
    platform::DbValue value;
    if (!MainConnection().ReadValue(statement, value)) return false;
    count = value.AsText();
    return true;
}

}  // namespace

std::array<std::string, 3> HomeStatisticsTexts()
{
    const std::string today = platform::FormatDateText(platform::Today());
    const struct {
        const char* caption;
        std::string statement;
        const char* unit;
    } counts[] = {
        {"共有藏书：", "select count(*) from [书刊库] ", "册"},
        {"共有读者：", "select count(*) from [读者库] ", "名"},
        {"逾期图书：",
         "select count(*) from [借还表] where [还否]='未还' and [应还日期]<#" + today + "#", "册"},
    };
    std::array<std::string, 3> texts;
    // A count that could not be read shows the label's blank, never a number; the counts after
    // it are not read (each would wait out the busy file again).
    bool read = true;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string count;
        read = read && CountText(counts[i].statement, count);
        texts[i] = counts[i].caption + (read ? count + " " : std::string("   ")) + counts[i].unit;
    }
    return texts;
}

void RefreshHomeStatistics()
{
    const auto texts = HomeStatisticsTexts();
    auto& window = MainWindow();
    window["藏书统计标签"].SetText(texts[0]);
    window["读者统计标签"].SetText(texts[1]);
    window["逾期统计标签"].SetText(texts[2]);
}

#include "workspace/HomeStatistics.h"

#include "app/GlobalState.h"
#include "platform/gui/Form.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"
#include "workspace/MainWindow.h"

namespace {

std::string CountText(const std::string& statement)
{
    int& set = Globals().FifthRecordSet;
    platform::QueryIntoSharedRecordSet(MainConnection(), set, statement);
    std::string count = MainConnection().Read(set, 1).AsText();
    CloseSharedRecordSet(set);
    return count;
}

}  // namespace

std::array<std::string, 3> HomeStatisticsTexts()
{
    const std::string today = platform::FormatDateText(platform::Today());
    return {
        "共有藏书：" + CountText("select count(*) from [书刊库] ") + " 册",
        "共有读者：" + CountText("select count(*) from [读者库] ") + " 名",
        "逾期图书：" +
            CountText("select count(*) from [借还表] where [还否]='未还' and [应还日期]<#" + today +
                      "#") +
            " 册",
    };
}

void RefreshHomeStatistics()
{
    const auto texts = HomeStatisticsTexts();
    auto& window = MainWindow();
    window["藏书统计标签"].SetText(texts[0]);
    window["读者统计标签"].SetText(texts[1]);
    window["逾期统计标签"].SetText(texts[2]);
}

// The fixtures' script guard: the login window and the account form tell their refusals in
// timed boxes, so a timed box that a test did not expect must fail it as a plain box does.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/ServiceScript.h"
#include "support/FixtureGuards.h"

namespace {

void ShowBox(bool timed, const std::string& text)
{
    if (timed)
        platform::ShowTimedMessageBox(nullptr, text, "notice", platform::kBoxOk, 5000);
    else
        platform::ShowMessageBox(text, platform::kBoxOk, "notice");
}

TEST(ScriptGuard, AnUnexpectedTimedBoxFailsTheCaseAsAPlainBoxDoes)
{
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "plain");
        platform::ServiceScript script;
        ShowBox(timed, "unexpected notice");
        EXPECT_NONFATAL_FAILURE(ExpectScriptUsedUp(script), "\"unexpected notice\"");
    }
}

// An expected one is named in the script, in its place among the other boxes.
TEST(ScriptGuard, AnExpectedTimedBoxTakesItsAnswerInTurn)
{
    platform::ServiceScript script;
    script.AnswerTimedBox().AnswerMessageBox(platform::kAnswerOk);
    ShowBox(true, "expected notice");
    ShowBox(false, "expected question");
    ExpectScriptUsedUp(script);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].type, platform::BoxType::TimedMessage);
}

}  // namespace

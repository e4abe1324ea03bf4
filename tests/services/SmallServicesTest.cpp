// The mouse position, random numbers and private fonts.
#include <gtest/gtest.h>

#include "platform/text/WideText.h"
#include "platform/gui/services/MouseAndRandom.h"
#include "platform/gui/services/PrivateFonts.h"

#include <windows.h>

#include <set>
#include <vector>

using namespace platform;

// No other test moves the pointer meanwhile: the programs that use the desktop never run
// together (their cases share CTest's "desktop" lock).
TEST(MousePosition, FollowsThePointer)
{
    for (auto [x, y] : {std::pair{321, 234}, {10, 700}}) {
        ASSERT_TRUE(SetCursorPos(x, y));
        ScreenPoint point = MousePosition();
        EXPECT_EQ(point.x, x);
        EXPECT_EQ(point.y, y);
    }
}

TEST(Random, StaysWithinItsBoundsAndReachesBoth)
{
    SeedRandomFromClock();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = RandomBetween(1, 7);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 7);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(RandomBetween(50, 50), 50);
}

TEST(Random, SeedingFromTheClockGivesAnotherSequence)
{
    auto draw = [] {
        std::vector<int> numbers;
        for (int i = 0; i < 20; ++i)
            numbers.push_back(RandomBetween(1, 50));
        return numbers;
    };
    SeedRandomFromClock();
    std::vector<int> first = draw();
    Sleep(20);
    SeedRandomFromClock();
    EXPECT_NE(draw(), first);
}

namespace {

// A copy of an installed font file in this test's own folder, under a Chinese name when
// asked, so the non-ASCII path is tried too.
std::string CopyFontTo(const std::wstring& folderName)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + folderName + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring target = folder + L"\\Font.ttf";
    CopyFileW(L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono-Oblique.ttf",
              target.c_str(), FALSE);
    return GbkFromWide(target);
}

}  // namespace

// Removal is not checked: Wine 8 answers false to every removal, and the program ignores
// the answer.
TEST(PrivateFonts, AddByFullPath)
{
    for (const wchar_t* folder : {L"fonts-", L"字体-"}) {
        std::string path = CopyFontTo(folder);
        EXPECT_GT(AddPrivateFont(path), 0) << path;
        RemovePrivateFont(path);
    }
    EXPECT_EQ(AddPrivateFont("C:\\no such folder\\Font.ttf"), 0);
}

// INI read and write with the profile functions' rules, on GBK files of the test's own folder.
#include "platform/settings/IniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TestFolder.h"

using namespace platform;

namespace {

// Each test has its INI file in its own folder. The path is kept as a filesystem path for
// byte-level reads and writes, and as the GBK string that the IniFile functions take.
class IniFileTest : public testing::Test {
protected:
    std::filesystem::path folder = TestFolder();
    std::filesystem::path iniPath = folder / L"User.ini";
    std::string file = GbkPath(iniPath);
};

// Covers a comment, blanks around a key and value, a quoted value, an empty value, a line without
// an equals sign, and a second section whose name differs from the first only in letter case.
const std::string kFixture =
    "; written by hand\r\n"
    "[Config]\r\n"
    "背景=1\r\n"
    "  图片 = C:\\图片\\a.png  \r\n"
    "Mixed=\"quoted value\"\r\n"
    "empty=\r\n"
    "a line without equals\r\n"
    "\r\n"
    "[皮肤信息]\r\n"
    "SD=120\r\n"
    "[config]\r\n"
    "背景=2\r\n";

TEST_F(IniFileTest, ReadsValuesAndDefaults)
{
    WriteBytes(iniPath, kFixture);
    struct Case {
        std::string section, key, defaultValue, expected;
    };
    // Surrounding quotes are removed and blanks around keys and values are trimmed, as the Mixed
    // and 图片 rows show.
    const Case cases[] = {
        {"Config", "背景", "", "1"},
        {"  Config", " \t背景", "", "1"},  // leading blanks of names skipped
        {"CONFIG", "背景", "", "1"},        // first section of that name, any letter case
        {"config", "mixed", "", "quoted value"},
        {"Config", "图片", "", "C:\\图片\\a.png"},
        {"Config", "empty", "x", ""},  // present but empty: no default
        {"Config", "missing", "def", "def"},
        {"Config", "missing", "", ""},
        {"Config", "a line without equals", "d", "d"},
        {"皮肤信息", "SD", "0", "120"},
        {"皮肤信息", "背景", "0", "0"},  // a key of another section
        {"Missing", "SD", "0", "0"},
        {"", "背景", "d", ""},  // empty names give empty text
        {"Config", "", "d", ""},
        {"Config", "   ", "d", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadIniText(file, c.section, c.key, c.defaultValue), c.expected)
            << "[" << c.section << "] " << c.key;
    // Leading blanks of the file name are skipped as well.
    EXPECT_EQ(ReadIniText("  " + file, "Config", "背景"), "1");
}

TEST_F(IniFileTest, MissingFileReadsAsDefault)
{
    EXPECT_EQ(ReadIniText(file, "Config", "背景", "7"), "7");
    EXPECT_EQ(ReadIniText(file, "Config", "背景"), "");
    // An empty file name gives empty text, not the default, and no read creates the file.
    EXPECT_EQ(ReadIniText("", "Config", "背景", "7"), "");
    EXPECT_FALSE(std::filesystem::exists(iniPath));
}

TEST_F(IniFileTest, LongValuesAreCutWithoutSplittingCharacters)
{
    // An ASCII value is cut to exactly kIniValueLimit bytes.
    std::string ascii(kIniValueLimit + 60, 'x');
    std::string chinese = "x";
    for (int i = 0; i < 5200; ++i)
        chinese += "中";
    WriteBytes(iniPath, "[s]\r\nascii=" + ascii + "\r\nchinese=" + chinese + "\r\n");

    EXPECT_EQ(ReadIniText(file, "s", "ascii"), ascii.substr(0, kIniValueLimit));
    // The run of multibyte characters after one x puts the limit inside a character, so the reader
    // cuts at the last whole character, one byte short of the limit.
    std::string cut = ReadIniText(file, "s", "chinese");
    EXPECT_EQ(cut.size(), kIniValueLimit - 1);
    EXPECT_EQ(cut, chinese.substr(0, kIniValueLimit - 1));
}

TEST_F(IniFileTest, FirstWritesCreateFileSectionAndKey)
{
    struct Step {
        std::string section, key, value, expectedFile;
    };
    // Each step writes and then compares the whole file. A new section is added after a blank line
    // and a new key goes at the end of its section. An existing key found through blanks and
    // another letter case keeps the stored section and key names while its value is rewritten.
    const Step steps[] = {
        {"Config", "背景", "1", "[Config]\r\n背景=1\r\n"},
        {"Config", "图片", "C:\\a.png", "[Config]\r\n背景=1\r\n图片=C:\\a.png\r\n"},
        {"皮肤信息", "SD", "10",
         "[Config]\r\n背景=1\r\n图片=C:\\a.png\r\n\r\n[皮肤信息]\r\nSD=10\r\n"},
        {" config", " 背景 ", "0",
         "[Config]\r\n背景=0\r\n图片=C:\\a.png\r\n\r\n[皮肤信息]\r\nSD=10\r\n"},
        {"Config", "新旧书", "",
         "[Config]\r\n背景=0\r\n图片=C:\\a.png\r\n新旧书=\r\n\r\n[皮肤信息]\r\nSD=10\r\n"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(WriteIniText(file, step.section, step.key, step.value)) << step.key;
        EXPECT_EQ(ReadBytes(iniPath), step.expectedFile) << step.key;
        EXPECT_EQ(ReadIniText(file, step.section, step.key, "default"), step.value);
    }
    // The write leaves no `.new` file beside the INI.
    EXPECT_FALSE(std::filesystem::exists(folder / L"User.ini.new"));
}

TEST_F(IniFileTest, WriteKeepsTheOtherLines)
{
    // Unix line ends, comments, odd lines and blank lines all survive a write.
    const std::string before =
        "; comment\n[Config]\n  背景 = 1\n\n[其他]\nx=1\nodd line\n\n\n";
    struct Case {
        std::string section, key, value, expectedFile;
    };
    // Every case starts from the same text with \n line ends, and those ends are kept. A rewritten
    // line loses its blanks, and a new key goes after the section's last non-blank line. A new
    // section follows the existing trailing blank lines, with no further blank line added.
    const Case cases[] = {
        {"config", "背景", "0", "; comment\n[Config]\n背景=0\n\n[其他]\nx=1\nodd line\n\n\n"},
        {"Config", "图片", "p", "; comment\n[Config]\n  背景 = 1\n图片=p\n\n[其他]\nx=1\nodd line\n\n\n"},
        {"其他", "y", "2", "; comment\n[Config]\n  背景 = 1\n\n[其他]\nx=1\nodd line\ny=2\n\n\n"},
        {"新", "k", "v", "; comment\n[Config]\n  背景 = 1\n\n[其他]\nx=1\nodd line\n\n\n[新]\nk=v\n"},
    };
    for (const Case& c : cases) {
        WriteBytes(iniPath, before);
        ASSERT_TRUE(WriteIniText(file, c.section, c.key, c.value)) << c.key;
        EXPECT_EQ(ReadBytes(iniPath), c.expectedFile) << c.key;
    }
}

TEST_F(IniFileTest, WriteAfterLastLineWithoutLineEnd)
{
    // A last line without a line end gets \r\n before the new key is added.
    WriteBytes(iniPath, "[Config]\r\n背景=1");
    ASSERT_TRUE(WriteIniText(file, "Config", "图片", "p"));
    EXPECT_EQ(ReadBytes(iniPath), "[Config]\r\n背景=1\r\n图片=p\r\n");
}

TEST_F(IniFileTest, FailedWritesReturnFalseAndChangeNothing)
{
    const std::string content = "[Config]\r\n背景=1\r\n";
    WriteBytes(iniPath, content);
    std::string missingFolder = GbkPath(folder / L"没有" / L"User.ini");
    // Each of these fails and leaves the file as it was: a missing folder, an empty section, a
    // blank key, an empty file name, and line breaks in a value or a section name.
    EXPECT_FALSE(WriteIniText(missingFolder, "Config", "背景", "0"));
    EXPECT_FALSE(WriteIniText(file, "", "背景", "0"));
    EXPECT_FALSE(WriteIniText(file, "Config", " ", "0"));
    EXPECT_FALSE(WriteIniText("", "Config", "背景", "0"));
    // A line break would let a value write other keys.
    EXPECT_FALSE(WriteIniText(file, "Config", "背景", "0\r\n[皮肤信息]\r\nSD=1"));
    EXPECT_FALSE(WriteIniText(file, "Config\n", "背景", "0"));
    EXPECT_EQ(ReadBytes(iniPath), content);

    // With the file read-only the write fails and the content stays as it was; the attribute is
    // set back to normal afterwards.
    ASSERT_TRUE(SetFileAttributesW(iniPath.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteIniText(file, "Config", "背景", "0"));
    SetFileAttributesW(iniPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(iniPath), content);
    // The read from the missing folder gives the default, so the failed write created nothing
    // there.
    EXPECT_EQ(ReadIniText(missingFolder, "Config", "背景", "d"), "d");
}

TEST_F(IniFileTest, WritesFromSeveralThreadsAreNotLost)
{
    // Three threads each write 0 to 39 to their own key of one section. Every key must end at 39,
    // so no thread's write of the file undid another thread's last value.
    auto writer = [&](const std::string& key) {
        for (int i = 0; i < 40; ++i)
            WriteIniText(file, "皮肤信息", key, std::to_string(i));
    };
    std::thread first(writer, "SD"), second(writer, "BH"), third(writer, "LD");
    first.join();
    second.join();
    third.join();
    for (const char* key : {"SD", "BH", "LD"})
        EXPECT_EQ(ReadIniText(file, "皮肤信息", key), "39") << key;
}

}  // namespace

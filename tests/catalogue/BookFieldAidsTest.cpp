// The book editor's field aids: the type guessed from the code, the prefill from a copy of the
// same title, and the input codes of titles and names.
#include "EditorFixture.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/BookFieldAids.h"
#include "platform/gui/Gui.h"
#include "workspace/MainWindow.h"

using namespace guitest;

class BookFieldAidsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (const char* row : {"('TP3','计算机')", "('TQ','化工')", "('H31','英语')",
                                "('I2','文学')", "('TP','自动化')"})
            Exec(std::string("insert into [书刊类别] (编码,类型) values ") + row);
    }
    gui::Form& Editor() { return BookEditorWindow(); }
    std::string Get(const std::string& box) { return Editor()[box].Text(); }
    void Set(const std::string& box, const std::string& text) { Editor()[box].SetText(text); }
    // Types the code and leaves the box; the type box's text.
    std::string GuessFor(const std::string& code)
    {
        TypeAndLeave(Editor(), "书刊编码框", code, "书刊作者框");
        return Get("书刊类别组合框");
    }
};

TEST_F(BookFieldAidsTest, TheTypeComesFromTheLongestPrefixThatATypeCodeContains)
{
    struct Case {
        const char* code;
        const char* type;
    };
    const Case cases[] = {
        {"TP312", "计算机"},  // TP3 is in a code
        {"tp312", "计算机"},  // codes compare without regard to letter case
        {"TQ51", "化工"},     // TQ5 is in none, TQ is
        {"H99", "英语"},      // H99 and H9 are in none: H alone
        {"T", "自动化"},      // TP, TP3 and TQ contain it: the smallest code, TP
        {"X1", ""},           // no code holds X
        {"%", ""},            // typed characters are literal, never a pattern
        {"", "未分类"},       // an empty code matches every type: the smallest code, 00
        {"P3", "计算机"},     // the prefix may stand anywhere in the type's code
    };
    LoadWithTag(Editor(), kBookAddTag);
    for (const Case& c : cases) EXPECT_EQ(GuessFor(c.code), c.type) << c.code;
}

TEST_F(BookFieldAidsTest, TheGuessAlsoReplacesTheTypeOfACopyInEditMode)
{
    SelectBookRow("B006");
    OpenBookForEdit(MainWindow().Get<gui::ListView>("超级列表框"));
    EXPECT_EQ(Get("书刊类别组合框"), "数学");
    EXPECT_EQ(GuessFor("I247"), "文学");
}

TEST_F(BookFieldAidsTest, ATitleWithACopyFillsTheFieldsOfThatCopy)
{
    Exec(
        "update [书刊库] set [书刊编码]='TS001-2018-0001',[书刊定价]=0,[出版单位]='清华',"
        "[出版地区]='北京',[出版日期]='2011/1',[出版版次]='第二版',[馆藏类型]='多媒体',"
        "[书刊语言]='English',[备注]='旧' where [书刊条码]='B001'");
    LoadWithTag(Editor(), kBookAddTag);
    Set("备注框", "新书");
    TypeAndLeave(Editor(), "书刊名称框", "数据结构", "书刊编码框");
    for (const auto& [box, text] : std::vector<std::pair<const char*, const char*>>{
             {"书刊编码框", "TS001-2018-0"},  // the first 12 bytes
             {"书刊定价框", "0.00"},
             {"书刊作者框", "严蔚敏"},
             {"书架位置框", "A-1"},
             {"出版单位框", "清华"},
             {"出版地区框", "北京"},
             {"出版日期框", "2011/1"},
             {"ISBN框", "9787111"},
             {"出版版次框", "第二版"},
             {"馆藏类型组合框", "多媒体"},
             {"书刊类别组合框", "计算机"},
             {"书刊语言组合框", "简体中文"},  // not copied
             {"备注框", "新书"},              // not copied
             {"书刊条码框", ""}})
        EXPECT_EQ(Get(box), text) << box;
}

TEST_F(BookFieldAidsTest, ATitleWithoutACopyEmptiesTheCopiedFieldsAndOnlyInAddMode)
{
    LoadWithTag(Editor(), kBookAddTag);
    TypeAndLeave(Editor(), "书刊名称框", "数据结构", "书刊编码框");
    ASSERT_EQ(Get("书刊编码框"), "TS001");
    for (const auto& [box, text] :
         std::vector<std::pair<const char*, const char*>>{{"出版地区框", "上海"},
                                                          {"出版日期框", "2000/1"},
                                                          {"出版版次框", "第二版"},
                                                          {"书架位置框", "Z-1"},
                                                          {"馆藏类型组合框", "多媒体"}})
        Set(box, text);
    TypeAndLeave(Editor(), "书刊名称框", "", "书刊编码框");
    for (const auto& [box, text] :
         std::vector<std::pair<const char*, const char*>>{{"书刊编码框", ""},
                                                          {"书刊作者框", ""},
                                                          {"出版单位框", ""},
                                                          {"ISBN框", ""},
                                                          {"书刊类别组合框", ""},
                                                          {"书刊定价框", "0.00"},
                                                          {"出版地区框", "上海"},  // these are kept
                                                          {"出版日期框", "2000/1"},
                                                          {"出版版次框", "第二版"},
                                                          {"书架位置框", "Z-1"},
                                                          {"馆藏类型组合框", "多媒体"}})
        EXPECT_EQ(Get(box), text) << box;
    Editor().Unload();

    SelectBookRow("B004");
    OpenBookForEdit(MainWindow().Get<gui::ListView>("超级列表框"));
    TypeAndLeave(Editor(), "书刊名称框", "数据结构", "书刊作者框");
    EXPECT_EQ(Get("书刊编码框"), "TS004");
    EXPECT_EQ(Get("书刊作者框"), "阿霍");
}

TEST_F(BookFieldAidsTest, InputCodesTakeTheFirstLetterOfEachCharactersReading)
{
    struct Case {
        const char* text;
        const char* code;
    };
    const Case cases[] = {
        {"中文abc", "ZWABC"},
        {"安", "A"},                           // a reading without an initial
        {"数据结构（第2版）", "SJJG（D2B）"},  // full-width marks stay, digits stay
        {"C++程序设计", "C++CXSJ"},
        {"", ""},
    };
    LoadWithTag(Editor(), kBookAddTag);
    for (const Case& c : cases) {
        Editor()["书刊名称框"].SetText("");
        TypeText(Control(Editor(), "书刊名称框"), c.text);
        EXPECT_EQ(Get("输入码框"), c.code) << c.text;
        EXPECT_EQ(PinyinInputCode(Editor(), "书刊名称框"), c.code);
    }
}

/*
 * Fills fields of the book editor while the operator types. ShownBookValue normalizes stored
 * values for the boxes, GuessBookTypeFromCode picks a book type from the code, and
 * PrefillFromSameTitle copies data from a copy of the same title. The input code follows the title
 * on every change. The two database aids read through the main connection into shared record sets
 * from Globals (the second and the fourth) and close the set when done; a failed query returns
 * before any box changes.
 */
#include "catalogue/BookFieldAids.h"

#include <utility>
#include <vector>

#include "app/GlobalState.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/text/GbkText.h"
#include "platform/text/Pinyin.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"

namespace {

gui::Form& Window()
{
    return BookEditorWindow();
}

gui::ComboBox& Combo(const char* name)
{
    return Window().Get<gui::ComboBox>(name);
}

// A part counts as found when FindText gives a positive position after both texts are upper-cased;
// an empty part matches every code.
bool Contains(const std::string& code, const std::string& part)
{
    return part.empty() ||
           platform::FindText(platform::UpperAscii(code), platform::UpperAscii(part)) > 0;
}

}  // namespace

std::string ShownBookValue(const std::string& column, const platform::DbValue& value)
{
    const std::string text = value.AsText();
    // Only exactly 0 or an empty text becomes 0.00; a stored 0.0 shows as it is.
    if (column == "书刊定价" && (text == "0" || text.empty())) return "0.00";
    if (column == "书刊作者" && text == "0") return "";
    return text;
}

void GuessBookTypeFromCode()
{
    platform::ExternalDatabase& db = MainConnection();
    int& types = Globals().SecondRecordSet;
    // Types that could not be read guess nothing: the chosen type stays.
    if (!QueryWhileOperatorRetries(db, types,
                                   "select [编码],[类型] from [书刊类别] order by [编码]"))
        return;
    std::vector<std::pair<std::string, std::string>> codeAndType;
    for (db.First(types); !db.End(types); db.Next(types))
        codeAndType.emplace_back(db.Read(types, 1).AsText(), db.Read(types, 2).AsText());
    CloseSharedRecordSet(types);

    // The longest prefix that some code contains, of 3 or 2 bytes; else the first byte,
    // whether any code contains it or not.
    const std::string code = Window()["书刊编码框"].Text();
    // Example with the type codes TP and I2 and the code TP312: TP3 is in neither, but TP is in
    // TP, so the prefix is TP and its type is guessed. The code X1 finds nothing at 3 or 2 bytes
    // and keeps X, which matches no code, so the guess is empty.
    std::string prefix = platform::LeftText(code, 1);
    for (int length : {3, 2}) {
        const std::string candidate = platform::LeftText(code, length);
        bool found = false;
        for (const auto& [typeCode, type] : codeAndType)
            found = found || Contains(typeCode, candidate);
        if (found) {
            prefix = candidate;
            break;
        }
    }
    std::string guessed;
    // The list is in 编码 order, so the first match is the lowest code; an empty prefix matches the
    // first type.
    for (const auto& [typeCode, type] : codeAndType) {
        if (Contains(typeCode, prefix)) {
            guessed = type;
            break;
        }
    }
    ShowComboText(Combo("书刊类别组合框"), guessed);
}

void PrefillFromSameTitle()
{
    gui::Form& window = Window();
    if (window.Tag() != kBookAddTag) return;
    platform::ExternalDatabase& db = MainConnection();
    int& copy = Globals().FourthRecordSet;
    // A title that could not be looked up fills nothing in and empties nothing.
    if (!QueryWhileOperatorRetries(
            db, copy,
            "select 入库日期,书刊条码,书刊名称,输入码,书刊编码,书刊作者,书架位置,出版单位,出版地区,"
            "出版日期,ISBN,出版版次,书刊定价,书刊语言,馆藏类型,书刊类别,备注  from 书刊库 where "
            "书刊名称 = " +
                platform::SqlText(window["书刊名称框"].Text())))
        return;
    db.First(copy);
    const std::string code = db.Read(copy, "书刊编码").AsText();
    // The branch follows the code read from the first row of that title: an empty code takes the
    // emptying branch.
    if (!code.empty()) {
        window["书刊编码框"].SetText(platform::LeftText(code, 12));
        window["书刊定价框"].SetText(ShownBookValue("书刊定价", db.Read(copy, "书刊定价")));
        window["书刊作者框"].SetText(ShownBookValue("书刊作者", db.Read(copy, "书刊作者")));
        // These columns go in as stored, without ShownBookValue.
        for (const char* column :
             {"书架位置", "出版单位", "出版地区", "出版日期", "ISBN", "出版版次"})
            window[std::string(column) + "框"].SetText(db.Read(copy, column).AsText());
        ShowComboText(Combo("馆藏类型组合框"), db.Read(copy, "馆藏类型").AsText());
        ShowComboText(Combo("书刊类别组合框"), db.Read(copy, "书刊类别").AsText());
    } else {
        for (const char* box : {"书刊编码框", "书刊作者框", "出版单位框", "ISBN框"})
            window[box].SetText("");
        ShowComboText(Combo("书刊类别组合框"), "");
        window["书刊定价框"].SetText("0.00");
    }
    CloseSharedRecordSet(copy);
}

void UpdateBookInputCode()
{
    Window()["输入码框"].SetText(PinyinInputCode(Window(), "书刊名称框"));
}

std::string PinyinInputCode(gui::Form& window, const std::string& box)
{
    return platform::PinyinInitials(window[box].Text());
}

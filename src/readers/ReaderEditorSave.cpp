// The reader editor's writes: the register of a new reader, the modify and the delete of the
// reader on show.
#include "app/GlobalState.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "readers/ReaderEditorWindow.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"

namespace {

using platform::SqlText;

// The boxes and combos that go into text columns, with the size of each column.
const std::vector<TextLimit> kReaderTextLimits = {
    {"证卡编码编辑框", "证卡编码", kShortTextSize}, {"姓名编辑框", "读者姓名", kShortTextSize},
    {"输入码编辑框", "输入码", kShortTextSize},     {"班级编辑框", "班级", kShortTextSize},
    {"工作电话编辑框", "工作电话", kShortTextSize}, {"移动电话编辑框", "移动电话", kShortTextSize},
    {"电子邮箱编辑框", "电子邮箱", kShortTextSize}, {"联系地址编辑框", "联系地址", kLongTextSize},
    {"备注编辑框", "备注", kLongTextSize},
};

gui::Form& Window()
{
    return ReaderEditorWindow();
}

std::string Text(const char* box)
{
    return Window()[box].Text();
}

const std::string& Photo()
{
    return Window().Get<gui::PictureControl>("照片框").Picture();
}

void Tell(const std::string& message, int style, const std::string& title)
{
    platform::ShowMessageBox(message, style, title);
}

// A required box left empty: says so and focuses the box; true when it was empty.
bool MissingIn(const char* box, const std::string& message)
{
    if (!Text(box).empty()) return false;
    Tell(message, platform::kBoxWarning, "提示信息：");
    Window()[box].SetFocus();
    return true;
}

void TellReaderVanished(const char* what)
{
    Tell(std::string("读者库中已没有这位读者（可能已被删除），") + what, platform::kBoxWarning,
         "提示信息");
}

// After a save or delete: the main window shows the readers, and the editor closes.
void Done()
{
    ShowReaderListPage();
    Window().Unload();
}

void RegisterReader()
{
    gui::Form& window = Window();
    if (MissingIn("证卡编码编辑框", "请填写学号！") || MissingIn("姓名编辑框", "请填写姓名！"))
        return;
    const std::string card = Text("证卡编码编辑框");
    if (!TextsFitTheirColumns(window, kReaderTextLimits)) return;
    platform::ExternalDatabase& db = MainConnection();
    int& count = Globals().CurrentRecordSet;
    count = db.Query("select COUNT(证卡编码)  from [读者库]  where [证卡编码]=" +
                     SqlText(platform::RemoveBlanks(card)));
    const double readers = db.Read(count, 1).AsNumber();
    CloseSharedRecordSet(count);
    if (readers > 1e-7) {
        Tell("学号 ［" + card + " ］已经被使用，请换个学号！", platform::kBoxWarning, "出错信息：");
        window["证卡编码编辑框"].SetFocus();
        window.Get<gui::EditBox>("证卡编码编辑框").SelectAll();
        return;
    }
    std::string values;
    for (const char* box : {"证卡编码编辑框", "姓名编辑框", "输入码编辑框", "性别组合框",
                            "读者类别组合框", "班级编辑框", "所在书室组合框", "工作电话编辑框",
                            "移动电话编辑框", "电子邮箱编辑框", "联系地址编辑框", "备注编辑框"})
        values += SqlText(Text(box)) + ",";
    if (!db.Execute("insert into [读者库] (证卡编码,姓名,输入码,性别,读者类别,班级,所在书室,"
                    "工作电话,移动电话,电子邮箱,联系地址,备注,图片) values (" +
                        values + "?)",
                    Photo())) {
        Tell("读者信息注册失败，请联系管理员！\r\n代码[AP000R1]", platform::kBoxError,
             "提示信息：");
        return;
    }
    Tell("恭喜！读者信息注册成功！", platform::kBoxInformation, "提示信息：");
    Done();
}

void ModifyReader()
{
    if (MissingIn("姓名编辑框", "请填写姓名！")) return;
    if (!TextsFitTheirColumns(Window(), kReaderTextLimits)) return;
    const std::string card = SqlText(Text("证卡编码编辑框"));
    platform::ExternalDatabase& db = MainConnection();
    const bool updated = db.Execute(
        "Update [读者库] set  [证卡编码]=" + card + ",  [姓名]=" + SqlText(Text("姓名编辑框")) +
            ",  [性别]=" + SqlText(Text("性别组合框")) + ",  [输入码]=" +
            SqlText(Text("输入码编辑框")) + ",  [读者类别]=" + SqlText(Text("读者类别组合框")) +
            ",  [班级]=" + SqlText(Text("班级编辑框")) + ",  [所在书室]=" +
            SqlText(Text("所在书室组合框")) + ", [借书次数]=" + SqlText(Text("借书次数编辑框")) +
            ", [未还本数]=" + SqlText(Text("未还本数编辑框")) + ",  [工作电话]=" +
            SqlText(Text("工作电话编辑框")) + ",  [移动电话]=" + SqlText(Text("移动电话编辑框")) +
            ",  [电子邮箱]=" + SqlText(Text("电子邮箱编辑框")) +
            ",  [联系地址]=" + SqlText(Text("联系地址编辑框")) +
            ",  [备注]=" + SqlText(Text("备注编辑框")) + ",[图片]=?  where [证卡编码]= " + card,
        Photo());
    if (!updated) {
        Tell("读者信息修改失败！请联系管理员！\r\n代码[AP000R2]", platform::kBoxWarning,
             "出错信息");
        return;
    }
    if (db.ChangedRows() == 0) {
        TellReaderVanished("无法修改！");
        return;
    }
    Tell("恭喜！读者信息修改成功！", platform::kBoxInformation, "提示信息：");
    Done();
}

}  // namespace

void SaveReader()
{
    if (!CheckCurrentUserMay(OperatorAction::EditReaders)) return;
    if (Window().Tag() == kReaderEditTag)
        ModifyReader();
    else
        RegisterReader();
}

// Refused while the stored count of unreturned copies is 1 or more, whatever the loan table
// holds; the reader's loans stay in the loan table.
void DeleteReader()
{
    if (!CheckCurrentUserMay(OperatorAction::EditReaders)) return;
    if (platform::ShowMessageBox("读者信息删除后将不可恢复，是否真的要删除", platform::kBoxYesNo,
                                 "提示信息：") != platform::kAnswerYes)
        return;
    const std::string card = SqlText(Text("证卡编码编辑框"));
    platform::ExternalDatabase& db = MainConnection();
    int& reader = Globals().CurrentRecordSet;
    reader = db.Query("select [未还本数] from [读者库] where [证卡编码]=" + card);
    const double unreturned = db.Read(reader, "未还本数").AsNumber();
    CloseSharedRecordSet(reader);
    if (unreturned - 1 >= -1e-7) {
        Tell("此人还有书未还，不可以删除！", platform::kBoxWarning, "提示信息");
        return;
    }
    if (!db.Execute("delete from [读者库] where  [证卡编码]=" + card)) {
        Tell("读者信息删除失败！请联系管理员！\r\n代码[AP000R3]", platform::kBoxWarning,
             "出错信息");
        return;
    }
    if (db.ChangedRows() == 0) {
        TellReaderVanished("无需删除。");
        return;
    }
    Done();
}

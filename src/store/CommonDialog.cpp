#include "store/CommonDialog.h"

#include "platform/gui/SmallKinds.h"
#include "platform/gui/services/FileDialog.h"
#include "platform/text/GbkText.h"
#include "workspace/MainWindow.h"

namespace {

gui::Component& Dialog()
{
    return MainWindow().Get<gui::Component>("通用对话框");
}

}  // namespace

bool ShowCommonDialog()
{
    auto& dialog = Dialog();
    platform::FileDialogSettings settings;
    settings.owner = MainWindow().Handle();
    settings.kind = (int)platform::TextToNumber(dialog.Setting("kind"));
    settings.title = dialog.Setting("title");
    settings.filter = dialog.Setting("filter");
    settings.fileName = dialog.Setting("fileName");
    settings.initialFolder = dialog.Setting("initialFolder");
    settings.defaultSuffix = dialog.Setting("defaultSuffix");
    std::string chosen = platform::ShowFileDialog(settings);
    dialog.SetSetting("fileName", chosen);
    return !chosen.empty();
}

bool ShowFileDialog(const std::string& filter, const std::string& fileName, int kind,
                    const std::string& title)
{
    auto& dialog = Dialog();
    dialog.SetSetting("filter", filter);
    dialog.SetSetting("fileName", fileName);
    SetCommonDialogKind(kind);
    dialog.SetSetting("title", title);
    return ShowCommonDialog();
}

std::string CommonDialogFileName()
{
    return Dialog().Setting("fileName");
}

void SetCommonDialogFileName(const std::string& fileName)
{
    Dialog().SetSetting("fileName", fileName);
}

void SetCommonDialogKind(int kind)
{
    Dialog().SetSetting("kind", platform::NumberToText(kind));
}

void SetCommonDialogFolder(const std::string& folder)
{
    Dialog().SetSetting("initialFolder", folder);
}

void SetCommonDialogSuffix(const std::string& suffix)
{
    Dialog().SetSetting("defaultSuffix", suffix);
}

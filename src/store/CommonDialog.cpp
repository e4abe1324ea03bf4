/*
 * Drives the main window's shared file dialog component. ShowFileDialog records the request in the
 * component's settings and builds the platform dialog settings from the same values plus the
 * component's kept initial folder. It then shows the dialog owned by the main window and stores
 * the chosen path back as the component's fileName. The other helpers read or preset those
 * settings between uses.
 */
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

bool ShowFileDialog(const std::string& filter, const std::string& fileName, int kind,
                    const std::string& title, const std::string& defaultSuffix)
{
    auto& dialog = Dialog();
    dialog.SetSetting("filter", filter);
    dialog.SetSetting("fileName", fileName);
    dialog.SetSetting("kind", platform::NumberToText(kind));
    dialog.SetSetting("title", title);
    dialog.SetSetting("defaultSuffix", defaultSuffix);

    platform::FileDialogSettings settings;
    settings.owner = MainWindow().Handle();
    settings.kind = kind;
    settings.title = title;
    settings.filter = filter;
    settings.fileName = fileName;
    // Only the initial folder is read from the component, so it carries over from
    // SetCommonDialogFolder or an earlier use.
    settings.initialFolder = dialog.Setting("initialFolder");
    settings.defaultSuffix = defaultSuffix;
    const std::string chosen = platform::ShowFileDialog(settings);
    // The result is stored even when empty, so after a cancelled dialog CommonDialogFileName gives
    // the empty string rather than the proposed name.
    dialog.SetSetting("fileName", chosen);
    return !chosen.empty();
}

bool ShowPictureCopyDialog(const std::string& proposedName)
{
    // Kind 1 is the save dialog, and "png" is the suffix added to a name typed without one.
    return ShowFileDialog("PNG图片(*.png)|*.png", proposedName, 1, "请选择保存位置", "png");
}

std::string CommonDialogFileName()
{
    return Dialog().Setting("fileName");
}

void SetCommonDialogFileName(const std::string& fileName)
{
    Dialog().SetSetting("fileName", fileName);
}

void SetCommonDialogFolder(const std::string& folder)
{
    Dialog().SetSetting("initialFolder", folder);
}

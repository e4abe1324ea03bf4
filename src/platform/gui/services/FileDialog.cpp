/*
 * Shows the platform's open or save file dialog, or gives a scripted answer instead. A scripted
 * answer is returned at once without any window. Otherwise the GBK settings are converted to
 * UTF-16 and filled into an OPENFILENAMEW, and the chosen path is converted back to GBK.
 */
#include "platform/gui/services/FileDialog.h"

#include "platform/text/WideText.h"
#include "platform/gui/services/ServiceScript.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

namespace platform {
namespace {

// "a|b|c|d" becomes "a\0b\0c\0d\0\0", as the dialog wants its filter.
std::wstring DialogFilter(const std::string& filter)
{
    // The '|' separators are replaced after the text is widened, so that a GBK double-byte
    // character is never split.
    std::wstring wide = WideFromGbk(filter);
    for (wchar_t& c : wide) {
        if (c == L'|')
            c = L'\0';
    }
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    return wide;
}

}  // namespace

std::string ShowFileDialog(const FileDialogSettings& settings)
{
    ShownBox box;
    box.type = BoxType::FileDialog;
    box.owner = settings.owner;
    box.text = settings.fileName;
    box.title = settings.title;
    box.kind = settings.kind;
    box.filter = settings.filter;
    box.initialFolder = settings.initialFolder;
    box.defaultSuffix = settings.defaultSuffix;
    ScriptedAnswer answer;
    // A script either answers the box in place of the user or has nothing that fits. Nothing that
    // fits counts as a cancel, giving an empty path.
    switch (services_detail::TakeScriptedAnswer(box, &answer)) {
    case services_detail::ScriptOutcome::NotScripted:
        break;
    case services_detail::ScriptOutcome::NoFittingAnswer:
        return {};
    case services_detail::ScriptOutcome::Answered:
        return answer.cancel ? std::string() : answer.text;
    }

    std::wstring title = WideFromGbk(settings.title);
    std::wstring filter = DialogFilter(settings.filter);
    std::wstring folder = WideFromGbk(settings.initialFolder);
    std::wstring suffix = WideFromGbk(settings.defaultSuffix);
    // The buffer receives the chosen path and first holds the proposed name. 32768 wide characters
    // leaves room for long paths.
    std::vector<wchar_t> path(32768, L'\0');
    std::wstring proposed = WideFromGbk(settings.fileName);
    // At most size-1 characters are copied into the zeroed buffer, so the last element stays a
    // terminator even for an overlong name.
    proposed.copy(path.data(), path.size() - 1);

    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = (HWND)settings.owner;
    // The setting is checked rather than the converted text, because DialogFilter never returns an
    // empty string: even "" becomes two terminators.
    dialog.lpstrFilter = settings.filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = (DWORD)path.size();
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = suffix.empty() ? nullptr : suffix.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    bool chosen = false;
    // Only kind 1 saves. Every other kind value opens a file and requires that it exists.
    if (settings.kind == 1) {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        chosen = GetSaveFileNameW(&dialog) != FALSE;
    } else {
        dialog.Flags |= OFN_FILEMUSTEXIST;
        chosen = GetOpenFileNameW(&dialog) != FALSE;
    }
    // GbkFromWide is given the buffer up to its first terminator, which is the chosen path. A
    // cancelled or failed dialog gives an empty string.
    return chosen ? GbkFromWide(path.data()) : std::string();
}

}  // namespace platform

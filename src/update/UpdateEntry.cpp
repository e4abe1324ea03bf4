// The entry of Update.dll, exported as 检查更新 (see Update.def): asks the download page for
// the latest internal number and tells the operator whether this version is the latest, or
// offers to open the download page. Every failure ends in a message that says what went
// wrong; the wait for the server never exceeds the time limit.
#include <windows.h>

#include "LatestNumberFetch.h"
// clang-format off
#include <shellapi.h>
// clang-format on

#include <string>

namespace {

constexpr unsigned kTimeLimitMs = 5000;
const wchar_t* const kTitle = L"检查更新";

enum CheckResult { kFailed = -1, kLatest = 0, kNewerFound = 1 };

std::wstring WideFromGbk(const char* text)
{
    const int length = (int)strlen(text);
    if (length == 0) return {};
    const int n = MultiByteToWideChar(936, 0, text, length, nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(936, 0, text, length, wide.data(), n);
    return wide;
}

// The box belongs to the window that asked (the quick guide), which waits while it is shown.
int Tell(const std::wstring& text, UINT style)
{
    return MessageBoxW(GetActiveWindow(), text.c_str(), kTitle, style | MB_SETFOREGROUND);
}

int TellFailure(const std::wstring& text)
{
    Tell(text, MB_OK | MB_ICONWARNING);
    return kFailed;
}

int ReportFetchFailure(const FetchResult& fetched, const std::wstring& address)
{
    switch (fetched.outcome) {
        case FetchOutcome::BadAddress:
            return TellFailure(L"下载页面的地址无效，无法检查更新：\r\n" + address);
        case FetchOutcome::CannotConnect:
            return TellFailure(L"无法连接更新服务器，请检查网络连接后再试。");
        case FetchOutcome::TimedOut:
            return TellFailure(L"更新服务器在 " + std::to_wstring(kTimeLimitMs / 1000) +
                               L" 秒内没有回答，请稍后再试。");
        case FetchOutcome::HttpError:
            return TellFailure(L"更新服务器回答了错误（HTTP " + std::to_wstring(fetched.status) +
                               L"），请稍后再试。");
        default:
            return TellFailure(L"检查更新失败（错误 " + std::to_wstring(fetched.error) +
                               L"），请稍后再试。");
    }
}

}  // namespace

extern "C" int __stdcall CheckForUpdateEntry(int internalNumber, const char* downloadPage)
{
    const std::wstring address = downloadPage ? WideFromGbk(downloadPage) : std::wstring();
    HCURSOR previousCursor = SetCursor(LoadCursorW(nullptr, (LPCWSTR)IDC_WAIT));
    const FetchResult fetched = FetchPage(address, kTimeLimitMs);
    SetCursor(previousCursor);
    if (fetched.outcome != FetchOutcome::Answered) return ReportFetchFailure(fetched, address);

    const int latest = LatestInternalNumber(fetched.body);
    if (latest < 0) return TellFailure(L"无法读懂更新服务器的回答，请稍后再试。");
    if (latest <= internalNumber) {
        Tell(L"已是最新版本", MB_OK | MB_ICONINFORMATION);
        return kLatest;
    }
    const std::wstring offer = L"发现新版本（内部号 " + std::to_wstring(latest) +
                               L"），当前版本的内部号为 " + std::to_wstring(internalNumber) +
                               L"。\r\n是否打开下载页面？";
    // Only the page the program named is ever opened, never an address from the answer.
    if (Tell(offer, MB_YESNO | MB_ICONQUESTION) == IDYES)
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return kNewerFound;
}

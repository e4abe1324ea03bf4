/*
 * Fetches one page over WinHTTP on a thread of its own, with a bound on the wait, and reads a
 * number from the page's first line. FetchPage allocates a PendingFetch that it shares with
 * FetchThread. The thread runs FetchNow, stores the result, signals the event and drops its hold.
 * The caller waits on the event up to the limit, copies the result only when signalled, and drops
 * its own hold. Whichever of the two lets go last frees the record. FailureOf turns system error
 * codes into outcomes for both sides.
 */
#include "LatestNumberFetch.h"

#include <windows.h>
#include <winhttp.h>

#include <atomic>

namespace {

constexpr DWORD kLargestAnswer = 64 * 1024;

// Closes a WinHTTP handle when the scope ends.
struct HttpHandle {
    HINTERNET handle = nullptr;
    ~HttpHandle()
    {
        if (handle) WinHttpCloseHandle(handle);
    }
};

// Only codes without an outcome of their own keep the code in error; ERROR_WINHTTP_TIMEOUT, for
// example, becomes TimedOut with error left at 0.
FetchResult FailureOf(DWORD error)
{
    FetchResult result;
    switch (error) {
        case ERROR_WINHTTP_TIMEOUT:
            result.outcome = FetchOutcome::TimedOut;
            break;
        case ERROR_WINHTTP_CANNOT_CONNECT:
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        case ERROR_WINHTTP_CONNECTION_ERROR:
        case ERROR_WINHTTP_CANNOT_CALL_BEFORE_OPEN:
        case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
            result.outcome = FetchOutcome::CannotConnect;
            break;
        case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        case ERROR_WINHTTP_INVALID_URL:
            result.outcome = FetchOutcome::BadAddress;
            break;
        default:
            result.outcome = FetchOutcome::Failed;
            result.error = error;
            break;
    }
    return result;
}

// One GET of the address on the calling thread; each step of WinHTTP waits at most limitMs.
FetchResult FetchNow(const std::wstring& address, int limitMs)
{
    // Lengths of -1 with null pointers make WinHttpCrackUrl point into `address` instead of
    // copying, so host and path are built below from pointer and length.
    URL_COMPONENTS parts = {sizeof parts};
    parts.dwHostNameLength = (DWORD)-1;
    parts.dwUrlPathLength = (DWORD)-1;
    parts.dwExtraInfoLength = (DWORD)-1;
    if (!WinHttpCrackUrl(address.c_str(), (DWORD)address.size(), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
        parts.dwHostNameLength == 0) {
        FetchResult bad;
        bad.outcome = FetchOutcome::BadAddress;
        return bad;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength);
    if (parts.lpszExtraInfo) path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    HttpHandle session{WinHttpOpen(L"Quillane-Update", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                   WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)};
    if (!session.handle) return FailureOf(GetLastError());
    // Each of the four WinHTTP timeouts gets the full limit, so one step alone can still run until
    // it; FetchPage's own wait is what bounds the total.
    WinHttpSetTimeouts(session.handle, limitMs, limitMs, limitMs, limitMs);
    HttpHandle connection{WinHttpConnect(session.handle, host.c_str(), parts.nPort, 0)};
    if (!connection.handle) return FailureOf(GetLastError());
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    HttpHandle request{WinHttpOpenRequest(connection.handle, L"GET", path.c_str(), nullptr,
                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                          secure | WINHTTP_FLAG_REFRESH)};
    if (!request.handle) return FailureOf(GetLastError());
    if (!WinHttpSendRequest(request.handle, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.handle, nullptr))
        return FailureOf(GetLastError());

    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request.handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return FailureOf(GetLastError());
    FetchResult result;
    // Any status other than 200, including other 2xx codes, is reported as HttpError with that
    // status.
    if (status != 200) {
        result.outcome = FetchOutcome::HttpError;
        result.status = (int)status;
        return result;
    }
    char buffer[4096];
    // A chunk can carry the body past the cap: 65000 bytes plus 4096 gives 69096, which is then
    // cut to 65536.
    while (result.body.size() < kLargestAnswer) {
        DWORD read = 0;
        if (!WinHttpReadData(request.handle, buffer, sizeof buffer, &read))
            return FailureOf(GetLastError());
        if (read == 0) break;
        result.body.append(buffer, read);
    }
    if (result.body.size() > kLargestAnswer) result.body.resize(kLargestAnswer);
    result.outcome = FetchOutcome::Answered;
    return result;
}

// Shared by the caller and the fetching thread; the last of the two to let go frees it.
struct PendingFetch {
    // The count starts at two: one hold for the caller and one for the thread.
    std::atomic<int> holders{2};
    std::wstring address;
    int limitMs = 0;
    HMODULE module = nullptr;  // this DLL, held for the thread
    FetchResult result;
    HANDLE finished = nullptr;
};

// The atomic decrement picks exactly one last holder, which closes the event and deletes the
// record, so the caller may return after a timeout while the thread still writes into it.
void LetGo(PendingFetch* fetch)
{
    if (--fetch->holders == 0) {
        CloseHandle(fetch->finished);
        delete fetch;
    }
}

// The thread holds a reference on this DLL of its own, so the program may free the DLL while
// a timed-out request still runs; the thread lets the DLL go as its very last step.
HMODULE ThisModuleHeld()
{
    HMODULE module = nullptr;
    // Without GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT this adds a reference. That reference
    // is released either by FetchThread's last step or by FetchPage when no thread starts.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCWSTR)&ThisModuleHeld, &module);
    return module;
}

DWORD WINAPI FetchThread(void* argument)
{
    auto* fetch = (PendingFetch*)argument;
    // The module is copied out first, because LetGo may delete the record.
    HMODULE held = fetch->module;
    fetch->result = FetchNow(fetch->address, fetch->limitMs);
    // The result is signalled before the hold is dropped, so the record is still alive when a
    // waiting caller copies it.
    SetEvent(fetch->finished);
    LetGo(fetch);
    FreeLibraryAndExitThread(held, 0);
}

}  // namespace

FetchResult FetchPage(const std::wstring& address, unsigned limitMs)
{
    auto* fetch = new PendingFetch;
    fetch->address = address;
    fetch->limitMs = (int)limitMs;
    fetch->finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    fetch->module = ThisModuleHeld();
    // A thread starts only when both the event and the module reference exist. Otherwise, or when
    // CreateThread fails, this function alone owns the record and releases everything itself.
    HANDLE thread = fetch->finished && fetch->module
                        ? CreateThread(nullptr, 0, FetchThread, fetch, 0, nullptr)
                        : nullptr;
    if (!thread) {
        const DWORD error = GetLastError();
        if (fetch->module) FreeLibrary(fetch->module);
        if (fetch->finished) CloseHandle(fetch->finished);
        delete fetch;
        return FailureOf(error);
    }
    CloseHandle(thread);
    FetchResult result;
    // After a timeout, fetch->result is not read, because the thread may still be writing it.
    if (WaitForSingleObject(fetch->finished, limitMs) == WAIT_OBJECT_0)
        result = fetch->result;
    else
        result.outcome = FetchOutcome::TimedOut;
    LetGo(fetch);
    return result;
}

int LatestInternalNumber(const std::string& body)
{
    // Only the text before the first '\n' counts; with no newline, the whole body is the line.
    std::string line = body.substr(0, body.find('\n'));
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return -1;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    // Nine digits at most keeps stoi within int: " 1024\r" gives 1024, while "12a" or "-3" give
    // -1.
    if (line.size() > 9 || line.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(line);
}

// Update.dll's entry 检查更新 against a local stand-in for the download page (update-server.py
// on 127.0.0.1, started and stopped by each test): a newer number, the same, an older one, an
// answer that is no number, a missing page, a closed port and a server that never answers. The
// DLL's message boxes are read and answered from a second thread, as an operator would.
#include <gtest/gtest.h>
#include <windows.h>
#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ProgramDriver.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// How long the DLL waits for the server at most, as its message says ("5 秒").
constexpr milliseconds kTimeLimit{5000};

using UpdateCheckEntry = int(__stdcall*)(int internalNumber, const char* downloadPage);

const char* const kLatest = "已是最新版本";
const char* const kCannotConnect = "无法连接更新服务器，请检查网络连接后再试。";
const char* const kUnreadable = "无法读懂更新服务器的回答，请稍后再试。";

struct BoxSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM parameter)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    ((BoxSearch*)parameter)->found = window;
    return FALSE;
}

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, (sockaddr*)&address, sizeof address);
    int length = sizeof address;
    getsockname(probe, (sockaddr*)&address, &length);
    closesocket(probe);
    return ntohs(address.sin_port);
}

}  // namespace

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const fs::path folder = FreshTestFolder(name);
        fs::copy_file(QUILLANE_UPDATE_DLL, folder / "Update.dll");
        library = LoadLibraryW((folder / "Update.dll").wstring().c_str());
        ASSERT_NE(library, nullptr);
        check = (UpdateCheckEntry)(void*)GetProcAddress(library, "检查更新");
        ASSERT_NE(check, nullptr);
        // The server's folder lies where both it (a Linux program) and the test reach it.
        serverFolder = "/tmp/quillane-update-" + std::to_string(GetCurrentProcessId()) + "-" + name;
        fs::remove_all(Windows(serverFolder));
        fs::create_directories(Windows(serverFolder));
    }
    void TearDown() override
    {
        WriteBytes(Windows(serverFolder) / "stop", "");
        if (library) FreeLibrary(library);
        Sleep(300);  // the server looks for the stop file ten times a second
        std::error_code ignored;
        fs::remove_all(Windows(serverFolder), ignored);
    }

    static fs::path Windows(const std::string& linuxPath) { return fs::path("Z:" + linuxPath); }

    void Serve(const std::string& file, const std::string& answer)
    {
        WriteBytes(Windows(serverFolder) / file, answer);
    }

    // Starts the server (Wine starts Linux programs as they are) and waits for its port.
    std::string StartServer()
    {
        std::wstring command = L"Z:\\usr\\bin\\python3 " +
                               fs::path(QUILLANE_UPDATE_SERVER).wstring() + L" " +
                               fs::path(serverFolder).wstring();
        STARTUPINFOW startup = {sizeof startup};
        PROCESS_INFORMATION started = {};
        EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &started));
        for (HANDLE handle : {started.hProcess, started.hThread})
            if (handle) CloseHandle(handle);
        for (int waited = 0; waited < 15000; waited += 50) {
            const std::string port = ReadBytes(Windows(serverFolder) / "port");
            if (!port.empty()) return "http://127.0.0.1:" + port;
            Sleep(50);
        }
        ADD_FAILURE() << "the local server did not start";
        return "http://127.0.0.1:1";
    }

    struct Outcome {
        int result = 0;
        std::string text;  // the DLL's message, "" when it showed none
        milliseconds untilTold{0};  // from the call to its message shown
    };

    // Calls the entry; a second thread reads the message box it shows and presses `button`.
    Outcome Check(int internalNumber, const std::string& address, int button)
    {
        Outcome outcome;
        std::atomic<bool> returned = false;
        const DWORD caller = GetCurrentThreadId();
        const auto called = steady_clock::now();
        std::thread operatorThread([&] {
            const DWORD start = GetTickCount();
            while (!returned && GetTickCount() - start < 30000) {
                BoxSearch search;
                EnumThreadWindows(caller, FindMessageBox, (LPARAM)&search);
                if (search.found) {
                    outcome.untilTold =
                        std::chrono::duration_cast<milliseconds>(steady_clock::now() - called);
                    Sleep(50);
                    outcome.text = MessageBoxText(search.found);
                    PressBoxButton(search.found, button);
                    return;
                }
                Sleep(20);
            }
        });
        outcome.result = check(internalNumber, address.c_str());
        returned = true;
        operatorThread.join();
        return outcome;
    }

    HMODULE library = nullptr;
    UpdateCheckEntry check = nullptr;
    std::string serverFolder;
};

TEST_F(UpdateCheckTest, ComparesTheLatestNumberWithTheOneItWasGiven)
{
    struct Case {
        const char* answer;
        int result;  // 1 newer, 0 latest, -1 failure
        std::string text;
    };
    const Case cases[] = {
        {"1011\r\nQuillane-2.1.zip\r\n", 1,
         "发现新版本（内部号 1011），当前版本的内部号为 1010。\r\n是否打开下载页面？"},
        {"\xEF\xBB\xBF  1200 \n", 1,
         "发现新版本（内部号 1200），当前版本的内部号为 1010。\r\n是否打开下载页面？"},
        {"1010\n", 0, kLatest},
        {"1010", 0, kLatest},
        {"987\r\n", 0, kLatest},
        {"<html><body>Quillane</body></html>", -1, kUnreadable},
        {"1011 beta\n", -1, kUnreadable},
        {"", -1, kUnreadable},
        {"12345678901\n", -1, kUnreadable},
    };
    const std::string server = StartServer();
    int number = 0;
    for (const auto& item : cases) {
        const std::string file = "latest" + std::to_string(++number) + ".txt";
        Serve(file, item.answer);
        // No: the download page is not opened.
        Outcome outcome = Check(1010, server + "/" + file, IDNO);
        EXPECT_EQ(outcome.result, item.result) << item.answer;
        EXPECT_EQ(outcome.text, item.text) << item.answer;
    }
}

TEST_F(UpdateCheckTest, AMissingPageOrABadAddressIsReported)
{
    const std::string server = StartServer();
    Outcome missing = Check(1010, server + "/none.txt", IDOK);
    EXPECT_EQ(missing.result, -1);
    EXPECT_EQ(missing.text, "更新服务器回答了错误（HTTP 404），请稍后再试。");

    for (const char* address : {"ftp://127.0.0.1/latest.txt", "latest.txt", ""}) {
        Outcome bad = Check(1010, address, IDOK);
        EXPECT_EQ(bad.result, -1) << address;
        EXPECT_EQ(bad.text, std::string("下载页面的地址无效，无法检查更新：\r\n") + address);
    }
}

TEST_F(UpdateCheckTest, NoServerListeningIsReportedAtOnce)
{
    Outcome outcome = Check(1010, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", IDOK);
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.text, kCannotConnect);
    // Told before the time limit: a refused connection is not waited out.
    EXPECT_LT(outcome.untilTold, kTimeLimit);
}

TEST_F(UpdateCheckTest, AServerThatNeverAnswersEndsTheWaitAfterFiveSeconds)
{
    const std::string server = StartServer();
    Outcome outcome = Check(1010, server + "/silent/latest.txt", IDOK);
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.text, "更新服务器在 5 秒内没有回答，请稍后再试。");
    // The wait ends at its limit: not before it, and never beyond it by another limit's time
    // (the DLL never waits longer than its limit; the rest is this machine's).
    EXPECT_GE(outcome.untilTold, kTimeLimit);
    EXPECT_LT(outcome.untilTold, 2 * kTimeLimit);
}

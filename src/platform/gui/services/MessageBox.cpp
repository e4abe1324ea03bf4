// Message boxes are the platform's standard box (class #32770) so that screen readers and
// outside tools see their text and buttons. The timed box closes itself with a timer of our
// own: a thread-local CBT hook catches the box as it is activated and sets a timer on it
// that ends the dialog when the time is up (the platform's MessageBoxTimeout is not honoured
// everywhere).
#include "platform/gui/services/MessageBox.h"

#include "platform/gui/services/GbkWide.h"
#include "platform/gui/services/ServiceScript.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Buttons of each box type (style & 0xF) as answers, and the answer of closing the box.
struct ButtonSet {
    std::vector<int> answers;
    int dismissal;
};

ButtonSet ButtonsOf(int style)
{
    switch (style & 0xF) {
    case MB_OKCANCEL: return {{0, 1}, 1};
    case MB_ABORTRETRYIGNORE: return {{2, 3, 4}, 2};
    case MB_YESNOCANCEL: return {{5, 6, 1}, 1};
    case MB_YESNO: return {{5, 6}, 6};
    case MB_RETRYCANCEL: return {{3, 1}, 1};
    default: return {{0}, 0};
    }
}

int AnswerFromButtonId(int id)
{
    return id - 1;
}

constexpr UINT_PTR kTimeoutTimer = 0x5154;
constexpr int kTimedOut = 32000;

struct TimedBoxCall {
    HHOOK hook = nullptr;
    DWORD deadline = 0;
};

thread_local TimedBoxCall* pendingTimedBox = nullptr;

void CALLBACK EndTimedBox(HWND box, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(box, timer);
    EndDialog(box, kTimedOut);
}

LRESULT CALLBACK CatchTimedBox(int code, WPARAM wParam, LPARAM lParam)
{
    TimedBoxCall* call = pendingTimedBox;
    if (!call)
        return 0;
    HHOOK hook = call->hook;
    if (code == HCBT_ACTIVATE) {
        HWND window = (HWND)wParam;
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (wcscmp(className, L"#32770") == 0) {
            DWORD now = GetTickCount();
            DWORD remaining = (int)(call->deadline - now) > 0 ? call->deadline - now : 1;
            SetTimer(window, kTimeoutTimer, remaining, EndTimedBox);
            UnhookWindowsHookEx(call->hook);
            call->hook = nullptr;
            pendingTimedBox = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

int ShowMessageBox(const std::string& text, int style, const std::optional<std::string>& title)
{
    ShownBox box;
    box.type = BoxType::Message;
    box.text = text;
    box.title = title.value_or(kDefaultBoxTitle);
    box.style = style;
    ButtonSet buttons = ButtonsOf(style);
    ScriptedAnswer answer;
    switch (services_detail::TakeScriptedAnswer(box, &answer)) {
    case services_detail::ScriptOutcome::NotScripted:
        break;
    case services_detail::ScriptOutcome::NoFittingAnswer:
        return buttons.dismissal;
    case services_detail::ScriptOutcome::Answered:
        if (std::find(buttons.answers.begin(), buttons.answers.end(), answer.button)
            == buttons.answers.end()) {
            services_detail::ReportScriptProblem("message box \"" + text + "\" of style "
                                                 + std::to_string(style) + " has no answer "
                                                 + std::to_string(answer.button));
            return buttons.dismissal;
        }
        return answer.button;
    }
    int id = MessageBoxW(nullptr, WideFromGbk(text).c_str(), WideFromGbk(box.title).c_str(),
                         (UINT)style | MB_TASKMODAL);
    return id == 0 ? buttons.dismissal : AnswerFromButtonId(id);
}

void ShowTimedMessageBox(void* owner, const std::string& text, const std::string& title,
                         int style, int milliseconds)
{
    ShownBox box;
    box.type = BoxType::TimedMessage;
    box.owner = owner;
    box.text = text;
    box.title = title;
    box.style = style;
    box.timeoutMs = milliseconds;
    ScriptedAnswer unused;
    if (services_detail::TakeScriptedAnswer(box, &unused)
        != services_detail::ScriptOutcome::NotScripted)
        return;

    TimedBoxCall call;
    call.deadline = GetTickCount() + (DWORD)std::max(milliseconds, 1);
    TimedBoxCall* outer = pendingTimedBox;
    pendingTimedBox = &call;
    call.hook = SetWindowsHookExW(WH_CBT, CatchTimedBox, nullptr, GetCurrentThreadId());
    MessageBoxW((HWND)owner, WideFromGbk(text).c_str(), WideFromGbk(title).c_str(), (UINT)style);
    if (call.hook)
        UnhookWindowsHookEx(call.hook);
    pendingTimedBox = outer;
}

}  // namespace platform

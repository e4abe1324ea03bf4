#pragma once

// Scripted answers for tests. While a ServiceScript exists, the message box, the timed message
// box, the input box, the file dialog and the pop-up menu show nothing: each takes the next
// answer of the script instead, and every box is recorded. A box reached when the script holds
// no answer, or an answer of the wrong kind, is recorded as a problem and closes as a person
// dismissing it would (Cancel, No, no file, no entry; the timed box as its time running out),
// so a test never hangs; the problems stay recorded for the script's whole life, and a test
// fails on any of them and on answers left unused. A timed box has nothing to answer, but a test
// names each one it expects, so that one the program shows unexpectedly fails the test as a
// plain box would.
// The script may be used from any thread; only one script is active at a time.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class BoxType { Message, TimedMessage, Input, FileDialog, PopupMenu };

// One box as a service was asked to show it.
struct ShownBox {
    BoxType type = BoxType::Message;
    void* owner = nullptr;      // owner window; 0 when none was given
    std::string text;           // message, input prompt, or the file name proposed
    std::string title;          // as shown (the default title when none was given)
    int style = 0;              // message-box style number
    int timeoutMs = 0;          // timed message box only
    int kind = 0;               // input kind 1 to 4, or file dialog kind 0 open / 1 save
    std::string filter;         // file dialog
    std::string initialFolder;  // file dialog
    std::string defaultSuffix;  // file dialog
    std::vector<std::pair<std::string, bool>> menuEntries;  // pop-up menu: text, enabled
    std::string answer;         // what the script answered, as text ("5", typed text, path)
    std::chrono::steady_clock::time_point shownAt;  // when the service was asked to show it
};

// "message box", "file dialog", ...: for descriptions of boxes and answers.
const char* BoxTypeName(BoxType type);

struct ScriptedAnswer {
    BoxType type = BoxType::Message;
    int button = 0;         // message box answer: 0 OK, 1 Cancel, 5 Yes, 6 No
    bool cancel = false;    // input box, file dialog, pop-up menu: dismissed
    std::string text;       // input text, file path or menu entry text
    std::function<void()> whenTaken;  // run as its box takes it (ServiceScript::ThenRun)
};

class ServiceScript {
public:
    ServiceScript();
    ~ServiceScript();
    ServiceScript(const ServiceScript&) = delete;
    ServiceScript& operator=(const ServiceScript&) = delete;

    ServiceScript& AnswerMessageBox(int answer);
    // The next box is a timed message box, left to close by itself.
    ServiceScript& AnswerTimedBox();
    ServiceScript& AnswerInputBox(std::string text);
    ServiceScript& CancelInputBox();
    ServiceScript& ChooseFile(std::string path);
    ServiceScript& CancelFileDialog();
    ServiceScript& ChooseMenuEntry(std::string entryText);
    ServiceScript& DismissMenu();
    // Runs `action` when the box that the answer given last is for takes it, on the thread
    // showing the box, before the box returns: what the world does while the box is up (another
    // program taking or letting go of a file, say).
    ServiceScript& ThenRun(std::function<void()> action);

    // Every box shown since the script started, in order.
    std::vector<ShownBox> Shown() const;
    // Boxes reached without a fitting answer, described for a test's failure message.
    std::vector<std::string> Problems() const;
    bool RanDry() const { return !Problems().empty(); }
    std::size_t RemainingAnswers() const;
    // The answers no box has taken yet, described ("message box: 6", "file dialog: a.zip").
    std::vector<std::string> UnusedAnswers() const;
    // Forgets the boxes shown so far; the problems stay.
    void ClearRecord();

private:
    void Push(ScriptedAnswer answer);
};

namespace services_detail {

enum class ScriptOutcome { NotScripted, Answered, NoFittingAnswer };

// Called by each service before showing a box: records it and, when a script is active,
// hands out the next answer. An answer of another type stays in the script for the next box.
// A service that finds the answer unfit for its box (a button the box lacks, a disabled menu
// entry) reports it through ReportScriptProblem.
ScriptOutcome TakeScriptedAnswer(ShownBox box, ScriptedAnswer* answer);
void ReportScriptProblem(const std::string& problem);

}  // namespace services_detail

}  // namespace platform

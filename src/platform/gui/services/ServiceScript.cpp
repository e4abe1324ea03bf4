/*
 * Scripted answers for the dialog services live in one process-wide ScriptState guarded by one
 * mutex, shared by every ServiceScript and by the services. Constructing a script resets that
 * state and marks it active, and destroying one resets it to inactive, so only one set of answers
 * exists at a time. The answer methods queue ScriptedAnswers in call order through Push, and
 * ThenRun attaches an action to the answer queued last. A service calls TakeScriptedAnswer, which
 * records the box and pops the front answer only when its type matches the box. The query methods
 * return copies taken under the lock.
 */
#include "platform/gui/services/ServiceScript.h"

#include <mutex>

namespace platform {
namespace {

// Answers are taken from the front in the order they were queued, shown boxes are appended in the
// order they arrive, and problems only accumulate.
struct ScriptState {
    bool active = false;
    std::deque<ScriptedAnswer> answers;
    std::vector<ShownBox> shown;
    std::vector<std::string> problems;
};

// Every access to script, from test threads and from the threads showing boxes, goes through this
// one mutex.
std::mutex scriptMutex;
ScriptState script;

// What an answer gives its box, as text: "5", the typed text, the path, "(cancel)".
std::string AnswerText(const ScriptedAnswer& answer)
{
    // Tested first, so a cancelled answer reads "(cancel)" whatever its type; a message box answer
    // of button 6 reads "6".
    if (answer.cancel)
        return "(cancel)";
    if (answer.type == BoxType::TimedMessage)
        return "(closes by itself)";
    return answer.type == BoxType::Message ? std::to_string(answer.button) : answer.text;
}

}  // namespace

const char* BoxTypeName(BoxType type)
{
    switch (type) {
    case BoxType::Message: return "message box";
    case BoxType::TimedMessage: return "timed message box";
    case BoxType::Input: return "input box";
    case BoxType::FileDialog: return "file dialog";
    case BoxType::PopupMenu: return "pop-up menu";
    }
    // Reached only for a value outside the enumerators.
    return "box";
}

ServiceScript::ServiceScript()
{
    std::lock_guard lock(scriptMutex);
    // Discards whatever an earlier script left, so the new one starts with no answers, boxes or
    // problems.
    script = ScriptState{};
    script.active = true;
}

ServiceScript::~ServiceScript()
{
    std::lock_guard lock(scriptMutex);
    // A reset state is inactive, so boxes reached after destruction get NotScripted and the
    // records are gone.
    script = ScriptState{};
}

void ServiceScript::Push(ScriptedAnswer answer)
{
    std::lock_guard lock(scriptMutex);
    script.answers.push_back(std::move(answer));
}

ServiceScript& ServiceScript::AnswerMessageBox(int answer)
{
    // Fields in order: type, button, cancel, text; whenTaken stays empty until ThenRun.
    Push({BoxType::Message, answer, false, {}});
    return *this;
}

ServiceScript& ServiceScript::AnswerTimedBox()
{
    Push({BoxType::TimedMessage, 0, false, {}});
    return *this;
}

ServiceScript& ServiceScript::AnswerInputBox(std::string text)
{
    Push({BoxType::Input, 0, false, std::move(text)});
    return *this;
}

ServiceScript& ServiceScript::CancelInputBox()
{
    Push({BoxType::Input, 0, true, {}});
    return *this;
}

ServiceScript& ServiceScript::ChooseFile(std::string path)
{
    Push({BoxType::FileDialog, 0, false, std::move(path)});
    return *this;
}

ServiceScript& ServiceScript::CancelFileDialog()
{
    Push({BoxType::FileDialog, 0, true, {}});
    return *this;
}

ServiceScript& ServiceScript::ChooseMenuEntry(std::string entryText)
{
    Push({BoxType::PopupMenu, 0, false, std::move(entryText)});
    return *this;
}

ServiceScript& ServiceScript::DismissMenu()
{
    Push({BoxType::PopupMenu, 0, true, {}});
    return *this;
}

ServiceScript& ServiceScript::ThenRun(std::function<void()> action)
{
    std::lock_guard lock(scriptMutex);
    // With no answer queued yet, the action is dropped.
    if (!script.answers.empty()) script.answers.back().whenTaken = std::move(action);
    return *this;
}

std::vector<ShownBox> ServiceScript::Shown() const
{
    std::lock_guard lock(scriptMutex);
    return script.shown;
}

std::vector<std::string> ServiceScript::Problems() const
{
    std::lock_guard lock(scriptMutex);
    return script.problems;
}

std::size_t ServiceScript::RemainingAnswers() const
{
    std::lock_guard lock(scriptMutex);
    return script.answers.size();
}

std::vector<std::string> ServiceScript::UnusedAnswers() const
{
    std::lock_guard lock(scriptMutex);
    std::vector<std::string> unused;
    for (const ScriptedAnswer& answer : script.answers)
        unused.push_back(std::string(BoxTypeName(answer.type)) + ": " + AnswerText(answer));
    return unused;
}

void ServiceScript::ClearRecord()
{
    std::lock_guard lock(scriptMutex);
    // Only the shown boxes go; queued answers and recorded problems stay.
    script.shown.clear();
}

namespace services_detail {

namespace {

ScriptOutcome TakeAnswer(ShownBox box, ScriptedAnswer* answer)
{
    // Stamped before taking the lock, so time spent waiting for it does not shift shownAt.
    box.shownAt = std::chrono::steady_clock::now();
    std::lock_guard lock(scriptMutex);
    // Without an active script the box is not recorded and *answer is left untouched.
    if (!script.active)
        return ScriptOutcome::NotScripted;
    // Only the front answer is considered; a mismatch never skips ahead, so the answer stays for a
    // later box.
    if (script.answers.empty() || script.answers.front().type != box.type) {
        // For example: input box "Name?" (title "Save") reached while the next answer is for a
        // file dialog.
        std::string problem = std::string(BoxTypeName(box.type)) + " \"" + box.text + "\" (title \""
                              + box.title + "\") reached ";
        problem += script.answers.empty()
                       ? "with no scripted answer left"
                       : std::string("while the next answer is for a ")
                             + BoxTypeName(script.answers.front().type);
        script.problems.push_back(problem);
        script.shown.push_back(std::move(box));
        return ScriptOutcome::NoFittingAnswer;
    }
    *answer = script.answers.front();
    script.answers.pop_front();
    box.answer = AnswerText(*answer);
    script.shown.push_back(std::move(box));
    return ScriptOutcome::Answered;
}

}  // namespace

ScriptOutcome TakeScriptedAnswer(ShownBox box, ScriptedAnswer* answer)
{
    const ScriptOutcome outcome = TakeAnswer(std::move(box), answer);
    // Outside the script's lock, so that the action may use the script.
    if (outcome == ScriptOutcome::Answered && answer->whenTaken) answer->whenTaken();
    return outcome;
}

void ReportScriptProblem(const std::string& problem)
{
    std::lock_guard lock(scriptMutex);
    // Lands in the same list as mismatches, so RanDry and Problems report it as well.
    script.problems.push_back(problem);
}

}  // namespace services_detail

}  // namespace platform

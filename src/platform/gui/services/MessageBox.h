#pragma once

#include <optional>
#include <string>

namespace platform {

// Message-box styles the program uses (the Windows style numbers).
constexpr int kBoxOk = 0;
constexpr int kBoxOkCancel = 1;
constexpr int kBoxYesNo = 4;
constexpr int kBoxError = 16;
constexpr int kBoxWarning = 48;
constexpr int kBoxYesNoWarning = 52;
constexpr int kBoxInformation = 64;

// Answers: the Windows button id minus one.
constexpr int kAnswerOk = 0;
constexpr int kAnswerCancel = 1;
constexpr int kAnswerYes = 5;
constexpr int kAnswerNo = 6;

// The title a box shows when the caller gives none.
inline const std::string kDefaultBoxTitle = "信息：";

// Shows a task-modal standard message box (GBK texts) and returns the answer: 0 OK,
// 1 Cancel, 5 Yes, 6 No. Without a title it shows "信息：".
int ShowMessageBox(const std::string& text, int style,
                   const std::optional<std::string>& title = std::nullopt);

// Shows a standard message box owned by `owner` (a window handle, 0 for none) that closes by
// itself after `milliseconds`; returns when it closes. Safe to call from any thread.
void ShowTimedMessageBox(void* owner, const std::string& text, const std::string& title,
                         int style, int milliseconds);

}  // namespace platform

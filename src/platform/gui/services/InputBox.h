#pragma once

#include <string>

namespace platform {

// Input kinds: 1 to 3 take text as typed; 4 hides the typed characters as a password.
constexpr int kInputText = 1;
constexpr int kInputPassword = 4;

// Shows a modal input box (GBK texts) with a prompt, OK and Cancel, owned by the thread's
// active window. Returns true when closed with OK, `result` then holding the text typed;
// false on Cancel, `result` unchanged.
bool ShowInputBox(const std::string& prompt, const std::string& title,
                  const std::string& initialText, std::string& result, int kind = kInputText);

}  // namespace platform

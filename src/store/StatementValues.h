#pragma once

// Values that the operator typed, on their way into a statement. An edit box takes at most
// gui::kMaxBoxCharacters characters, but a text may also reach a box from elsewhere (a list
// row, a file, another window's write): a handler checks its values here before it builds
// its statements.

#include <initializer_list>
#include <string>

// True when every value has at most gui::kMaxBoxCharacters characters; otherwise shows
// "输入的内容过长，每一项最多1000个字！" (a warning titled "提示信息：") and answers false: the
// caller stops before it reads or writes anything.
bool TypedValuesFitStatement(std::initializer_list<std::string> values);

/*
 * Checks the typed values against the edit-box character limit before a statement is built. It
 * stops at the first value that is too long and warns the operator once.
 */
#include "store/StatementValues.h"

#include "platform/gui/Design.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"

bool TypedValuesFitStatement(std::initializer_list<std::string> values)
{
    for (const std::string& value : values) {
        // The limit counts characters, not bytes.
        if (platform::CharacterCount(value) > gui::kMaxBoxCharacters) {
            platform::ShowMessageBox("输入的内容过长，每一项最多" +
                                         std::to_string(gui::kMaxBoxCharacters) + "个字！",
                                     platform::kBoxWarning, "提示信息：");
            return false;
        }
    }
    return true;
}

#pragma once

// Edit box: single-line or multi-line, password (hidden characters) and read-only. The operator
// may enter at most kMaxBoxCharacters characters, or the smaller limit of its form; the
// program's own writes are not cut.
// Text changed fires onTextChanged (typing and writes alike).

#include "platform/gui/Control.h"

namespace gui {

class EditBox : public Control {
public:
    using Control::Control;

    bool ReadOnly() const { return state_.readOnly; }
    void SetReadOnly(bool readOnly);
    // Selects length characters from start (0-based); length 0 puts the caret at start.
    void Select(int start, int length);
    void SelectAll();

protected:
    void Create(void* parent) override;
    bool OnCommand(int code) override;
};

}  // namespace gui

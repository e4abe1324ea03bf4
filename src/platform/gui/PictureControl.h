#pragma once

// Controls that show pictures given as file bytes (PNG, JPEG, GIF, BMP), scaled to fit:
//   - picture box: a picture (or none); may hold other controls;
//   - picture button: a button drawn as its picture;
//   - super button: a button with a caption over its normal picture, its hot picture while
//     the mouse is over it and its disabled picture while it is disabled.
// Empty bytes are the empty picture.

#include "platform/gui/Control.h"

#include <memory>
#include <string>

namespace gui {

struct ShownPictures;

class PictureControl : public Control {
public:
    PictureControl(Form* form, ControlDescription description);
    ~PictureControl() override;

    const std::string& Picture() const { return state_.picture; }
    bool HasPicture() const { return !state_.picture.empty(); }
    void SetPicture(const std::string& bytes);
    void SetHotPicture(const std::string& bytes);
    void SetDisabledPicture(const std::string& bytes);

protected:
    void Create(void* parent) override;
    void Apply() override;
    void Forget() override;
    bool OnDrawItem(void* drawItem) override;
    bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t& result) override;

private:
    void Decode();
    void Paint(void* dc, bool pressed, bool focused);

    std::unique_ptr<ShownPictures> shown_;  // decoded while loaded
    bool mouseOver_ = false;
};

}  // namespace gui

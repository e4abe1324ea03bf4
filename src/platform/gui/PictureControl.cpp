/*
 * Shows a picture box or an owner-drawn button from up to three pictures given as file bytes. Each
 * setter moves to the UI thread, stores the bytes in state_ and calls Decode. Decode builds a
 * fresh ShownPictures set only while a window exists, and Apply repeats it after creation. Paint
 * chooses the disabled, hot or normal picture and draws it either as an icon above the caption or
 * stretched over the client area, then draws the caption and the focus ring. Picture boxes paint
 * on WM_PAINT and buttons through OnDrawItem, while mouse moves and leaves switch mouseOver_ for
 * the hot picture.
 */
#include "platform/gui/PictureControl.h"

#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

#include <algorithm>
#include <utility>

namespace gui {

// One ShownPicture for each state, so a hover or enable change switches pictures without decoding
// again.
struct ShownPictures {
    ShownPicture normal, hot, disabled;
};

PictureControl::PictureControl(Form* form, ControlDescription description)
    : Control(form, std::move(description))
{
}

PictureControl::~PictureControl() = default;

void PictureControl::SetPicture(const std::string& bytes)
{
    // The lambda captures bytes by copy. Off the UI thread this call returns at once and the state
    // is written later.
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetPicture(bytes); });
    state_.picture = bytes;
    Decode();
}

void PictureControl::SetHotPicture(const std::string& bytes)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetHotPicture(bytes); });
    state_.hotPicture = bytes;
    Decode();
}

void PictureControl::SetDisabledPicture(const std::string& bytes)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetDisabledPicture(bytes); });
    state_.disabledPicture = bytes;
    Decode();
}

void PictureControl::Create(void* parent)
{
    // The picture box is its own window class and can parent other controls. Both button kinds are
    // owner-drawn BUTTONs, painted through OnDrawItem.
    if (design_.kind == ControlKind::PictureBox)
        CreateNative(kPictureClass, 0, WS_EX_CONTROLPARENT, parent);
    else
        CreateNative(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, parent);
}

void PictureControl::Apply()
{
    Decode();
}

void PictureControl::Forget()
{
    // Only the decoded pictures and the hover flag go. The bytes stay in state_, so a later Apply
    // decodes them again.
    shown_.reset();
    mouseOver_ = false;
    Control::Forget();
}

void PictureControl::Decode()
{
    // Without a window nothing is decoded; Apply does it once the control exists.
    if (!handle_)
        return;
    // A fresh set replaces all three, so every setter decodes every picture again.
    shown_ = std::make_unique<ShownPictures>();
    shown_->normal.Set(state_.picture);
    shown_->hot.Set(state_.hotPicture);
    shown_->disabled.Set(state_.disabledPicture);
    InvalidateRect((HWND)handle_, nullptr, TRUE);
}

// A super button whose picture leaves a line for the caption under it (an icon, as on the
// main window's tools) shows the picture at its own size, centred above the caption; a larger
// picture (a face as large as the button) is stretched over the button, the caption on top.
void PictureControl::Paint(void* dc, bool pressed, bool focused)
{
    HDC target = (HDC)dc;
    RECT area;
    GetClientRect((HWND)handle_, &area);
    FillRect(target, &area, GetSysColorBrush(COLOR_BTNFACE));
    // Disabled takes precedence over hot. Each falls back to normal when its own picture is empty,
    // and shown is null before any decode.
    ShownPicture* shown = shown_ ? &shown_->normal : nullptr;
    if (shown && !state_.enabled && !shown_->disabled.IsEmpty())
        shown = &shown_->disabled;
    else if (shown && mouseOver_ && state_.enabled && !shown_->hot.IsEmpty())
        shown = &shown_->hot;
    const bool isPictureBox = design_.kind == ControlKind::PictureBox;
    std::wstring caption = isPictureBox ? std::wstring() : WideFromGbk(Text());
    HGDIOBJ oldFont = SelectObject(target, font_ ? (HFONT)font_ : UiFont());
    SIZE line = {};
    // The height of one wide character serves as the caption's line height when fitting the
    // picture.
    GetTextExtentPoint32W(target, L"\x5B57", 1, &line);
    RECT text = area;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int shift = pressed ? 1 : 0;
    if (shown && !shown->IsEmpty()) {
        // For example, a 64×64 super button with a 32×32 picture and a 16-high line fits, because
        // 32 + 16 ≤ 64. The gap is (64−32−16)/3 = 5, so the picture sits at x 16, y 5, and the
        // caption line runs from 42 to 58.
        bool icon = design_.kind == ControlKind::SuperButton && !caption.empty() &&
                    shown->Width() <= width && shown->Height() + line.cy <= height;
        if (icon) {
            int gap = (height - shown->Height() - line.cy) / 3;
            RECT picture = {area.left + (width - shown->Width()) / 2 + shift,
                            area.top + gap + shift, 0, 0};
            picture.right = picture.left + shown->Width();
            picture.bottom = picture.top + shown->Height();
            shown->Draw(target, picture);
            // The shift is taken off here because OffsetRect below adds it to the whole text
            // rectangle, while the picture already has it.
            text.top = picture.bottom + gap - shift;
            text.bottom = text.top + line.cy;
        } else {
            shown->Draw(target, area);
        }
    } else if (!isPictureBox) {
        // A button with no picture draws a plain push frame; a picture box keeps just the filled
        // face.
        DrawFrameControl(target, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
    if (!caption.empty()) {
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, GetSysColor(state_.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        OffsetRect(&text, shift, shift);
        SIZE wide = {};
        GetTextExtentPoint32W(target, caption.c_str(), (int)caption.size(), &wide);
        if (wide.cx <= text.right - text.left) {
            DrawTextW(target, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            // A caption wider than a narrow button takes a line for each of its words,
            // centred as a block.
            std::wstring lines = caption;
            // Each space becomes a line break, so every word takes its own line.
            std::replace(lines.begin(), lines.end(), L' ', L'\n');
            RECT block = text;
            // DT_CALCRECT only measures. For example, a 40-high text rectangle holding a 32-high
            // block moves its top down by 4.
            DrawTextW(target, lines.c_str(), -1, &block, DT_CENTER | DT_CALCRECT);
            int height = block.bottom - block.top;
            text.top += (text.bottom - text.top - height) / 2;
            DrawTextW(target, lines.c_str(), -1, &text, DT_CENTER);
        }
    }
    SelectObject(target, oldFont);
    if (focused) {
        RECT ring = area;
        // The focus ring sits 3 pixels inside the client edge.
        InflateRect(&ring, -3, -3);
        DrawFocusRect(target, &ring);
    }
}

bool PictureControl::OnDrawItem(void* drawItem)
{
    auto* item = (DRAWITEMSTRUCT*)drawItem;
    // ODS_SELECTED is the pressed state, which shifts the picture and caption by one pixel.
    Paint(item->hDC, item->itemState & ODS_SELECTED, item->itemState & ODS_FOCUS);
    return true;
}

bool PictureControl::OnMessage(unsigned message, std::uintptr_t, std::intptr_t,
                               std::intptr_t& result)
{
    HWND window = (HWND)handle_;
    switch (message) {
    case WM_PAINT:
        // Buttons leave WM_PAINT to default handling, which sends the owner-draw request that
        // reaches OnDrawItem.
        if (design_.kind != ControlKind::PictureBox)
            return false;
        {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Paint(dc, false, false);
            EndPaint(window, &paint);
        }
        result = 0;
        return true;
    case WM_ERASEBKGND:
        // Erasing is reported as done because Paint fills the whole client area itself.
        result = 1;
        return true;
    case WM_LBUTTONUP:
        if (design_.kind == ControlKind::PictureBox)
            Fire(onClicked);
        // Returning false lets default handling still run, including a button's own click.
        return false;
    case WM_MOUSEMOVE:
        // Hover is tracked only when a hot picture exists. TrackMouseEvent asks for one
        // WM_MOUSELEAVE, and it is armed again on the next move after the leave clears mouseOver_.
        if (!mouseOver_ && shown_ && !shown_->hot.IsEmpty()) {
            mouseOver_ = true;
            TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            InvalidateRect(window, nullptr, FALSE);
        }
        return false;
    case WM_MOUSELEAVE:
        mouseOver_ = false;
        InvalidateRect(window, nullptr, FALSE);
        return false;
    default:
        return false;
    }
}

}  // namespace gui

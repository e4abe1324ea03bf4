#include "platform/gui/PictureControl.h"

#include "platform/gui/Native.h"

#include <utility>

namespace gui {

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
    state_.picture = bytes;
    Decode();
}

void PictureControl::SetHotPicture(const std::string& bytes)
{
    state_.hotPicture = bytes;
    Decode();
}

void PictureControl::SetDisabledPicture(const std::string& bytes)
{
    state_.disabledPicture = bytes;
    Decode();
}

void PictureControl::Create(void* parent)
{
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
    shown_.reset();
    mouseOver_ = false;
    Control::Forget();
}

void PictureControl::Decode()
{
    if (!handle_)
        return;
    shown_ = std::make_unique<ShownPictures>();
    shown_->normal.Set(state_.picture);
    shown_->hot.Set(state_.hotPicture);
    shown_->disabled.Set(state_.disabledPicture);
    InvalidateRect((HWND)handle_, nullptr, TRUE);
}

void PictureControl::Paint(void* dc, bool pressed, bool focused)
{
    HDC target = (HDC)dc;
    RECT area;
    GetClientRect((HWND)handle_, &area);
    FillRect(target, &area, GetSysColorBrush(COLOR_BTNFACE));
    ShownPicture* shown = shown_ ? &shown_->normal : nullptr;
    if (shown && !state_.enabled && !shown_->disabled.IsEmpty())
        shown = &shown_->disabled;
    else if (shown && mouseOver_ && state_.enabled && !shown_->hot.IsEmpty())
        shown = &shown_->hot;
    if (shown && !shown->IsEmpty())
        shown->Draw(target, area);
    else if (design_.kind != ControlKind::PictureBox)
        DrawFrameControl(target, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (design_.kind == ControlKind::PictureBox)
        return;
    std::wstring caption = WideFromGbk(Text());
    if (!caption.empty()) {
        HGDIOBJ old = SelectObject(target, font_ ? (HFONT)font_ : UiFont());
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, GetSysColor(state_.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        RECT text = area;
        if (pressed)
            OffsetRect(&text, 1, 1);
        DrawTextW(target, caption.c_str(), -1, &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(target, old);
    }
    if (focused) {
        RECT ring = area;
        InflateRect(&ring, -3, -3);
        DrawFocusRect(target, &ring);
    }
}

bool PictureControl::OnDrawItem(void* drawItem)
{
    auto* item = (DRAWITEMSTRUCT*)drawItem;
    Paint(item->hDC, item->itemState & ODS_SELECTED, item->itemState & ODS_FOCUS);
    return true;
}

bool PictureControl::OnMessage(unsigned message, std::uintptr_t, std::intptr_t,
                               std::intptr_t& result)
{
    HWND window = (HWND)handle_;
    switch (message) {
    case WM_PAINT:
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
        result = 1;
        return true;
    case WM_LBUTTONUP:
        if (design_.kind == ControlKind::PictureBox)
            Fire(onClicked);
        return false;
    case WM_MOUSEMOVE:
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

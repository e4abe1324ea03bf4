/*
 * Paints the login window in one fixed colour scheme. It does this by subclassing the form, its
 * group boxes, its picture boxes and the labels or pictures laid over edit and combo boxes with
 * one procedure, SkinProc. ApplySkin restyles the form as a popup with a drawn header band,
 * prepares each control that has a window, then puts nested pictures at the bottom and overlays on
 * top. At paint time the form and group boxes answer their children's colour and owner-draw
 * requests, using AreaColour to match what lies under each child. Pictures are decoded once per
 * window and cached, and a picture that lies wholly inside a larger one is drawn by the larger
 * one.
 */
#include "platform/skin/SkinPainter.h"

#include "platform/gui/Native.h"
#include "platform/gui/PictureControl.h"

#include <algorithm>
#include <map>
#include <memory>

namespace skin {
namespace {

using gui::ControlKind;

constexpr COLORREF kHeader = RGB(34, 98, 164);
constexpr COLORREF kBody = RGB(233, 240, 248);
constexpr COLORREF kCard = RGB(250, 252, 255);
constexpr COLORREF kCardBorder = RGB(172, 198, 224);
constexpr COLORREF kText = RGB(38, 50, 64);
constexpr COLORREF kHeaderText = RGB(255, 255, 255);
constexpr COLORREF kButton = RGB(36, 112, 186);
constexpr COLORREF kButtonPressed = RGB(24, 84, 148);
constexpr COLORREF kButtonDisabled = RGB(160, 178, 196);
constexpr COLORREF kBoxInside = RGB(255, 255, 255);
constexpr COLORREF kOverlayText = RGB(150, 160, 172);
// Together with SkinProc, this number names the subclass; RemoveWindowSubclass must be given the
// same pair.
constexpr UINT_PTR kSkinSubclass = 0x51C1;
// Marks a label or picture laid over a box (a placeholder, a hint mark).
constexpr wchar_t kOverlayProperty[] = L"QuillaneSkinOverlay";

bool IsOverlay(HWND window)
{
    return GetPropW(window, kOverlayProperty) != nullptr;
}

// One brush per colour is kept for the life of the process. Callers select or return these brushes
// and never delete them.
HBRUSH BrushOf(COLORREF colour)
{
    static std::map<COLORREF, HBRUSH> brushes;
    auto& brush = brushes[colour];
    if (!brush)
        brush = CreateSolidBrush(colour);
    return brush;
}

ControlKind KindOf(HWND window)
{
    gui::Control* control = gui::ControlOf(window);
    // A window that has no control, such as the form itself, counts as Component.
    return control ? control->Kind() : ControlKind::Component;
}

bool Shown(HWND window)
{
    // Tests only the window's own visible style bit, not whether its parents are shown.
    return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsPictureKind(ControlKind kind)
{
    return kind == ControlKind::PictureBox || kind == ControlKind::PictureButton;
}

// The colour under a control: a page's card, the header band or the window's body.
COLORREF AreaColour(HWND control)
{
    // An overlay sits inside an edit or combo box, so its ground is the box's white.
    if (IsOverlay(control))
        return kBoxInside;
    HWND parent = GetParent(control);
    if (KindOf(parent) == ControlKind::GroupBox)
        return kCard;
    // A control nested in another control takes the colour under its parent, walking up until it
    // reaches a group box or the form.
    if (gui::ControlOf(parent))
        return AreaColour(parent);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, (POINT*)&place, 2);
    // Only the top edge decides. A control whose top lies above kHeaderHeight in the form's client
    // coordinates gets the header colour even when most of it lies below the band.
    return place.top < kHeaderHeight ? kHeader : kBody;
}

// Decoded pictures of the skinned picture controls, decoded again when their bytes change.
struct CachedPicture {
    std::string bytes;
    gui::ShownPicture shown;
};
std::map<HWND, std::unique_ptr<CachedPicture>>& PictureCache()
{
    static std::map<HWND, std::unique_ptr<CachedPicture>> cache;
    return cache;
}

void DrawPictureOf(HWND window, HDC dc, const RECT& into)
{
    auto* control = dynamic_cast<gui::PictureControl*>(gui::ControlOf(window));
    if (!control)
        return;
    // The entry is created on first use. Entries are dropped only when a subclassed window gets
    // WM_NCDESTROY.
    auto& cached = PictureCache()[window];
    if (!cached) {
        cached = std::make_unique<CachedPicture>();
        cached->shown.Set(control->Picture());
        cached->bytes = control->Picture();
    } else if (cached->bytes != control->Picture()) {
        cached->bytes = control->Picture();
        cached->shown.Set(cached->bytes);
    }
    if (!cached->shown.IsEmpty())
        cached->shown.Draw(dc, into);
}

RECT PlaceInParent(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetParent(window), (POINT*)&place, 2);
    return place;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    // Equal rectangles do not count, so two pictures at the same place never each hold the other
    // and neither is left undrawn.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && !EqualRect(&inner, &outer);
}

// The visible picture box of the same parent that wholly holds this one, or null.
HWND CoveringPicture(HWND window)
{
    RECT mine = PlaceInParent(window);
    // The first visible picture box or picture button in sibling order that strictly holds this
    // window is returned.
    for (HWND sibling = GetWindow(GetParent(window), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT))
        if (sibling != window && Shown(sibling) && IsPictureKind(KindOf(sibling)) &&
            Inside(mine, PlaceInParent(sibling)))
            return sibling;
    return nullptr;
}

void PaintPictureBox(HWND window, HDC dc)
{
    RECT area;
    GetClientRect(window, &area);
    // The ground is filled first so that the pictures drawn over it start from the colour beneath
    // the box.
    FillRect(dc, &area, BrushOf(AreaColour(window)));
    RECT mine = PlaceInParent(window);
    for (HWND sibling = GetWindow(GetParent(window), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT inner = PlaceInParent(sibling);
        if (sibling != window && Shown(sibling) && IsPictureKind(KindOf(sibling)) &&
            Inside(inner, mine)) {
            // The rectangle is shifted from parent to own client coordinates. Example: this box at
            // (10,10) and an inner picture at (30,40) give (20,30).
            OffsetRect(&inner, -mine.left, -mine.top);
            DrawPictureOf(sibling, dc, inner);
        }
    }
    // This box's own picture is drawn last, over the whole client area, after the pictures it
    // holds.
    DrawPictureOf(window, dc, area);
}

void DrawButton(const DRAWITEMSTRUCT& item)
{
    HWND button = item.hwndItem;
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    // The area is filled with the ground first so that the rounded corners show what lies under
    // the button.
    FillRect(dc, &area, BrushOf(AreaColour(button)));
    if (KindOf(button) == ControlKind::PictureButton) {
        DrawPictureOf(button, dc, area);
        return;
    }
    bool disabled = item.itemState & ODS_DISABLED;
    COLORREF face = disabled                          ? kButtonDisabled
                    : (item.itemState & ODS_SELECTED) ? kButtonPressed
                                                      : kButton;
    HGDIOBJ oldBrush = SelectObject(dc, BrushOf(face));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // The null pen leaves the filled shape one pixel short on the right and bottom, so the
    // rectangle is extended by one to reach the edges.
    RoundRect(dc, area.left, area.top, area.right + 1, area.bottom + 1, 8, 8);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    wchar_t caption[128] = {};
    // Captions longer than 127 characters are cut to fit the buffer.
    GetWindowTextW(button, caption, 128);
    HGDIOBJ oldFont = SelectObject(dc, (HFONT)SendMessageW(button, WM_GETFONT, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kHeaderText);
    DrawTextW(dc, caption, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if (item.itemState & ODS_FOCUS) {
        RECT ring = area;
        // The focus ring is drawn 4 pixels inside the face.
        InflateRect(&ring, -4, -4);
        SetTextColor(dc, kHeaderText);
        DrawFocusRect(dc, &ring);
    }
}

// Colours and owner drawing asked of a parent (the window or a page) by its children.
bool AnswerChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    // Statics and buttons get the ground they lie on, so they blend into the header, a card or the
    // body. Overlay text is grey and header text is white.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HWND child = (HWND)lParam;
        COLORREF under = AreaColour(child);
        SetBkColor((HDC)wParam, under);
        SetTextColor((HDC)wParam, IsOverlay(child)           ? kOverlayText
                                  : under == kHeader ? kHeaderText
                                                        : kText);
        // The returned brush paints the child's background, so it must match the colour given to
        // SetBkColor.
        result = (LRESULT)BrushOf(under);
        return true;
    }
    case WM_CTLCOLOREDIT:
        SetBkColor((HDC)wParam, RGB(255, 255, 255));
        SetTextColor((HDC)wParam, kText);
        result = (LRESULT)GetStockObject(WHITE_BRUSH);
        return true;
    case WM_DRAWITEM: {
        auto* item = (DRAWITEMSTRUCT*)lParam;
        // Only owner-drawn buttons that belong to a known control are drawn here; everything else
        // falls through to the default handling.
        if (item->CtlType != ODT_BUTTON || !gui::ControlOf(item->hwndItem))
            return false;
        DrawButton(*item);
        // Returning TRUE tells the button that its item was drawn.
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

void PaintWindowBackground(HWND window, HDC dc)
{
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, BrushOf(kBody));
    RECT header = {0, 0, area.right, kHeaderHeight};
    FillRect(dc, &header, BrushOf(kHeader));
    wchar_t caption[128] = {};
    GetWindowTextW(window, caption, 128);
    // The bold font is created and deleted on every erase.
    HFONT font = gui::CreateFontOf({"", 12, true});
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kHeaderText);
    // The title starts 18 pixels in from the left and may take at most half the width.
    RECT title = {18, 0, area.right / 2, kHeaderHeight};
    DrawTextW(dc, caption, -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    HPEN pen = CreatePen(PS_SOLID, 1, kCardBorder);
    old = SelectObject(dc, pen);
    // The null brush makes Rectangle draw only the 1-pixel border around the whole client area.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void PaintCard(HWND group, HDC dc)
{
    RECT area;
    GetClientRect(group, &area);
    HPEN pen = CreatePen(PS_SOLID, 1, kCardBorder);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, BrushOf(kCard));
    // FillRect uses its own brush, so the ground under the corners is painted first, and then
    // RoundRect fills the card with the selected card brush and the border pen.
    FillRect(dc, &area, BrushOf(AreaColour(group)));
    RoundRect(dc, area.left, area.top, area.right, area.bottom, 10, 10);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

LRESULT CALLBACK SkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR)
{
    LRESULT result = 0;
    // The same procedure serves the form, group boxes, picture boxes and overlays; isWindow marks
    // the form, which has no control.
    ControlKind kind = KindOf(window);
    bool isWindow = gui::ControlOf(window) == nullptr;
    // The form and group boxes are the parents of the skinned children, so they answer their
    // colour and draw requests before any other handling.
    if ((isWindow || kind == ControlKind::GroupBox) && AnswerChild(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_ERASEBKGND:
        if (isWindow)
            PaintWindowBackground(window, (HDC)wParam);
        else if (kind == ControlKind::GroupBox)
            PaintCard(window, (HDC)wParam);
        else
            break;
        // Returning 1 reports the background as erased, so the default erase does not paint over
        // it.
        return 1;
    case WM_PAINT:
        if (kind == ControlKind::GroupBox || (kind == ControlKind::PictureBox && !isWindow)) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (kind == ControlKind::GroupBox)
                PaintCard(window, dc);
            else if (HWND cover = CoveringPicture(window))
                InvalidateRect(cover, nullptr, FALSE);  // drawn by the picture it lies in
            else
                PaintPictureBox(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    case WM_NCHITTEST:
        if (IsOverlay(window))
            return HTTRANSPARENT;  // a press reaches the box beneath
        if (isWindow) {
            // The coordinates are cast to short so that points on monitors left of or above the
            // main one stay negative.
            POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            ScreenToClient(window, &point);
            // The popup style has no title bar, so a press on the header band is reported as
            // caption, which lets the user drag the window.
            if (point.y < kHeaderHeight)
                return HTCAPTION;
        }
        break;
    case WM_NCDESTROY:
        // Cache entry, overlay mark and subclass are removed before the default handling finishes
        // the destruction.
        PictureCache().erase(window);
        RemovePropW(window, kOverlayProperty);
        RemoveWindowSubclass(window, SkinProc, kSkinSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// A check box or radio button takes no more room than its mark and caption, so that one laid
// close beside another does not cover the other's mark.
void FitToCaption(HWND window)
{
    wchar_t caption[128] = {};
    int length = GetWindowTextW(window, caption, 128);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(window, WM_GETFONT, 0, 0));
    SIZE text = {};
    GetTextExtentPoint32W(dc, caption, length, &text);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    RECT place = PlaceInParent(window);
    // The control can only shrink: 24 pixels are allowed for the mark and gap. Example: a 150-wide
    // box with 60-pixel text becomes 84 wide, and its height stays.
    int width = std::min<int>(place.right - place.left, text.cx + 24);
    SetWindowPos(window, nullptr, 0, 0, width, place.bottom - place.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SkinControl(gui::Control& control)
{
    HWND window = (HWND)control.Handle();
    if (!window)
        return;
    switch (control.Kind()) {
    case ControlKind::Button:
        // The button type bits are replaced by owner draw, so the parent gets WM_DRAWITEM, and
        // AnswerChild draws the button.
        SetWindowLongW(window, GWL_STYLE,
                       (GetWindowLongW(window, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
        break;
    case ControlKind::GroupBox:
    case ControlKind::PictureBox:
        SetWindowSubclass(window, SkinProc, kSkinSubclass, 0);
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        FitToCaption(window);
        break;
    default:
        break;
    }
    // Erased and repainted at once, so each change shows without waiting for the next redraw.
    InvalidateRect(window, nullptr, TRUE);
}

bool IsBoxKind(ControlKind kind)
{
    return kind == ControlKind::EditBox || kind == ControlKind::ComboBox;
}

// A label or picture lying on an edit or combo box of the same parent is laid over it.
void LayOverBox(HWND window)
{
    RECT mine = PlaceInParent(window);
    for (HWND sibling = GetWindow(GetParent(window), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (!IsBoxKind(KindOf(sibling)))
            continue;
        // A combo box's window is only as high as its field, which the platform sizes by the
        // font: a label whose middle lies on the box is laid over it.
        gui::Place place = gui::ControlOf(sibling)->GetPlace();
        RECT box = {place.left, place.top, place.left + place.width, place.top + place.height};
        // Example: a label spanning 100 to 180 across and 50 to 70 down has its middle at
        // (140,60), and that point alone decides whether it is laid over.
        POINT middle = {(mine.left + mine.right) / 2, (mine.top + mine.bottom) / 2};
        if (PtInRect(&box, middle)) {
            // The box (and a combo box's own edit field) then paints around what lies over it.
            SetWindowLongW(sibling, GWL_STYLE, GetWindowLongW(sibling, GWL_STYLE) | WS_CLIPSIBLINGS);
            // The mark makes AreaColour give white, AnswerChild give grey text and SkinProc let
            // presses through to the box.
            SetPropW(window, kOverlayProperty, (HANDLE)1);
            SetWindowSubclass(window, SkinProc, kSkinSubclass, 0);
            // The overlay is raised above the box so that it paints over it rather than under it.
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // A placeholder's ground shows only inside the box's border.
            if (KindOf(window) == ControlKind::Label) {
                RECT shown = box;
                InflateRect(&shown, -2, -2);
                IntersectRect(&shown, &shown, &mine);
                OffsetRect(&shown, -mine.left, -mine.top);
                // The region is shrunk by 2 pixels to stay inside the box's border and is moved
                // into the label's own coordinates; after this call the system owns the region.
                SetWindowRgn(window, CreateRectRgnIndirect(&shown), FALSE);
            }
            // Only the first box that holds the middle point is used.
            return;
        }
    }
}

}  // namespace

void RefreshPicture(const gui::Control& control)
{
    HWND window = (HWND)control.Handle();
    if (!window)
        return;
    if (HWND cover = CoveringPicture(window))
        InvalidateRect(cover, nullptr, FALSE);
}

void ApplySkin(gui::Form& form)
{
    HWND window = (HWND)form.Handle();
    if (!window)
        return;
    LONG style = GetWindowLongW(window, GWL_STYLE);
    // Only the visible and disabled bits of the old style are kept, so the caption and sizing
    // border are dropped. WS_CLIPCHILDREN keeps the form's background from painting over its
    // controls.
    LONG skinned = (style & (WS_VISIBLE | WS_DISABLED)) | WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX |
                   WS_CLIPCHILDREN;
    SetWindowLongW(window, GWL_STYLE, skinned);
    gui::Place place = form.GetPlace();
    // SWP_FRAMECHANGED recomputes the now frameless window, so its client area takes the form's
    // full width and height.
    SetWindowPos(window, nullptr, 0, 0, place.width, place.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetWindowSubclass(window, SkinProc, kSkinSubclass, 0);
    for (const auto& control : form.Controls())
        SkinControl(*control);
    // A picture inside a larger one lies beneath it, so the larger one draws both.
    for (const auto& control : form.Controls())
        if (control->Kind() == ControlKind::PictureBox && control->Handle() &&
            CoveringPicture((HWND)control->Handle()))
            SetWindowPos((HWND)control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Overlays are handled last so that their raise to the top comes after the nested pictures
    // were sent to the bottom.
    for (const auto& control : form.Controls()) {
        ControlKind kind = control->Kind();
        if ((kind == ControlKind::Label || kind == ControlKind::PictureBox) && control->Handle())
            LayOverBox((HWND)control->Handle());
    }
    // Every child is invalidated and erased as well, so all of them repaint with the new colours
    // together.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace skin

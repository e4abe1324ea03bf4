#pragma once

// The row icons of a list view, drawn by the list's owner while the native list paints.
//
// The native list draws each row's icon with ImageList_Draw, which under Wine makes a scratch
// DC and bitmap every time (and asks the server three times): half the time of painting a
// screen of rows. While the list paints, a row whose icon the painter draws is shown to the
// list with an image index past the image list's end, which the list lays out as an icon and
// the image list declines to draw; the icon is blended from a copy of the pictures kept here
// after the row is drawn. A selected row (drawn blended with the selection colour) and a
// picture without alpha are left to the list, which draws them as before.

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace gui {

class ListIconPainter {
public:
    ListIconPainter() = default;
    ListIconPainter(const ListIconPainter&) = delete;
    ListIconPainter& operator=(const ListIconPainter&) = delete;
    ~ListIconPainter();

    // The list's image list of these pictures (file bytes), each a 16 by 16 cell; none for no
    // pictures. It is the painter's: it lives until the next Make or the painter's end.
    HIMAGELIST Make(const std::vector<std::string>& pictures);

    // The image index the native list is given for a row with this icon: while it paints, one
    // that it does not draw when the painter draws the icon.
    int ShownIndex(HWND list, int row, int icon) const
    {
        return painting_ && DrawsIcon(list, row, icon) ? kLeftToPainter : icon;
    }

    // Handles the list's NM_CUSTOMDRAW; `iconOfRow` answers a row's icon.
    template <typename IconOfRow>
    LRESULT OnCustomDraw(const NMLVCUSTOMDRAW& draw, IconOfRow iconOfRow)
    {
        switch (draw.nmcd.dwDrawStage) {
            case CDDS_PREPAINT:
                painting_ = images_ != nullptr;
                return painting_ ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
            case CDDS_ITEMPREPAINT:
                return painting_ ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
            case CDDS_ITEMPOSTPAINT:
                if (painting_) DrawIcon(draw, iconOfRow((int)draw.nmcd.dwItemSpec));
                return CDRF_DODEFAULT;
            case CDDS_POSTPAINT:
                painting_ = false;
                return CDRF_DODEFAULT;
            default:
                return CDRF_DODEFAULT;
        }
    }

private:
    // Past the end of every image list: the list lays the row out with an icon and draws none.
    static constexpr int kLeftToPainter = 0x7FFF;

    bool DrawsIcon(HWND list, int row, int icon) const;
    void Destroy();
    void DrawIcon(const NMLVCUSTOMDRAW& draw, int icon) const;

    HIMAGELIST images_ = nullptr;
    // Each picture premultiplied in one strip, 16 pixels a picture, selected into a DC.
    HDC strip_ = nullptr;
    HBITMAP stripBitmap_ = nullptr;
    HGDIOBJ stripOld_ = nullptr;
    std::vector<bool> blended_;  // the picture has alpha: it is blended from the strip
    bool painting_ = false;
};

}  // namespace gui

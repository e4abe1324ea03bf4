#pragma once

#include <string>

namespace platform {

// The Chinese-capable user-interface font. Platforms without the Windows Chinese faces (Wine)
// draw Chinese as empty boxes in the default font, so the face is chosen once among the
// installed families: "Microsoft YaHei", then "SimSun", then a known CJK family such as
// "WenQuanYi Micro Hei", then any family that covers the GB2312 character set.

// The chosen face name.
const std::wstring& UiFontFaceName();

// An HFONT (as an opaque handle) of the chosen face at 9 points, shared by every window for
// the whole run: do not delete it.
void* UiFontHandle();

// A new HFONT of the chosen face at `pointSize` points; the caller frees it with
// DeleteUiFont.
void* CreateUiFont(int pointSize, bool bold = false);
void DeleteUiFont(void* font);

}  // namespace platform

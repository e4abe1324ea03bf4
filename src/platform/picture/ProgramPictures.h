#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

// The program's own pictures (marks, button faces, list icons, default photos, the built-in
// background) are carried inside the executable as resources, drawn by
// tools/draw-pictures.py into data/pictures/. A picture is asked for by its name, for
// example "TickMark", "DefaultPortrait" or "BuiltInBackground"; the answer is the picture
// file's bytes unchanged (PNG, JPEG or GIF, as DecodePicture reads them), or empty bytes when
// no picture has that name.
std::string ProgramPicture(const std::string& name);

// The shared list's image list, in index order: the icon numbers of the list modes
// (copies 0 in stock, 1 new, 2 lost, 3 lent; readers 4 ordinary, 5 super administrator,
// 6 senior reader or administrator; loans 0 returned, 1 unreturned; 7 unused).
inline constexpr std::array<std::string_view, 8> kListIconPictures = {
    "ListIconBook",         "ListIconNewBook", "ListIconLostBook",
    "ListIconLentBook",     "ListIconReader",  "ListIconSuperAdministrator",
    "ListIconSeniorReader", "ListIconHeart",
};

}  // namespace platform

#pragma once

// The table of pinyin initials of the GB2312 Chinese characters, generated at build time by
// tools/pinyin_table.py (see cmake/pinyin-table.cmake). Row r, column c holds the upper-case
// initial of the character with lead byte kGb2312FirstLead + r and trail byte
// kGb2312FirstTrail + c, or kNoPinyinInitial.
namespace platform {

constexpr unsigned char kGb2312FirstLead = 0xB0;
constexpr unsigned char kGb2312LastLead = 0xF7;
constexpr unsigned char kGb2312FirstTrail = 0xA1;
constexpr unsigned char kGb2312LastTrail = 0xFE;
constexpr int kGb2312Rows = kGb2312LastLead - kGb2312FirstLead + 1;
constexpr int kGb2312Columns = kGb2312LastTrail - kGb2312FirstTrail + 1;
constexpr char kNoPinyinInitial = '-';

extern const char kGb2312PinyinInitials[kGb2312Rows * kGb2312Columns + 1];

}  // namespace platform

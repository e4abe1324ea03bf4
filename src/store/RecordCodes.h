#pragma once

// The codes that find one row: card codes (证卡编码), barcodes (书刊条码) and book-type codes
// (编码). A blank (the ASCII or the full-width space) is never part of a code: a code is
// stored as it is compared and looked up, with every blank removed, so "S 2018 01" and
// "S201801" are one card. A code of blanks only is no code at all.

#include <string>

// The code as it is stored and compared: the typed text without its blanks.
std::string StoredCode(const std::string& typed);

// Two texts that are one key once their blanks are gone, ASCII letter case aside (the
// database compares text without regard to it): codes, and the names that the category
// tables keep unique.
bool SameBlankFree(const std::string& first, const std::string& second);

#pragma once

// The codes that find one row: card codes (证卡编码), barcodes (书刊条码) and book-type codes
// (编码). A blank (the ASCII or the full-width space) is never part of a code: a code is
// stored without its blanks, so "S 2018 01" and "S201801" are one card. A code of blanks only
// is no code at all. A file written by an older version, or by another tool, may still hold
// codes with blanks: the checks that keep a code unique compare the stored codes blanks aside
// too, and such a row keeps its code as stored.

#include <string>

// The code as it is stored and compared: the typed text without its blanks.
std::string StoredCode(const std::string& typed);

// The condition of a select on the rows whose `column` holds the typed code, blanks aside:
// the stored text without its blanks equals the typed one without its blanks, ASCII letter
// case aside (the database compares text without regard to it). Also for the names that the
// category tables keep unique. An index of the column serves it (the check of a new copy's
// barcode runs on every add).
std::string SameCodeCondition(const std::string& column, const std::string& typed);

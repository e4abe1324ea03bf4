#pragma once

#include <filesystem>
#include <map>
#include <string>

// A workbook file read back by the tests the way any reader of the format would: its ZIP
// container unpacked with the program's ZIP component, its XML parts read by hand.
struct SheetContents {
    bool read = false;  // false: the file is no workbook this reader understands
    std::string name;   // of the first sheet (GBK)
    std::map<std::string, std::string> cells;  // "A1" -> the cell's text (GBK); no empty cells
    std::map<int, double> widths;              // custom column widths, by column number from 1
};

SheetContents ReadWorkbook(const std::filesystem::path& file);

// The text of a cell, "" for a cell that holds nothing.
std::string CellText(const SheetContents& sheet, const std::string& cell);

#pragma once

// The three overall counts of the home page: all copies whatever their status, all readers,
// and the overdue loans (unreturned and due before today).

#include <array>
#include <string>

// The texts of 藏书统计标签, 读者统计标签 and 逾期统计标签, counted now. A count that could not be
// read (the file held by another program) shows the label's blank form text, never a number.
std::array<std::string, 3> HomeStatisticsTexts();

// Writes those texts into MainWindow's home-page labels. Runs on the user-interface thread or
// on the fill thread after a login; it uses no record set.
void RefreshHomeStatistics();

#pragma once

#include <string>

namespace platform {

// What the common file dialog component holds before it is shown (GBK texts).
struct FileDialogSettings {
    void* owner = nullptr;      // owner window, 0 for none
    int kind = 0;               // 0 open, 1 save
    std::string title;
    // Pairs of a description and a pattern list, all joined by '|'; the patterns of one list
    // separated by ';' ("PNG图片(*.png)|*.png").
    std::string filter;
    std::string fileName;       // the proposed name
    std::string initialFolder;  // empty: the platform's choice
    std::string defaultSuffix;  // added to a typed name without one ("png"), empty for none
};

// Shows the open or save dialog modally; returns the full path chosen, empty on cancel.
// Opening asks for an existing file; saving over an existing file asks first.
std::string ShowFileDialog(const FileDialogSettings& settings);

}  // namespace platform

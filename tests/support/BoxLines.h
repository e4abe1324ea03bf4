#pragma once

// A box that a ServiceScript recorded, as one line that a test compares whole: its kind, and
// for a message box the title, text and style, for a timed one also its owner and time-out.

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/gui/services/ServiceScript.h"

inline std::string MessageBoxLine(const std::string& title, const std::string& text, int style)
{
    return "message|" + title + "|" + text + "|" + std::to_string(style);
}

inline std::string TimedBoxLine(const void* owner, const std::string& title,
                                const std::string& text, int style, int timeoutMs)
{
    std::ostringstream line;
    line << "timed|" << (std::uintptr_t)owner << "|" << title << "|" << text << "|" << style << "|"
         << timeoutMs;
    return line.str();
}

inline std::string BoxLine(const platform::ShownBox& box)
{
    switch (box.type) {
        case platform::BoxType::Message:
            return MessageBoxLine(box.title, box.text, box.style);
        case platform::BoxType::TimedMessage:
            return TimedBoxLine(box.owner, box.title, box.text, box.style, box.timeoutMs);
        default:
            return "other|" + box.title + "|" + box.text;
    }
}

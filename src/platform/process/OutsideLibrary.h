#pragma once

#include <string>

namespace platform {

// A DLL of our own that ships outside the program (Update.dll), loaded from its full path
// only, so that a DLL of the same name elsewhere on the search path is never picked up. Its
// own dependencies are looked for in its folder first. The DLL is freed with the object.
class OutsideLibrary {
public:
    // GBK path. A missing file or one that is not a DLL of this machine's kind leaves the
    // object empty, without any message from the system.
    explicit OutsideLibrary(const std::string& path);
    ~OutsideLibrary();
    OutsideLibrary(const OutsideLibrary&) = delete;
    OutsideLibrary& operator=(const OutsideLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    // The address of the export of that name (its bytes as the DLL stores them, GBK for a
    // Chinese name); null when the DLL is not loaded or has no such export.
    void* Export(const std::string& name) const;

private:
    void* module_ = nullptr;
};

}  // namespace platform

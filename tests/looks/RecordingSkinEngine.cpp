/*
 * Stands in for the skin library. GetExport hands out the addresses of three local routines, and
 * each of them turns a call into one text line ("attach h s b", "menu a", "window Name a") and
 * appends it to a single shared log. Calls copies that log and Clear empties it. A mutex guards
 * the log, so lines written from other threads arrive whole, in the order they took the lock.
 */
#include "RecordingSkinEngine.h"

#include <mutex>

#include "appearance/ColourToneWindow.h"
#include "skin/SkinExports.h"
#include "workspace/MainWindow.h"

namespace {

struct CallLog {
    std::mutex mutex;
    std::vector<std::string> calls;
};

// A function-local static, built on first use and shared by the recording routines, Calls and
// Clear.
CallLog& Log()
{
    static CallLog log;
    return log;
}

void Record(const std::string& call)
{
    std::lock_guard lock(Log().mutex);
    Log().calls.push_back(call);
}

// A null handle, or one that matches neither form, is named "other".
std::string WindowName(void* window)
{
    if (window && window == MainWindow().Handle()) return "MainWindow";
    if (window && window == ColourToneWindow().Handle()) return "ColourToneWindow";
    return "other";
}

int SKIN_ENGINE_CALL AttachRes(const void*, int, const char*, int hue, int saturation,
                               int brightness)
{
    Record("attach " + std::to_string(hue) + " " + std::to_string(saturation) + " " +
           std::to_string(brightness));
    return 1;
}

int SKIN_ENGINE_CALL SetMenuAlpha(int alpha)
{
    Record("menu " + std::to_string(alpha));
    return 1;
}

int SKIN_ENGINE_CALL SetWindowAlpha(void* window, int alpha)
{
    Record("window " + WindowName(window) + " " + std::to_string(alpha));
    return 1;
}

std::uintptr_t AddressOf(void* routine)
{
    return reinterpret_cast<std::uintptr_t>(routine);
}

}  // namespace

// Any other name gives 0.
std::uintptr_t RecordingSkinEngine::GetExport(const std::string& name) const
{
    if (name == "SkinH_AttachRes") return AddressOf((void*)&AttachRes);
    if (name == "SkinH_SetMenuAlpha") return AddressOf((void*)&SetMenuAlpha);
    if (name == "SkinH_SetWindowAlpha") return AddressOf((void*)&SetWindowAlpha);
    return 0;
}

std::vector<std::string> RecordingSkinEngine::Calls()
{
    std::lock_guard lock(Log().mutex);
    return Log().calls;
}

void RecordingSkinEngine::Clear()
{
    std::lock_guard lock(Log().mutex);
    Log().calls.clear();
}

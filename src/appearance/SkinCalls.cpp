/*
 * Thin calls into the skin engine held by the global SkinEngine. Each call looks up its export by
 * name on every use and goes through CallByAddress, which calls nothing when the address is 0.
 * AttachSkin passes the built-in skin with an empty password, so the engine receives a null
 * password pointer. Window alpha is set either through the engine or directly through the
 * platform's layered-window helper.
 */
#include "appearance/SkinCalls.h"

#include "app/GlobalState.h"
#include "platform/files/ProgramData.h"
#include "platform/gui/Form.h"
#include "platform/gui/services/WindowAlpha.h"
#include "skin/SkinExports.h"

namespace {

// The skin that the program carries in its own data (data/skin), in the engine's format.
const std::string& BuiltInSkin()
{
    // Loaded from the program's data on the first call and kept for the life of the program, so
    // later attaches reuse it.
    static const std::string data = platform::ProgramData("BUILTINSKIN");
    return data;
}

// Looked up anew at every call: nothing about the engine is cached.
std::uintptr_t EngineExport(const char* name)
{
    return Globals().SkinEngine->GetExport(name);
}

}  // namespace

const void* AddressOfBytes(std::string_view data)
{
    // An empty view yields null rather than its data pointer, so the engine receives null for
    // missing data.
    return data.empty() ? nullptr : data.data();
}

const char* AddressOfText(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

void AttachSkinData(std::string_view data, const std::string& password, int hue, int saturation,
                    int brightness)
{
    // The engine takes the length as an int, so the size is narrowed here.
    CallByAddress<SkinAttachResRoutine>(EngineExport("SkinH_AttachRes"), AddressOfBytes(data),
                                        (int)data.size(), AddressOfText(password), hue,
                                        saturation, brightness);
}

void AttachSkin(int hue, int saturation, int brightness)
{
    AttachSkinData(BuiltInSkin(), "", hue, saturation, brightness);
}

void SetSkinMenuAlpha(int alpha)
{
    CallByAddress<SkinSetMenuAlphaRoutine>(EngineExport("SkinH_SetMenuAlpha"), alpha);
}

void SetSkinWindowAlpha(const gui::Form& window, int alpha)
{
    CallByAddress<SkinSetWindowAlphaRoutine>(EngineExport("SkinH_SetWindowAlpha"),
                                             window.Handle(), alpha);
}

void ApplyWindowAlpha(const gui::Form& window)
{
    // The current alpha is read at call time, so a change made earlier applies to windows opened
    // afterwards.
    SetSkinWindowAlpha(window, Globals().CurrentAlpha);
}

void SetLayeredAlpha(const gui::Form& window, int alpha, std::uint32_t colourKey,
                     bool clickThrough)
{
    platform::SetWindowAlpha(window.Handle(), alpha, colourKey, clickThrough);
}

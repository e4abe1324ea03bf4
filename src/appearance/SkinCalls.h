#pragma once

// The program's calls into its skin engine (the DLL that SkinEngine holds, see
// MemoryDllLoader.h), and the layered-window alpha of its fades. Each engine call looks its
// export up anew and is skipped when the engine is not mapped or lacks the export: the windows
// then keep their unskinned look and the program goes on.

#include <cstdint>
#include <string>
#include <string_view>

namespace gui {
class Form;
}

// Attaches the built-in skin to every window of the program, shifted by a hue of -180 to 180
// degrees, a saturation and a brightness of 0 to 100 each (0, 0, 0 is the default tone).
// Attaching again recolours every open window at once.
void AttachSkin(int hue, int saturation, int brightness);

// The same with other skin data and its password text (empty for none).
void AttachSkinData(std::string_view data, const std::string& password, int hue, int saturation,
                    int brightness);

// The alpha (0 clear to 255 opaque) of the pop-up menus shown from now on.
void SetSkinMenuAlpha(int alpha);

// The alpha of one window, through the skin engine.
void SetSkinWindowAlpha(const gui::Form& window, int alpha);

// Gives a window opened now the program's current window alpha (Globals().CurrentAlpha): each
// window listed as taking it calls this from its created handler.
void ApplyWindowAlpha(const gui::Form& window);

// Makes the window layered with the alpha (its low byte): without click-through the extended
// style becomes WS_EX_LAYERED alone; with it, WS_EX_LAYERED and WS_EX_TRANSPARENT join the old
// extended style. A colour key of 0 applies the alpha only; another one applies the key alone
// when the alpha's low byte is 0, else both. The fades of the main window step through this.
void SetLayeredAlpha(const gui::Form& window, int alpha, std::uint32_t colourKey = 0,
                     bool clickThrough = false);

// The address of the first byte of a block, or of the first character of a text; null for an
// empty one.
const void* AddressOfBytes(std::string_view data);
const char* AddressOfText(const std::string& text);

// Calls the routine at an engine export's address through a pointer of its own signature
// (Routine, one of skin/SkinExports.h); an address of 0 calls nothing.
template <class Routine, class... Arguments>
void CallByAddress(std::uintptr_t address, Arguments... arguments)
{
    if (address != 0)
        reinterpret_cast<Routine>(address)(arguments...);
}

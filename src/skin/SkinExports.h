#pragma once

// The skin engine's exports as the program calls them: the standard Windows calling convention
// of the build's target (in i686 arguments on the stack, which the routine pops; x86_64 has one
// convention, and the attribute changes nothing there), an integer result that the program does
// not use. Shared by the engine (src/skin) and the program's skin calls, so that both sides are
// compiled against one signature of each.

#define SKIN_ENGINE_CALL __attribute__((stdcall))

// Attaches a skin to every window of the process: the skin data (its address and length in
// bytes), a password text (null for none), a hue shift of -180 to 180 degrees, a saturation and
// a brightness of 0 to 100. Attaching again recolours every open window.
using SkinAttachResRoutine = int(SKIN_ENGINE_CALL*)(const void* data, int length,
                                                     const char* password, int hue,
                                                     int saturation, int brightness);
// The alpha (0 clear to 255 opaque) of the pop-up menus shown from now on.
using SkinSetMenuAlphaRoutine = int(SKIN_ENGINE_CALL*)(int alpha);
// The alpha of one top-level window.
using SkinSetWindowAlphaRoutine = int(SKIN_ENGINE_CALL*)(void* window, int alpha);

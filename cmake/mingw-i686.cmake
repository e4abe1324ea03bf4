# Cross toolchain: 32-bit Windows programs (PE32), for 32-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUILLANE_TOOL_PREFIX i686-w64-mingw32)
set(QUILLANE_TARGET x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Cross toolchain: 64-bit Windows programs (PE32+), the main build.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILLANE_TOOL_PREFIX x86_64-w64-mingw32)
set(QUILLANE_TARGET x64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

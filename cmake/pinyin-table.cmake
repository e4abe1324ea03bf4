# The table of pinyin initials (platform/text/PinyinTable.h) is generated into the build tree
# from Debian's unicode-data package at build time and compiled into quillane_core.
find_program(QUILLANE_PYTHON3 NAMES python3 HINTS /usr/bin REQUIRED)
set(QUILLANE_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2 CACHE FILEPATH
    "Unihan readings (Debian package unicode-data)")
if(NOT EXISTS ${QUILLANE_UNIHAN_READINGS})
    message(FATAL_ERROR "${QUILLANE_UNIHAN_READINGS} is missing: install Debian's unicode-data")
endif()

set(PINYIN_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/PinyinTable.cpp)
add_custom_command(
    OUTPUT ${PINYIN_TABLE_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${QUILLANE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/pinyin_table.py
            ${QUILLANE_UNIHAN_READINGS} ${PINYIN_TABLE_SOURCE}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/pinyin_table.py ${QUILLANE_UNIHAN_READINGS}
    COMMENT "Generating the pinyin table of GB2312"
    VERBATIM)
target_sources(quillane_core PRIVATE ${PINYIN_TABLE_SOURCE})

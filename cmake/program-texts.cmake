# Texts the program reads from its own folder, kept as UTF-8 in data/ and placed beside the
# program in GBK, the program's code page.
set(QUILLANE_LICENSE ${QUILLANE_BIN_DIR}/license.txt)
add_custom_command(
    OUTPUT ${QUILLANE_LICENSE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLANE_BIN_DIR}
    COMMAND iconv -f UTF-8 -t GBK ${CMAKE_SOURCE_DIR}/data/license.txt -o ${QUILLANE_LICENSE}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/license.txt
    COMMENT "Placing the agreement text license.txt beside the program"
    VERBATIM)
add_custom_target(program_texts ALL DEPENDS ${QUILLANE_LICENSE})

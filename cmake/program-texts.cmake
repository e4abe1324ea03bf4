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
# The change log of this version, shown by the quick guide (and read in Notepad by whoever
# unpacks the program): GBK with Windows line ends.
set(QUILLANE_CHANGE_LOG ${QUILLANE_BIN_DIR}/Update.txt)
add_custom_command(
    OUTPUT ${QUILLANE_CHANGE_LOG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLANE_BIN_DIR}
    COMMAND ${QUILLANE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/windows-text.py
            ${CMAKE_SOURCE_DIR}/data/Update.txt ${QUILLANE_CHANGE_LOG}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/Update.txt ${CMAKE_SOURCE_DIR}/tools/windows-text.py
    COMMENT "Placing the change log Update.txt beside the program"
    VERBATIM)
add_custom_target(program_texts ALL DEPENDS ${QUILLANE_LICENSE} ${QUILLANE_CHANGE_LOG})

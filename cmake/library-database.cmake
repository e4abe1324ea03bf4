# The delivered Library.mdb, built natively by tools/make-library-database.py (Debian's
# python3 and its sqlite3 module) from the schema and rows in data/, and put beside the
# program in QUILLANE_BIN_DIR.
find_program(QUILLANE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(QUILLANE_PYTHON3 python3)
if(NOT QUILLANE_PYTHON3)
    message(FATAL_ERROR "python3 not found: run tools/setup.sh")
endif()

set(QUILLANE_LIBRARY_DATABASE ${QUILLANE_BIN_DIR}/Library.mdb)
file(GLOB LIBRARY_DATABASE_ROWS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/builtin-rows/*.tsv)
add_custom_command(
    OUTPUT ${QUILLANE_LIBRARY_DATABASE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLANE_BIN_DIR}
    COMMAND ${QUILLANE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/make-library-database.py
            --data ${CMAKE_SOURCE_DIR}/data
            --password-header ${CMAKE_SOURCE_DIR}/src/platform/database/DatabasePassword.h
            --output ${QUILLANE_LIBRARY_DATABASE}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-library-database.py
            ${CMAKE_SOURCE_DIR}/data/schema.sql ${LIBRARY_DATABASE_ROWS}
            ${CMAKE_SOURCE_DIR}/src/platform/database/DatabasePassword.h
    COMMENT "Building the delivered Library.mdb"
    VERBATIM)
add_custom_target(library_database ALL DEPENDS ${QUILLANE_LIBRARY_DATABASE})

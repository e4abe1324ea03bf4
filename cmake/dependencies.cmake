# The cross-built dependency libraries, as imported targets.
if(NOT QUILLANE_DEPS)
    message(FATAL_ERROR "QUILLANE_DEPS is not set: run tools/setup.sh and configure through tools/build.sh")
endif()

function(quillane_import name lib)
    if(NOT EXISTS ${QUILLANE_DEPS}/lib/${lib})
        message(FATAL_ERROR "missing ${QUILLANE_DEPS}/lib/${lib}: run tools/setup.sh")
    endif()
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${QUILLANE_DEPS}/lib/${lib}
        INTERFACE_INCLUDE_DIRECTORIES ${QUILLANE_DEPS}/include)
    if(ARGN)
        set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
    endif()
endfunction()

set(MINGW_ZLIB /usr/${QUILLANE_TOOL_PREFIX}/lib/libz.a)
quillane_import(dep::sqlite3 libsqlite3.a)
quillane_import(dep::png libpng16.a ${MINGW_ZLIB})
quillane_import(dep::jpeg libjpeg.a)
quillane_import(dep::minizip libminizip.a ${MINGW_ZLIB})
quillane_import(dep::xlsxwriter libxlsxwriter.a dep::minizip ${MINGW_ZLIB})
target_include_directories(dep::minizip INTERFACE ${QUILLANE_DEPS}/include/minizip)

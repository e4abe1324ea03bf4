# The names that the linker gives routines of the standard Win32 calling convention: the i686
# build decorates them (a leading underscore, "@" and the bytes of their arguments), x86_64 has
# one calling convention and decorates nothing. A name written for the other target is a symbol
# that does not exist: for an entry routine the linker only warns and makes a DLL without one,
# so every DLL with an entry of its own links with warnings as errors.

# The name of a routine as a module definition (.def) file's export line names it.
function(quillane_export_symbol out name argument_bytes)
    if(QUILLANE_TARGET STREQUAL "x86")
        set(${out} "${name}@${argument_bytes}" PARENT_SCOPE)
    else()
        set(${out} "${name}" PARENT_SCOPE)
    endif()
endfunction()

# The symbol of an entry routine, as -Wl,-e wants it: on i686 with the C names' underscore too.
function(quillane_entry_symbol out name argument_bytes)
    quillane_export_symbol(symbol ${name} ${argument_bytes})
    if(QUILLANE_TARGET STREQUAL "x86")
        set(symbol "_${symbol}")
    endif()
    set(${out} "${symbol}" PARENT_SCOPE)
endfunction()

# A DLL without a C run time (nothing may run before its entry routine: the skin engine and the
# loader's test images are mapped by the program's own loader): no exceptions, run-time type
# data, stack guard or loops turned into library calls, and its own entry routine, by its
# target's symbol; any linker warning (an entry symbol that does not exist among them) fails the
# build. The x86_64 build keeps its unwind tables (.pdata), which the loader registers, so that
# an exception or a debugger can walk through its frames; the i686 build has no use for them.
function(quillane_freestanding_dll target entry argument_bytes)
    target_compile_options(${target} PRIVATE -O2 -fno-exceptions -fno-rtti -fno-stack-protector
        -fno-tree-loop-distribute-patterns)
    if(QUILLANE_TARGET STREQUAL "x86")
        target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables)
    else()
        target_compile_options(${target} PRIVATE -fasynchronous-unwind-tables)
    endif()
    quillane_entry_symbol(symbol ${entry} ${argument_bytes})
    target_link_options(${target} PRIVATE -nostdlib -nostartfiles -Wl,-e,${symbol}
        -Wl,--fatal-warnings)
endfunction()

# A module definition file whose export names are GBK (the program looks them up in GBK) and
# whose routine names carry the target's decoration: SOURCE, kept in UTF-8, names each routine
# as @NAME_BYTES@ (for example @CheckForUpdateEntry_8@); OUTPUT is the file to link with.
function(quillane_gbk_def_file source output)
    file(READ ${source} text)
    string(REGEX MATCHALL "@[A-Za-z_][A-Za-z0-9_]*_[0-9]+@" placeholders "${text}")
    foreach(placeholder IN LISTS placeholders)
        string(REGEX REPLACE "^@(.*)_([0-9]+)@$" "\\1" name "${placeholder}")
        string(REGEX REPLACE "^@(.*)_([0-9]+)@$" "\\2" bytes "${placeholder}")
        quillane_export_symbol(symbol ${name} ${bytes})
        string(REPLACE "${placeholder}" "${symbol}" text "${text}")
    endforeach()
    get_filename_component(name ${output} NAME)
    set(utf8 ${CMAKE_CURRENT_BINARY_DIR}/${name}.utf8)
    file(WRITE ${utf8} "${text}")
    add_custom_command(
        OUTPUT ${output}
        COMMAND iconv -f UTF-8 -t GBK ${utf8} -o ${output}
        DEPENDS ${utf8}
        COMMENT "Writing ${name}'s export names in GBK"
        VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

# The Windows package, Quillane-<version>-<target>.zip (x64 or x86): the folder a Windows user
# unpacks anywhere and runs Quillane.exe from. It holds the stripped Quillane.exe and Update.dll
# of the build's target, the delivered Library.mdb, the private font Font.ttf and the texts
# license.txt and Update.txt. It is made in QUILLANE_PACKAGE_DIR (the build folder unless given:
# tools/build.sh puts both targets' packages into build/).
set(QUILLANE_PACKAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the Windows package is made")
set(QUILLANE_PACKAGE ${QUILLANE_PACKAGE_DIR}/Quillane-${PROJECT_VERSION}-${QUILLANE_TARGET}.zip)
set(QUILLANE_PACKAGE_FILES
    $<TARGET_FILE:Quillane> $<TARGET_FILE:Update> ${QUILLANE_LIBRARY_DATABASE}
    ${QUILLANE_PRIVATE_FONT} ${QUILLANE_LICENSE} ${QUILLANE_CHANGE_LOG})
add_custom_command(
    OUTPUT ${QUILLANE_PACKAGE}
    COMMAND ${QUILLANE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/make-package.py
            --strip ${CMAKE_STRIP} --output ${QUILLANE_PACKAGE} ${QUILLANE_PACKAGE_FILES}
    DEPENDS ${QUILLANE_PACKAGE_FILES} ${CMAKE_SOURCE_DIR}/tools/make-package.py
    COMMENT "Packing ${QUILLANE_PACKAGE}"
    VERBATIM)
add_custom_target(windows_package ALL DEPENDS ${QUILLANE_PACKAGE})
add_dependencies(windows_package Quillane Update library_database private_font program_texts)

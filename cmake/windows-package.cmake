# The Windows package, build/Quillane-<version>.zip: the folder a Windows user unpacks anywhere
# and runs Quillane.exe from. It holds the stripped Quillane.exe and Update.dll, the delivered
# Library.mdb, the private font Font.ttf and the texts license.txt and Update.txt.
set(QUILLANE_PACKAGE ${CMAKE_BINARY_DIR}/Quillane-${PROJECT_VERSION}.zip)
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

# The circulation window's private display font, Font.ttf beside the program: a copy of the
# Kai face "AR PL KaitiM GB" that Debian's fonts-arphic-gkai00mp installs (tools/setup.sh
# installs the package; the font is never committed).
set(QUILLANE_FONT_SOURCE /usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf)
if(NOT EXISTS ${QUILLANE_FONT_SOURCE})
    message(FATAL_ERROR "${QUILLANE_FONT_SOURCE} not found: run tools/setup.sh")
endif()
set(QUILLANE_PRIVATE_FONT ${QUILLANE_BIN_DIR}/Font.ttf)
add_custom_command(
    OUTPUT ${QUILLANE_PRIVATE_FONT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLANE_BIN_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUILLANE_FONT_SOURCE} ${QUILLANE_PRIVATE_FONT}
    DEPENDS ${QUILLANE_FONT_SOURCE}
    COMMENT "Placing the private font Font.ttf beside the program"
    VERBATIM)
add_custom_target(private_font ALL DEPENDS ${QUILLANE_PRIVATE_FONT})

# belmora_add_windows_resources(<target> <description>): on Windows, the program's icon (made
# from the PNG icons by scripts/make-icon.py) and its version information from the project's
# version; nothing elsewhere.
function(belmora_add_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(BELMORA_RC_NAME "${target}")
    set(BELMORA_RC_DESCRIPTION "${description}")
    set(BELMORA_RC_ICON "${PROJECT_SOURCE_DIR}/src/ui/resources/belmora.ico")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${BELMORA_RC_ICON}")
endfunction()

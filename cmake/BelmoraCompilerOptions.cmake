# Warnings and sanitizers for the project's own targets only (Qt and GoogleTest come as system headers).
add_library(belmora_options INTERFACE)
add_library(Belmora::options ALIAS belmora_options)

if(MSVC)
    target_compile_options(belmora_options INTERFACE /W4 /WX /utf-8 /permissive-)
else()
    target_compile_options(belmora_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
endif()

if(WIN32)
    # windows.h without its min and max macros, which would break std::min and numeric_limits.
    target_compile_definitions(belmora_options INTERFACE NOMINMAX)
endif()

if(BELMORA_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "BELMORA_SANITIZE needs GCC or Clang")
    endif()
    target_compile_options(belmora_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(belmora_options INTERFACE -fsanitize=address,undefined)
endif()

# belmora_place_shipped_history(<target>): after each build, put the shipped history beside the
# target's executable unless a history file is already there (a newer copy must never be replaced).
function(belmora_place_shipped_history target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND}
            -DSOURCE=${BELMORA_SHIPPED_HISTORY}
            -DDESTINATION=$<TARGET_FILE_DIR:${target}>/OVL6DB.OVD
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyIfMissing.cmake
        VERBATIM)
endfunction()

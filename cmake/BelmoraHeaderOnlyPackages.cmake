# CLI11::CLI11 and nlohmann_json::nlohmann_json, both header-only.
#
# A native build takes their CMake packages. A cross build finds no package in its own root, and
# the host's packages point at the host's whole include folder, whose system headers must never
# reach the cross compiler: it copies just the two libraries' header folders into the build and
# makes the same targets of the copies.

function(_belmora_host_headers target folder probe)
    if(TARGET ${target})
        return()
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" id)
    set(cache BELMORA_HOST_INCLUDE_${id})
    find_path(${cache} "${folder}/${probe}"
        HINTS /usr/include /usr/local/include
        DOC "The host's include folder that holds ${folder}/ (header-only, usable by the cross compiler)"
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${cache})
        message(FATAL_ERROR "${folder}/${probe} not found for ${target}; set ${cache} to the folder "
                            "that holds ${folder}/ (on Debian: libcli11-dev, nlohmann-json3-dev)")
    endif()
    set(copy "${PROJECT_BINARY_DIR}/host-headers/${id}")
    file(COPY "${${cache}}/${folder}" DESTINATION "${copy}")
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${copy}")
endfunction()

if(CMAKE_CROSSCOMPILING)
    find_package(CLI11 QUIET)
    find_package(nlohmann_json 3 QUIET)
    _belmora_host_headers(CLI11::CLI11 CLI CLI.hpp)
    _belmora_host_headers(nlohmann_json::nlohmann_json nlohmann json.hpp)
else()
    find_package(CLI11 REQUIRED)
    find_package(nlohmann_json 3 REQUIRED)
endif()

# What `cmake --install` puts where (component "system", the freedesktop layout), the portable
# layout (component "portable": everything in one folder, as the programs expect when they run
# from a folder of their own), and the two packages CPack makes of them: a .deb of the first and
# a .tar.gz of the second.
set(_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(_resources "${PROJECT_SOURCE_DIR}/src/ui/resources")

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME system)

install(TARGETS belmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BELMORA_SHIPPED_HISTORY} DESTINATION ${BELMORA_INSTALL_DATA_FOLDER})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/belmora)

if(TARGET belmora)
    install(TARGETS belmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${_packaging}/${BELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${_packaging}/${BELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN ITEMS 32 64 256)
        install(FILES ${_resources}/belmora-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${BELMORA_APP_ID}.png)
    endforeach()
    install(FILES ${_resources}/belmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${BELMORA_APP_ID}.svg)
endif()

# The companion's manual page, made from its own --help so that it never falls behind.
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip)
if(HELP2MAN_EXECUTABLE AND GZIP_EXECUTABLE AND NOT CMAKE_CROSSCOMPILING)
    set(_man "${CMAKE_CURRENT_BINARY_DIR}/man/belmora-cli.1")
    add_custom_command(OUTPUT ${_man}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${HELP2MAN_EXECUTABLE} --no-info --locale=C.UTF-8 --version-string=${PROJECT_VERSION}
            "--name=suggest Loto 6 number combinations from the draw history"
            --include=${_packaging}/belmora-cli.h2m
            --output=${_man} $<TARGET_FILE:belmora-cli>
        COMMAND ${GZIP_EXECUTABLE} -n -9 -f ${_man}
        DEPENDS belmora-cli ${_packaging}/belmora-cli.h2m
        COMMENT "Writing the belmora-cli manual page"
        VERBATIM)
    add_custom_target(belmora_man ALL DEPENDS ${_man}.gz)
    install(FILES ${_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "help2man or gzip not found, or a cross build: the belmora-cli manual page is not made")
endif()

# The portable layout: only for the .tar.gz, never part of a plain install.
set(_portable COMPONENT portable EXCLUDE_FROM_ALL)
install(TARGETS belmora-cli RUNTIME DESTINATION . ${_portable})
if(TARGET belmora)
    install(TARGETS belmora RUNTIME DESTINATION . ${_portable})
endif()
install(FILES ${BELMORA_SHIPPED_HISTORY} ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/README.md DESTINATION . ${_portable})

set(CPACK_PACKAGE_NAME belmora)
set(CPACK_PACKAGE_VENDOR "The ベルモラ developers")
set(CPACK_PACKAGE_CONTACT "The ベルモラ developers <belmora@orvanel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Loto 6 number combination suggester")
set(CPACK_PACKAGE_DESCRIPTION
    "Suggests fifteen combinations of six numbers for the Japanese lottery Loto 6, by whim or \
from the numbers most often drawn together in the history of past draws, looks up past draws \
and prints the results (Japanese user interface). Comes with the command-line companion \
belmora-cli.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.orvanel.example/")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
if(WIN32)
    set(CPACK_GENERATOR ZIP) # the portable layout, as Windows users unpack it
else()
    set(CPACK_GENERATOR DEB TGZ)
endif()
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so dpkg-shlibdeps cannot see them: the platform plugin that opens a window, the
# Japanese texts of Qt's own buttons, and the font the windows are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")

# Each generator packs its own component: see BelmoraCPackOptions.cmake.in.
configure_file(${PROJECT_SOURCE_DIR}/cmake/BelmoraCPackOptions.cmake.in
    ${PROJECT_BINARY_DIR}/BelmoraCPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/BelmoraCPackOptions.cmake)

include(CPack)

# The freedesktop layout of an installation, and the one id its desktop entry, icons and metadata
# share. The programs learn where the shipped history lies, also as seen from their bin folder,
# so that a relocated tree and a package (installed under another prefix) find it.
include(GNUInstallDirs)

set(BELMORA_APP_ID "example.orvanel.belmora")
set(BELMORA_INSTALL_DATA_FOLDER "${CMAKE_INSTALL_DATADIR}/belmora")
set(BELMORA_INSTALL_FULL_DATA_FOLDER "${CMAKE_INSTALL_FULL_DATADIR}/belmora")
file(RELATIVE_PATH BELMORA_DATA_RELATIVE_TO_BIN
    "${CMAKE_INSTALL_FULL_BINDIR}" "${BELMORA_INSTALL_FULL_DATA_FOLDER}")

# Installation on a Linux desktop: the game, its data folder, and what a desktop
# needs to list and launch it (desktop entry, software-centre metadata, icons).
# Included from the top-level CMakeLists after every target is declared.

include(GNUInstallDirs)

set(TR_APP_ID "io.timberlinerush.TimberlineRush")
# tools/ paints the icons here at build time (target tr_icons).
set(TR_ICON_BUILD_DIR "${CMAKE_BINARY_DIR}/icons")

if(TARGET timberline-rush)
  install(TARGETS timberline-rush RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The game reads data/ from ${datadir}/timberline-rush; the desktop files are
# installed where desktops look for them instead.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/timberline-rush
  PATTERN "desktop" EXCLUDE)

install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/${TR_APP_ID}.desktop"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/${TR_APP_ID}.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(EXISTS "${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt")
  install(DIRECTORY "${TR_ICON_BUILD_DIR}/hicolor"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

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
  PATTERN "desktop" EXCLUDE
  PATTERN "README.md" EXCLUDE)

install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/${TR_APP_ID}.desktop"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/${TR_APP_ID}.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(EXISTS "${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt")
  install(DIRECTORY "${TR_ICON_BUILD_DIR}/hicolor"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The manual page, written by the game itself from its command line (so --help and the
# page cannot drift), compressed as Debian's manual pages are.
if(TARGET timberline-rush)
  set(TR_MAN_PAGE "${CMAKE_BINARY_DIR}/man/timberline-rush.6")
  find_program(TR_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT "${TR_MAN_PAGE}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND timberline-rush --man-page "${TR_MAN_PAGE}"
    COMMAND ${TR_GZIP} -9nf "${TR_MAN_PAGE}"
    DEPENDS timberline-rush
    COMMENT "Writing the manual page"
    VERBATIM)
  add_custom_target(tr_man_page ALL DEPENDS "${TR_MAN_PAGE}.gz")
  install(FILES "${TR_MAN_PAGE}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The licence and the history of releases, where Debian looks for them.
install(FILES "${CMAKE_SOURCE_DIR}/data/desktop/copyright"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/timberline-rush)
set(TR_CHANGELOG "${CMAKE_BINARY_DIR}/doc/changelog.gz")
add_custom_command(OUTPUT "${TR_CHANGELOG}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/doc"
  COMMAND sh -c "${TR_GZIP} -9nc \"$0\" > \"$1\"" "${CMAKE_SOURCE_DIR}/data/desktop/changelog" "${TR_CHANGELOG}"
  DEPENDS "${CMAKE_SOURCE_DIR}/data/desktop/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tr_changelog ALL DEPENDS "${TR_CHANGELOG}")
install(FILES "${TR_CHANGELOG}" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/timberline-rush)

include(cmake/package.cmake)

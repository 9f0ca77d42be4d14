# The Debian package (scripts/package): CPack's DEB generator over the install rules
# above. Its library dependencies come from the binary (dpkg-shlibdeps); the fonts are
# named, as no binary links them. Configure with the "package" presets, which install
# the game to /usr/games and its data to /usr/share/timberline-rush.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timberline-rush)
set(CPACK_PACKAGE_VERSION "${TR_VERSION_TEXT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # timberline-rush_VERSION_ARCH.deb
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle tap-to-chop game with axes, boosts and a tower")
set(CPACK_PACKAGE_DESCRIPTION
  "A lumberjack chops a tree: taps and automatic swings earn wood and level the\n"
  "tree up. Wood and the rare currency Sam buy upgrades, 166 axes and three\n"
  "boosts. Worlds, a dungeon, a tower of 1,000 stages, mini-games and daily\n"
  "rewards surround the loop, in twelve languages. Progress is kept in an\n"
  "encrypted save in the player's data folder.\n"
  "\n"
  "The shop and the videos are stand-ins that say so: nothing is ever charged\n"
  "and nothing is sent over the network.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The person building the package is its maintainer (Debian's usual variables).
if(DEFINED ENV{DEBEMAIL})
  if(DEFINED ENV{DEBFULLNAME})
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBEMAIL}")
  endif()
else()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Timberline Rush developers <packages@timberline-rush.invalid>")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
include(CPack)

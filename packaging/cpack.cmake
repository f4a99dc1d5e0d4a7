# The Debian package: cpack -G DEB in the build folder (scripts/package).
# dpkg-shlibdeps finds the libraries the programs need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvantis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvantis developers")
set(CPACK_PACKAGE_CONTACT "The Orvantis developers <developers@orvantis.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based strategy board game of territories and armies")
# CPack indents every line and turns the empty one into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Up to eight players, humans at the keyboard or computer players with a
personality, a strategy and an intelligence of their own, share a map of
up to 200 territories in up to 50 continents. Territories are dealt,
armies placed, neighbours attacked and armies moved, round after round,
until one player or one team owns the whole map.

The package holds the game with its manual, the simulator orvantis-sim and
the map maker orvantis-mapmaker.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvantis.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the game's texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

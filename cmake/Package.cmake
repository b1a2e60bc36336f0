# The Debian package, by CPack (make package): what `cmake --install` lays out (cmake/Install.cmake)
# under /usr. Its dependencies are the libraries the program and the demo feed's module link,
# found by dpkg-shlibdeps, and, named here, what the program opens while it runs and so no link
# shows: libcurl (downloads, platform/http/CurlLibrary), SDL2_mixer (sound, platform/sdl/
# MixerLibrary) and the font it draws its texts in (platform/sdl/SdlFontSet).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinct)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tinct developers <developers@tinct.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-layering puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Each level of Tinct shows a round shape painted in layers: a bottom colour\n"
    "and up to three more laid over it, each cut by a mask. The player rebuilds\n"
    "it on a shape of their own: pick a colour, pick zero or more masks, and dip,\n"
    "which lays one more layer. Levels get more masks as they go up, and\n"
    "diamonds buy a skip. Progress is kept in the player's own data folder.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-mixer-2.0-0, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
include(CPack)

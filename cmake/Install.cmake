# Where `cmake --install` puts the game, under any prefix:
#   bin/tinct                        the program (games/tinct in the Debian package)
#   share/tinct/scenes, assets       the scene files, the pictures and sounds (the sample feed too)
#   lib/tinct/libtinct_demo_feed.so  the demo feed's server, loaded for --demo-feed
# and what a desktop wants of an installed game: its menu entry, icons, AppStream metadata and man
# page. The program finds its data and module from its own folder (base/ProgramFolder) by the
# same relative paths, given to it here, so a prefix moved as a whole still works. A build tree
# needs none of this: the program there has its module beside it and reads the source tree.

# Debian keeps games' programs in /usr/games: the package preset sets games here.
set(TINCT_INSTALL_BIN bin CACHE STRING "Where the program goes, under the install prefix")
set(TINCT_INSTALL_DATA share/tinct)
set(TINCT_INSTALL_MODULES lib/tinct)
file(RELATIVE_PATH data_from_program /prefix/${TINCT_INSTALL_BIN} /prefix/${TINCT_INSTALL_DATA})
file(RELATIVE_PATH modules_from_program /prefix/${TINCT_INSTALL_BIN} /prefix/${TINCT_INSTALL_MODULES})
target_compile_definitions(tinct_base PRIVATE TINCT_DATA_FROM_PROGRAM="${data_from_program}"
                                              TINCT_MODULES_FROM_PROGRAM="${modules_from_program}")

install(TARGETS tinct RUNTIME DESTINATION ${TINCT_INSTALL_BIN})
install(TARGETS tinct_demo_feed LIBRARY DESTINATION ${TINCT_INSTALL_MODULES})
install(DIRECTORY scenes assets DESTINATION ${TINCT_INSTALL_DATA})

# The menu entry, its icon at every size make_assets draws, and the metadata software centres
# read, all under the game's reverse-DNS id.
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${TINCT_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${TINCT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${packaging}/icons/ DESTINATION share/icons)

# The man page, made from the README's option table (cmake/ManPage.cmake; tests/install checks
# that the table and the program's --help name the same options), and the changelog, both as
# Debian keeps them: compressed, without a time stamp.
set(man_page ${CMAKE_BINARY_DIR}/packaging/tinct.6)
add_custom_command(OUTPUT ${man_page} ${man_page}.gz
                   COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DOUT=${man_page}
                           -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                   COMMAND gzip -9nf -k ${man_page}
                   DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                   COMMENT "Man page tinct.6 from the README's option table")
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/changelog ${changelog}
                   COMMAND gzip -9nf ${changelog}
                   DEPENDS ${packaging}/changelog)
add_custom_target(tinct_documents ALL DEPENDS ${man_page}.gz ${changelog}.gz)
install(FILES ${man_page}.gz DESTINATION share/man/man6)
install(FILES ${packaging}/copyright ${changelog}.gz DESTINATION share/doc/tinct)
# The lintian warnings the package keeps, each with its reason.
install(FILES ${packaging}/lintian-overrides DESTINATION share/lintian/overrides RENAME tinct)

# The installed game, laid out as a desktop game under the prefix:
#   bin/mealtide                                    finds its files at ../share/mealtide (engine/AssetPaths)
#   share/mealtide/levels, share/mealtide/fonts
#   share/applications, share/metainfo, share/icons/hicolor/<n>x<n>/apps, share/man/man6
# `make install` / `make uninstall` / `make package` drive it.
set(MEALTIDE_APP_ID org.mealtide.Mealtide)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS mealtide RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/levels DESTINATION share/mealtide FILES_MATCHING PATTERN "ChessData_*.json" PATTERN "ChessData_*.taps")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/fonts DESTINATION share/mealtide)
install(FILES ${packaging}/${MEALTIDE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${MEALTIDE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${packaging}/icons/hicolor DESTINATION share/icons)
install(FILES ${packaging}/mealtide.6 DESTINATION share/man/man6)
install(FILES ${packaging}/copyright DESTINATION share/doc/mealtide)

# A Debian package of the same tree under /usr. Its dependencies are the shared libraries the binary
# links (found by dpkg-shlibdeps), the GL and EGL libraries that SDL and epoxy open at run time, and
# the icon theme whose folders the icons go into.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mealtide)
set(CPACK_PACKAGE_VENDOR "Mealtide developers")
set(CPACK_PACKAGE_CONTACT "Mealtide developers <maintainers@mealtide.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tap puzzle game of hungry customers and a food shelf")
set(CPACK_PACKAGE_DESCRIPTION "Tap customers on a board of cells: one with a clear way off the board and a free\n\
waiting spot walks out, fetches three food items of its colour from the shelf and\n\
goes home. Clear every customer to win the level. 60 levels, played with the mouse\n\
or a touch screen in a portrait window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, hicolor-icon-theme")
include(CPack)

# make install / make package: the binary, its resources under share/nighttrail,
# a desktop entry, an icon and the licences. The installed binary finds its
# resources at ../share/nighttrail from its own folder, so the tree can be
# installed under any prefix (or DESTDIR) and still run.
include(GNUInstallDirs)
set(NT_INSTALL_RESOURCES ${CMAKE_INSTALL_DATADIR}/nighttrail)
install(TARGETS nighttrail RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${NT_INSTALL_RESOURCES}/data
        FILES_MATCHING PATTERN "*.json")
# The app icon belongs to the desktop, not to the app's own pictures.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/images/ DESTINATION ${NT_INSTALL_RESOURCES}/images
        FILES_MATCHING PATTERN "*.png" PATTERN "appIcon.png" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/nighttrail.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/images/appIcon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME nighttrail.png)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/ASSETS.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The font travels with its licence: both come from Debian's fonts-dancingscript.
set(NT_FONT_LICENCE /usr/share/doc/fonts-dancingscript/copyright)
if(EXISTS ${NT_FONT_SOURCE})
  install(FILES ${NT_FONT_SOURCE} DESTINATION ${NT_INSTALL_RESOURCES}/fonts)
  install(FILES ${NT_FONT_LICENCE} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME font-copyright)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nighttrail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Nighttrail developers <dev@nighttrail.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion app for a hidden-movement board game")
set(CPACK_PACKAGE_DESCRIPTION
    "Nighttrail lies beside the board and holds the whole game: Jack's hidden moves over four nights, the \
detectives' hunt, undo within the night, a save after every action so a game can be resumed, and a replay \
of the last finished game.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The exact library versions come from dpkg-shlibdeps where it is installed
# (dpkg-dev); otherwise the packages the binary links against.
find_program(NT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libpng16-16, zlib1g, libstdc++6, libgcc-s1, libc6")
endif()
include(CPack)

# make install / make package: the binary, its resources under share/nighttrail,
# a desktop entry, an icon and the licences. The installed binary finds its
# resources at ../share/nighttrail from its own folder.
include(GNUInstallDirs)
install(TARGETS nighttrail RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nighttrail/data
        FILES_MATCHING PATTERN "*.json")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/images/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nighttrail/images
        FILES_MATCHING PATTERN "*.png" PATTERN "appIcon.png" EXCLUDE)
if(EXISTS ${NT_FONT_SOURCE})
  install(FILES ${NT_FONT_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/nighttrail/fonts)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/nighttrail.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/images/appIcon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME nighttrail.png)
install(FILES ${CMAKE_SOURCE_DIR}/ASSETS.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES /usr/share/doc/fonts-dancingscript/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME font-copyright OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nighttrail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Nighttrail developers <dev@nighttrail.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion app for a hidden-movement board game")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libstdc++6")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# `cmake --install` lays the game out the way a desktop expects: the programs in bin/, the
# resources beside them in share/unveil/ (with the checker's lists, so `unveil-content check`
# of the installed folder finds them where it looks), and the desktop entry, icon and AppStream
# metadata where menus and software centres read them. `scripts/package` turns it into a .deb.
set(UNVEIL_APP_ID "org.unveil.Unveil")

install(TARGETS unveil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(tool unveil-content unveil-events)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY resources/ DESTINATION ${UNVEIL_INSTALL_RESOURCES_DIR})
cmake_path(GET UNVEIL_INSTALL_RESOURCES_DIR PARENT_PATH UNVEIL_INSTALL_DATA_ROOT)
install(FILES tools/content/required_resources.txt DESTINATION ${UNVEIL_INSTALL_DATA_ROOT}/tools/content)
install(FILES tools/roster/champions.toml DESTINATION ${UNVEIL_INSTALL_DATA_ROOT}/tools/roster)

# The release date follows SOURCE_DATE_EPOCH when set, so the same sources give the same files.
string(TIMESTAMP UNVEIL_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(packaging/unveil.desktop.in ${CMAKE_BINARY_DIR}/packaging/${UNVEIL_APP_ID}.desktop @ONLY)
configure_file(packaging/unveil.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${UNVEIL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${UNVEIL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${UNVEIL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/unveil-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${UNVEIL_APP_ID}.png)
install(FILES packaging/unveil-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        RENAME ${UNVEIL_APP_ID}.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME unveil)
set(CPACK_PACKAGE_VENDOR "Unveil")
set(CPACK_PACKAGE_CONTACT "Unveil <unveil@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture quiz: name the legend behind the four skills")
set(CPACK_PACKAGE_DESCRIPTION "Each level shows a picture of a champion's four skills under covers; open covers with keys for hints and type the name, in any of ten languages.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with the packaged fonts (Latin and Greek; Hangul, kana and CJK); libcurl is opened
# at the first web request, so the shared-library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)

# `cmake --install` lays the game out the way Debian and the desktops expect: the game and its
# content tools in games/, the resources in share/unveil/ (with the checker's lists, so
# `unveil-content check` of the installed folder finds them where it looks), the manual pages,
# the copyright and changelog in share/doc/unveil, and the desktop entry, icon and AppStream
# metadata where menus and software centres read them. `scripts/package` turns it into a .deb.
set(UNVEIL_APP_ID "org.unveil.Unveil")
# The content tools belong to the game and go with it (a games package keeps nothing in bin/).
foreach(program unveil unveil-content unveil-events)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${UNVEIL_INSTALL_GAMESDIR})
  endif()
endforeach()
# CPack strips the programs (CMAKE_INSTALL_DO_STRIP); the compilers' notes in .comment go too.
string(CONFIGURE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program unveil unveil-content unveil-events)
      set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@UNVEIL_INSTALL_GAMESDIR@/${program}")
      if(EXISTS "${file}")
        execute_process(COMMAND objcopy --remove-section=.comment "${file}" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()
]] strip_comments @ONLY)
install(CODE "${strip_comments}")

# The manual pages, made with the programs' --help text (cmake/Help.cmake).
get_property(man_pages GLOBAL PROPERTY UNVEIL_MAN_PAGES)
foreach(page ${man_pages})
  string(REGEX MATCH "([a-z0-9-]+)\\.([1-8])$" name ${page})
  if(TARGET ${CMAKE_MATCH_1})
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_2})
  endif()
endforeach()

# The package's papers: its copyright, and its changelog, whose newest entry must be the version
# being built (gzipped with no name or time in it, as Debian keeps it).
file(STRINGS packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^unveil \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is '${changelog_top}', not version "
                      "${PROJECT_VERSION}: add an entry for it")
endif()
set(UNVEIL_INSTALL_PACKAGE_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/unveil")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(unveil_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${UNVEIL_INSTALL_PACKAGE_DOCDIR})
install(FILES packaging/unveil.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME unveil)

install(DIRECTORY resources/ DESTINATION ${UNVEIL_INSTALL_RESOURCES_DIR})
cmake_path(GET UNVEIL_INSTALL_RESOURCES_DIR PARENT_PATH UNVEIL_INSTALL_DATA_ROOT)
install(FILES tools/content/required_resources.txt DESTINATION ${UNVEIL_INSTALL_DATA_ROOT}/tools/content)
install(FILES tools/roster/champions.toml DESTINATION ${UNVEIL_INSTALL_DATA_ROOT}/tools/roster)

# The release date (cmake/Help.cmake) follows SOURCE_DATE_EPOCH when set, so the same sources give
# the same files.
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
set(CPACK_PACKAGE_VENDOR "Unveil Studio")
set(CPACK_PACKAGE_CONTACT "Unveil Studio <packaging@unveil.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture quiz: name the legend behind the four skills")
# One line of the package's long description a line, each under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Unveil is a single-player picture quiz. Each level shows a picture of a"
  "champion's four skills, each under a cover; one cover opens free, the others"
  "open for keys and give more hints, then the player types the champion's name."
  "The champions are gods, heroes, monsters, legendary kings and wizards from"
  "tales all over the world, and names count in any of ten languages."
  ""
  "Quick streaks and boosters pay more; player icons are collected in groups,"
  "and profile banners and a timed deal for keys are sold for the points won."
  "The interface speaks English, Portuguese, German and Turkish, and answers"
  "can be typed with an input method for Korean, Japanese or Chinese."
  ""
  "The package also holds unveil-content, which checks the game's content, and"
  "unveil-events, which reads an event file as the game does.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with the packaged fonts (Latin and Greek; Hangul, kana and CJK); libcurl is opened
# at the first web request, so the shared-library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, libcurl4")
set(CPACK_STRIP_FILES ON)
# The three programs share most of their code, and xz's window sees it once: a third of the
# size gzip gives them (the pictures and sounds are compressed already either way).
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

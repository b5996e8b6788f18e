# The browser build (Emscripten): every library comes from the cache scripts/web fills with
# static builds of Debian's source packages; nothing is looked up on the system.
set(UNVEIL_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser builds of the libraries")
if(NOT UNVEIL_WEB_PREFIX OR NOT EXISTS "${UNVEIL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser builds of the libraries at '${UNVEIL_WEB_PREFIX}': build with scripts/web")
endif()

# The layers are linked whole (their component classes register themselves); CMake does not know
# how emcc says that.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# No threads on the page; C++ exceptions are caught as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(unveil_deps INTERFACE)
add_library(unveil::deps ALIAS unveil_deps)
# The standard library's missing C++20 pieces first (web/compat), then the libraries' headers.
target_include_directories(unveil_deps SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/web/compat"
                           "${UNVEIL_WEB_PREFIX}/include/SDL2" "${UNVEIL_WEB_PREFIX}/include")
target_compile_definitions(unveil_deps INTERFACE SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
# The compiler accepts C++20 coroutines; the library's names for them are still "experimental".
target_compile_options(unveil_deps INTERFACE -Wno-deprecated-experimental-coroutine)
set(web_lib "${UNVEIL_WEB_PREFIX}/lib")
target_link_libraries(unveil_deps INTERFACE
  "${web_lib}/libSDL2_ttf.a" "${web_lib}/libSDL2_image.a" "${web_lib}/libSDL2_mixer.a" "${web_lib}/libSDL2.a"
  "${web_lib}/libharfbuzz.a" "${web_lib}/libfreetype.a" "${web_lib}/libsqlite3.a"
  "${web_lib}/libicuuc.a" "${web_lib}/libicudata.a" "${web_lib}/libspdlog.a" "${web_lib}/libfmt.a")

# The page: the game and its files, the shell page and the files that make it an installable app.
# The files come in three packages, so that the first frame waits for as little as it can:
#   first   what the boot screen needs (scenes, terms, the question file, settings, the Latin and
#           Greek fonts, and a CJK font of just the characters the shipped texts use); the page
#           starts with it;
#   menus   the art, icons, banners and effects of the menus: fetched behind the boot screen,
#           which goes on to the first menu once they are in;
#   levels  the skill pictures, the music and the announcer of the levels, and the whole CJK font:
#           fetched behind the menus; a level's scene waits for them.
# A scene waits for its package's files (web/pre.js says which scene needs which package). The
# resources sit where an installed game keeps them (share/unveil/resources beside bin/), the fonts
# where the text engine looks first.
function(unveil_web_package site name)
  cmake_parse_arguments(PARSE_ARGV 2 pkg "" "" "FILES;EXCLUDE;DEPENDS")
  set(marker "${CMAKE_BINARY_DIR}/web-packages/${name}")
  file(WRITE "${marker}" "")
  set(args "${site}/${name}.data" --preload ${pkg_FILES} "${marker}@/unveil-packages/${name}")
  if(pkg_EXCLUDE)
    list(APPEND args --exclude ${pkg_EXCLUDE})
  endif()
  # Everything the package's folders hold: a file added there is packed on the next build.
  set(depends ${pkg_DEPENDS})
  foreach(entry IN LISTS pkg_FILES)
    string(REGEX REPLACE "@.*" "" from "${entry}")
    if(IS_DIRECTORY "${from}")
      file(GLOB_RECURSE inside CONFIGURE_DEPENDS "${from}/*")
      list(APPEND depends ${inside})
    else()
      list(APPEND depends "${from}")
    endif()
  endforeach()
  add_custom_command(OUTPUT "${site}/${name}.data" "${site}/${name}.js"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${UNVEIL_WEB_PYTHON} "${UNVEIL_FILE_PACKAGER}" ${args} "--js-output=${site}/${name}.js"
    DEPENDS ${depends} "${marker}"
    COMMENT "Packing the page's files: ${name}" VERBATIM)
  set(UNVEIL_WEB_PACKAGES ${UNVEIL_WEB_PACKAGES} "${site}/${name}.data" PARENT_SCOPE)
endfunction()

function(unveil_web_page target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${site}")
  # Debian's interpreter: the one with python3-fonttools (scripts/web installs it).
  find_program(UNVEIL_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_file(UNVEIL_FILE_PACKAGER file_packager.py PATHS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(res "${CMAKE_SOURCE_DIR}/resources")
  set(to "/${UNVEIL_INSTALL_RESOURCES_DIR}")
  set(fonts /usr/share/fonts/truetype)
  set(cjk_first "${CMAKE_BINARY_DIR}/web-packages/wqy-microhei-first.ttf")
  file(GLOB_RECURSE shipped_texts CONFIGURE_DEPENDS "${res}/Localization/*" "${res}/scenes/*" "${res}/*.txt")
  add_custom_command(OUTPUT "${cjk_first}"
    COMMAND ${UNVEIL_WEB_PYTHON} "${CMAKE_SOURCE_DIR}/web/cjk-first.py" "${fonts}/wqy/wqy-microhei.ttc" "${cjk_first}" ${shipped_texts}
    DEPENDS "${CMAKE_SOURCE_DIR}/web/cjk-first.py" ${shipped_texts}
    COMMENT "The CJK characters of the shipped texts, for the page's first package" VERBATIM)
  set(UNVEIL_WEB_PACKAGES "")
  unveil_web_package("${site}" first
    FILES "${res}@${to}" "${fonts}/dejavu/DejaVuSans.ttf@${fonts}/dejavu/DejaVuSans.ttf"
          "${fonts}/dejavu/DejaVuSans-Bold.ttf@${fonts}/dejavu/DejaVuSans-Bold.ttf"
          "${cjk_first}@${fonts}/wqy/wqy-microhei-first.ttf"
    EXCLUDE "${res}/UI" "${res}/Icons" "${res}/Profile" "${res}/ChampSkills_NEW" "${res}/Sound"
    DEPENDS "${cjk_first}")
  unveil_web_package("${site}" menus
    FILES "${res}/UI@${to}/UI" "${res}/Icons@${to}/Icons" "${res}/Profile@${to}/Profile"
          "${res}/Sound/Effects@${to}/Sound/Effects" "${res}/Sound/MainSong.ogg@${to}/Sound/MainSong.ogg")
  unveil_web_package("${site}" levels
    FILES "${res}/ChampSkills_NEW@${to}/ChampSkills_NEW" "${res}/Sound@${to}/Sound"
          "${fonts}/wqy/wqy-microhei.ttc@${fonts}/wqy/wqy-microhei.ttc"
    EXCLUDE "${res}/Sound/Effects" "${res}/Sound/MainSong.ogg")
  add_custom_target(${target}_packages DEPENDS ${UNVEIL_WEB_PACKAGES})
  add_dependencies(${target} ${target}_packages)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
    # The packages' loaders (web/*.js from the file packager) fill the file system at run time.
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=["FS","ccall","addRunDependency","removeRunDependency","FS_createPath","FS_createDataFile","FS_createPreloadedFile"]
    # Two helpers SDL's own JavaScript calls, which only Emscripten's packaged SDL brings along
    # (read from a file: the names start with '$', which no shell or build file passes whole).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/pre.js"
               "${CMAKE_SOURCE_DIR}/web/library-functions.json")
  file(GLOB web_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/site/*")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web_files} "${site}"
    COMMENT "Laying out the page's own files" VERBATIM)
endfunction()

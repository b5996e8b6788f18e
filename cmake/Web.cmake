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

# The page: the game, its resources and fonts in one preloaded package, the shell page and the
# files that make it an installable app. The resources sit where an installed game keeps them
# (share/unveil/resources beside bin/), the fonts where the text engine looks first.
function(unveil_web_page target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${site}")
  set(preload
    "--preload-file ${CMAKE_SOURCE_DIR}/resources@/${UNVEIL_INSTALL_RESOURCES_DIR}"
    "--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "--preload-file /usr/share/fonts/truetype/wqy/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
  foreach(option IN LISTS preload)
    # Through SHELL: so CMake does not fold the repeated option into one.
    target_link_options(${target} PRIVATE "SHELL:${option}")
  endforeach()
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=["FS","ccall"]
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

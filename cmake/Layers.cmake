# The platform's layers, lowest first, each with the layers its files may include. A file that
# includes a header of any other layer (or of the game) stops the build before the layer is
# compiled. The engine, which wires every service and runs the frame, sits above them all.
set(UNVEIL_PLATFORM_LAYERS
  "log:"
  "random:"
  "settings:log"
  "core:log"
  "audio:log"
  "net:log"
  "sdk:log"
  "store:log"
  "resources:audio,log"
  "text:log,resources"
  "render:core,log,resources,text"
  "scene:audio,core,log,resources"
  "sound:audio,core,log,scene"
  "ui:core,log,random,render,resources,scene,text"
  "engine:audio,core,log,net,random,render,resources,scene,sdk,settings,sound,store,text,ui")

# Libraries the game and the programs' own code reach only through the platform.
set(UNVEIL_PLATFORM_ONLY_HEADERS "^SDL" "^sqlite3" "^curl/" "^unicode/" "^spdlog/" "^fmt/" "^toml\\+\\+/"
    "^fontconfig/")

# Checks `target`'s files (those matching `globs`) against the include prefixes it may use.
function(unveil_check_includes target layer allowed denied)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/layers/${layer}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DLAYER=${layer}" "-DSOURCES=${files}" "-DALLOWED=${allowed}"
            "-DDENIED=${denied}" "-DSTAMP=${stamp}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    DEPENDS ${files} "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    COMMENT "Checking what the ${layer} layer includes" VERBATIM)
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
endfunction()

# The browser build replaces a few services with sources of their own (`*Web.cpp`, built only
# there); these desktop sources have no place in it.
set(UNVEIL_DESKTOP_ONLY_SOURCES net/CurlLibrary.cpp net/HttpClient.cpp)

# One archive per platform layer. Component classes register themselves where they are
# defined, so every layer is linked whole: `unveil_platform` is what every program links.
set(UNVEIL_PLATFORM_ARCHIVES "")
foreach(entry IN LISTS UNVEIL_PLATFORM_LAYERS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(LENGTH parts count)
  set(allowed "platform/${layer}/")
  if(count GREATER 1)
    list(GET parts 1 uses)
    string(REPLACE "," ";" uses "${uses}")
    foreach(use IN LISTS uses)
      list(APPEND allowed "platform/${use}/")
    endforeach()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/platform/${layer}/*.cpp)
  if(EMSCRIPTEN)
    foreach(desktop IN LISTS UNVEIL_DESKTOP_ONLY_SOURCES)
      list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/src/platform/${desktop}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "Web\\.cpp$")
  endif()
  set(target unveil_platform_${layer})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC src)
  target_link_libraries(${target} PUBLIC unveil::deps)
  unveil_warnings(${target})
  unveil_check_includes(${target} ${layer} "${allowed}" "" src/platform/${layer}/*.cpp src/platform/${layer}/*.hpp)
  list(APPEND UNVEIL_PLATFORM_SOURCES ${sources})
  list(APPEND UNVEIL_PLATFORM_ARCHIVES ${target})
endforeach()

# A folder of the platform that the table does not name would not be built at all.
file(GLOB platform_folders LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/src/platform" src/platform/*)
foreach(folder IN LISTS platform_folders)
  if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/platform/${folder}" AND NOT "${UNVEIL_PLATFORM_LAYERS}" MATCHES "(^|;)${folder}:")
    message(FATAL_ERROR "src/platform/${folder} is no layer of UNVEIL_PLATFORM_LAYERS (cmake/Layers.cmake)")
  endif()
endforeach()

# Every dependency comes from the system's packages; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
# The window system's own key presses (which an input method may keep from SDL).
find_package(X11 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)

add_library(unveil_deps INTERFACE)
add_library(unveil::deps ALIAS unveil_deps)
# System headers: their warnings are not ours.
target_link_libraries(unveil_deps INTERFACE PkgConfig::SDL2 PkgConfig::FONTCONFIG PkgConfig::TOMLPP
                      SQLite::SQLite3 ICU::uc ICU::i18n spdlog::spdlog fmt::fmt
                      X11::X11 Threads::Threads ${CMAKE_DL_LIBS})
# libcurl's headers only: the library is opened with the game's first web request
# (platform/net/CurlLibrary), so the package names it among its dependencies itself.
target_include_directories(unveil_deps SYSTEM INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)

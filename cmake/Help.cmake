# Every program's --help text and its manual page come from one source text (PROGRAM.help beside
# its code), so the two cannot drift: tools/gen_help.py writes the text as a header the program
# prints, and the page (with a gzipped copy that `cmake --install` puts in share/man/manN).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The pages carry the release date, which follows SOURCE_DATE_EPOCH when set.
string(TIMESTAMP UNVEIL_RELEASE_DATE "%Y-%m-%d" UTC)

# unveil_help(PROGRAM SOURCE IDENT): makes the target PROGRAM_help; unveil_use_help(TARGET PROGRAM)
# lets TARGET include <help/PROGRAM.hpp>, which defines unveil::help::IDENT. The page is recorded
# for the install rules in the global property UNVEIL_MAN_PAGES.
function(unveil_help program source ident)
  file(STRINGS ${source} first LIMIT_COUNT 1)
  if(NOT first MATCHES "^${program}\\(([1-8])\\) -- ")
    message(FATAL_ERROR "${source}: the first line is ${program}(SECTION) -- SUMMARY")
  endif()
  set(section ${CMAKE_MATCH_1})
  set(dir ${CMAKE_BINARY_DIR}/generated)
  set(header ${dir}/help/${program}.hpp)
  set(page ${dir}/man/${program}.${section})
  add_custom_command(
    OUTPUT ${header} ${page} ${page}.gz
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_help.py ${source} --header ${header}
            --name ${ident} --man ${page} --version ${PROJECT_VERSION} --date ${UNVEIL_RELEASE_DATE}
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/tools/gen_help.py
    COMMENT "Help text and manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}_help ALL DEPENDS ${header} ${page} ${page}.gz)
  set_property(GLOBAL APPEND PROPERTY UNVEIL_MAN_PAGES ${page})
endfunction()

function(unveil_use_help target program)
  add_dependencies(${target} ${program}_help)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()

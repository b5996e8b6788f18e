# Run as a script (cmake -P) before a layer is compiled: fails when one of the layer's files
# includes a header of a layer it may not use.
#   LAYER    the layer's name, for the message
#   SOURCES  the layer's files (.cpp and .hpp), ;-separated
#   ALLOWED  the include prefixes the layer may use ("platform/core/", "game/"), ;-separated
#   DENIED   the system headers it may not include, as regular expressions, ;-separated
#   STAMP    written when every file passes
set(problems "")
foreach(file IN LISTS SOURCES)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    if(line MATCHES "\"" AND header MATCHES "^(platform|game|app)/")
      set(ok FALSE)
      foreach(prefix IN LISTS ALLOWED)
        string(LENGTH "${prefix}" length)
        string(SUBSTRING "${header}" 0 ${length} start)
        if(start STREQUAL prefix)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND problems "\n  ${file}: includes ${header}, which the ${LAYER} layer may not use")
      endif()
    else()
      foreach(pattern IN LISTS DENIED)
        if(header MATCHES "${pattern}")
          string(APPEND problems "\n  ${file}: includes <${header}> directly; the ${LAYER} layer reaches it through the platform")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Layering:${problems}")
endif()
file(TOUCH "${STAMP}")

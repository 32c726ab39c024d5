# packaging/windows/license_text.cmake on small linker maps: the notices
# follow what the map says is linked, and a library it cannot place, or a
# part whose notice is not written, stops it.
# Run as: cmake -DSCRIPT=license_text.cmake -DNOTICES=dir -DGAME_LICENSE=LICENSE -DMAPS=dir -DOUT=dir -P license_text_test.cmake
cmake_policy(VERSION 3.25)

# Each case: the map | the texts LICENSE.txt is to have | those it is not to
# have (both separated by commas) | or the message it is to stop with.
set(cases
  "runtime_only|GCC RUNTIME LIBRARY EXCEPTION,the mingw-w64 project|Lucent,Lockless|"
  "threads_and_gdtoa|Lucent Technologies,Lockless Inc.,the mingw-w64 project|GCC RUNTIME,strtodnrp and qnan|"
  "zlib|||libz.a\\(inflate.o\\), whose licence LICENSE.txt does not yet cover"
  "getopt|||getopt.o\\), whose licence asks for a notice"
  "quadmath|||libquadmath.a\\(quadmath_snprintf.o\\), whose licence")

set(failures "")
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" matched "${case}")
  set(map "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" wanted "${CMAKE_MATCH_2}")
  string(REPLACE "," ";" unwanted "${CMAKE_MATCH_3}")
  set(stop "${CMAKE_MATCH_4}")
  set(output "${OUT}/${map}.txt")
  file(REMOVE "${output}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DMAP=${MAPS}/${map}.map" "-DGAME_LICENSE=${GAME_LICENSE}"
            "-DNOTICES=${NOTICES}" "-DOUTPUT=${output}" -P "${SCRIPT}"
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  # As one line: CMake wraps its messages.
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  if(stop)
    if(result EQUAL 0 OR NOT errors MATCHES "${stop}")
      list(APPEND failures "${map}: did not stop with \"${stop}\" (status ${result}): ${errors}")
    endif()
    continue()
  endif()
  if(NOT result EQUAL 0)
    list(APPEND failures "${map}: stopped: ${errors}")
    continue()
  endif()
  file(READ "${output}" text)
  if(NOT text MATCHES "^华容道 \\(Vennork\\)[^\n]*\n.*MIT License")
    list(APPEND failures "${map}: the game's licence does not come first")
  endif()
  foreach(heading IN LISTS wanted)
    string(FIND "${text}" "${heading}" at)
    if(at EQUAL -1)
      list(APPEND failures "${map}: no \"${heading}\"")
    endif()
  endforeach()
  foreach(heading IN LISTS unwanted)
    string(FIND "${text}" "${heading}" at)
    if(NOT at EQUAL -1)
      list(APPEND failures "${map}: \"${heading}\", though nothing of it is linked")
    endif()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()

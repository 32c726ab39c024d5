# Writes the Windows downloads' LICENSE.txt: the game's licence, then the
# notice of every library the linker put into vennork.exe, found in the
# linker's map, so that the notices follow what is linked. A file the
# linker took that no rule below places stops the build: its licence is
# to be looked at and its notice added.
# Run as: cmake -DMAP=vennork.map -DGAME_LICENSE=LICENSE -DNOTICES=dir -DOUTPUT=f -P license_text.cmake
cmake_policy(VERSION 3.25)

# Whose each linked file is: the game's own archives and objects are named
# relative to the build directory; the GCC runtime's lie in GCC's directory
# for the target; the mingw-w64 runtime's and winpthreads' are those of
# Debian's package of them, found in its file list, so that another library
# installed beside them (zlib, say) is not taken for the runtime.
execute_process(COMMAND dpkg-query -L mingw-w64-x86-64-dev OUTPUT_VARIABLE mingw_files
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" mingw_files "${mingw_files}")
set(gcc_runtime "^/usr/lib/gcc/x86_64-w64-mingw32/[^/]+/(libstdc\\+\\+\\.a|libgcc\\.a|libgcc_eh\\.a|crtbegin\\.o|crtend\\.o)$")

# Parts of those with notices of their own, by archive member.
set(parts
  "libmingwex\\.a\\(lib64_libmingwex_a-(dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init|hexnan|misc|qnan|smisc|strtodg|strtodnrp|strtof|strtopx|sum|ulp|mingw_pformat)\\.o\\)" gdtoa
  "libmingwex\\.a\\(lib64_libmingwex_a-(qnan|strtodnrp)\\.o\\)" gdtoa-david-gay
  "libmingwex\\.a\\(lib64_libmingwex_a-(mingw_pformat|mingw_[a-z]*printf|basename|dirname)\\.o\\)" keith-marshall
  # Under licences whose notices are not written yet.
  "libmingwex\\.a\\(lib64_libmingwex_a-(getopt|strtok_r|s_erf|sf_erf|e_fmodf?|e_powf?|e_remainderf?)\\.o\\)" unwritten
  "libstdc\\+\\+\\.a\\(floating_(to|from)_chars\\.o\\)" unwritten)

file(STRINGS "${MAP}" map_lines)
set(linked "")
set(in_members OFF)
foreach(line IN LISTS map_lines)
  if(line MATCHES "^Archive member included")
    set(in_members ON)
  elseif(line MATCHES "^(Discarded input sections|Memory Configuration)")
    set(in_members OFF)
  elseif(in_members AND line MATCHES "^([^ (]+\\([^)]*\\))")
    list(APPEND linked "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^LOAD (.*\\.(o|obj))$")
    list(APPEND linked "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT linked)
  message(FATAL_ERROR "${MAP} names nothing linked")
endif()

set(notices "")
foreach(file IN LISTS linked)
  string(REGEX REPLACE "\\([^)]*\\)$" "" path "${file}")
  if(NOT IS_ABSOLUTE "${path}")
    set(owner game)
  else()
    file(REAL_PATH "${path}" path)
    get_filename_component(name "${path}" NAME)
    if(path IN_LIST mingw_files AND name MATCHES "^lib(win)?pthread\\.a$")
      set(owner winpthreads)
    elseif(path IN_LIST mingw_files)
      set(owner mingw-w64-runtime)
    elseif(path MATCHES "${gcc_runtime}")
      set(owner gcc-runtime)
    else()
      message(FATAL_ERROR "vennork.exe links ${file}, whose licence LICENSE.txt does not yet cover")
    endif()
  endif()
  set(found_parts "")
  list(LENGTH parts part_count)
  math(EXPR last "${part_count} - 2")
  foreach(k RANGE 0 ${last} 2)
    list(GET parts ${k} pattern)
    if(file MATCHES "${pattern}")
      math(EXPR n "${k} + 1")
      list(GET parts ${n} name)
      if(name STREQUAL "unwritten")
        message(FATAL_ERROR "vennork.exe links ${file}, whose licence asks for a notice LICENSE.txt lacks")
      endif()
      list(APPEND found_parts "${name}")
    endif()
  endforeach()
  if(NOT owner STREQUAL "game")
    list(APPEND notices "${owner}" ${found_parts})
  endif()
endforeach()
list(REMOVE_DUPLICATES notices)
# In a fixed order, each library before its parts.
set(order gcc-runtime mingw-w64-runtime gdtoa gdtoa-david-gay keith-marshall winpthreads)

file(READ "${GAME_LICENSE}" text)
string(PREPEND text "华容道 (Vennork) 的许可证与第三方声明
The licence of 华容道 (Vennork), and third-party notices

")
string(APPEND text "
========================================================================

vennork.exe 静态链接了以下程序库的部分代码，其许可证要求随程序附上下列声明。

vennork.exe is statically linked with parts of the following libraries,
whose licences ask for these notices to go with it.
")
foreach(name IN LISTS order)
  if(name IN_LIST notices)
    file(READ "${NOTICES}/${name}.txt" notice)
    string(APPEND text "
------------------------------------------------------------------------

${notice}")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${text}")

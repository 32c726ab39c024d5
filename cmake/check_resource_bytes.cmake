# Checks that numbered resources of a compiled .res file hold exactly the bytes
# of the files the Linux build embeds for them, so that the two builds carry
# the same help dialog.
# Run as: cmake -DRES=x.res -DENTRIES="TYPE|NAME|FILE|SKIP;..." -DSTAMP=f -P check_resource_bytes.cmake
# TYPE and NAME are numbers; SKIP leading bytes of FILE are not compared.
cmake_policy(VERSION 3.25)
file(READ "${RES}" res HEX)
string(LENGTH "${res}" res_length)

# The little-endian number of byte_count bytes at byte offset.
function(read_number offset byte_count out)
  set(value 0)
  math(EXPR last "${byte_count} - 1")
  foreach(i RANGE ${last} 0 -1)
    math(EXPR at "(${offset} + ${i}) * 2")
    string(SUBSTRING "${res}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# A .res file is a row of entries: data size, header size, type and name
# (0xFFFF and a number, or a UTF-16 name), then the data, each entry
# starting on a four-byte boundary.
set(found "")
set(offset 0)
while(offset LESS res_length)
  math(EXPR res_bytes "${res_length} / 2")
  if(NOT offset LESS res_bytes)
    break()
  endif()
  read_number(${offset} 4 data_size)
  read_number(${offset}+4 4 header_size)
  read_number(${offset}+8 2 type_marker)
  read_number(${offset}+10 2 type_id)
  read_number(${offset}+12 2 name_marker)
  read_number(${offset}+14 2 name_id)
  if(type_marker EQUAL 65535 AND name_marker EQUAL 65535)
    math(EXPR data_at "(${offset} + ${header_size}) * 2")
    math(EXPR data_hex_length "${data_size} * 2")
    string(SUBSTRING "${res}" ${data_at} ${data_hex_length} data)
    set("resource_${type_id}_${name_id}" "${data}")
    list(APPEND found "${type_id}_${name_id}")
  endif()
  math(EXPR offset "(${offset} + ${header_size} + ${data_size} + 3) / 4 * 4")
endwhile()

foreach(entry IN LISTS ENTRIES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 type)
  list(GET fields 1 name)
  list(GET fields 2 source)
  list(GET fields 3 skip)
  if(NOT "${type}_${name}" IN_LIST found)
    message(FATAL_ERROR "${RES} holds no resource ${name} of type ${type}")
  endif()
  file(READ "${source}" expected OFFSET ${skip} HEX)
  if(NOT resource_${type}_${name} STREQUAL expected)
    message(FATAL_ERROR "resource ${name} of type ${type} in ${RES} differs from ${source} past its first ${skip} bytes")
  endif()
endforeach()
file(TOUCH "${STAMP}")

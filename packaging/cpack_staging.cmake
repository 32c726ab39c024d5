# Run by cpack once the package's files lie in its staging folder and before
# the package is made of them: each file and folder takes the time in
# SOURCE_DATE_EPOCH and the modes Debian gives (folders and programs 0755,
# the rest 0644), whatever the umask and the clock of the build were; and
# the installer's uninstaller deletes them in sorted order, not in the order
# the file system lists them.
set(staging "${CPACK_TEMPORARY_DIRECTORY}")
foreach(step
        "-type;d;-exec;chmod;0755;{};+"
        "-type;f;-perm;-u+x;-exec;chmod;0755;{};+"
        "-type;f;!;-perm;-u+x;-exec;chmod;0644;{};+")
  execute_process(COMMAND find "${staging}" ${step} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND find "${staging}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

if(CPACK_GENERATOR STREQUAL "NSIS")
  file(GLOB_RECURSE files RELATIVE "${staging}" "${staging}/*")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${staging}" "${staging}/*")
  set(folders ${entries})
  list(REMOVE_ITEM folders ${files})
  list(SORT files)
  # The deepest first, as a folder is removed only once empty.
  list(SORT folders ORDER DESCENDING)
  set(CPACK_NSIS_DELETE_FILES "")
  foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${file}\"\n")
  endforeach()
  set(CPACK_NSIS_DELETE_DIRECTORIES "")
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND CPACK_NSIS_DELETE_DIRECTORIES "  RMDir \"$INSTDIR\\${folder}\"\n")
  endforeach()
endif()

# Run by cpack once the package's files lie in its staging folder and before
# the package is made of them: each file and folder takes the time in
# SOURCE_DATE_EPOCH and the modes Debian gives (folders and programs 0755,
# the rest 0644), whatever the umask and the clock of the build were.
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


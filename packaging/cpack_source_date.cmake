# Read by cpack before it installs anything: every time the tools write into
# a package (CPack's archives, the PE header strip writes, the
# installer's file times) is the last commit's, so that one commit packaged
# anywhere at any time gives the same bytes. A time given in
# SOURCE_DATE_EPOCH is kept; outside a checkout the tools take their own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_VENNORK_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()

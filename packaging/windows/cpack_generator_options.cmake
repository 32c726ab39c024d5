# Read by cpack once for each generator of the Windows build's downloads.
include("${CPACK_VENNORK_SOURCE_DIR}/packaging/cpack_source_date.cmake")
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # Unpacked, a folder of its own.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

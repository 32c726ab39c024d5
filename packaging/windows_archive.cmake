# The Windows player's archive: `cpack` in the Windows build directory makes
# vennork-VERSION-win64.zip, a folder holding vennork.exe and 关卡\ beside it,
# for the game reads its levels from the folder it is started in. The
# executable is statically linked and needs no DLL beside the system's.
include("${PROJECT_SOURCE_DIR}/cmake/vennork_version.cmake")

install(TARGETS vennork RUNTIME DESTINATION . COMPONENT windows_archive)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/关卡" DESTINATION . COMPONENT windows_archive)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vennork)
set(CPACK_PACKAGE_VERSION "${VENNORK_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "vennork-${VENNORK_VERSION}-win64")
# Only the archive's own rules: the Debian layout of the other install rules
# has no place in it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows_archive)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# Unpacked, a folder of its own.
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The game's version for the Windows build, which does not include
# packaging/packaging.cmake (the Debian package's), from the one line there
# that sets it.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/packaging.cmake" version_line
     REGEX "^set\\(VENNORK_VERSION [0-9.]+\\)")
string(REGEX REPLACE "^set\\(VENNORK_VERSION ([0-9.]+)\\)$" "\\1" VENNORK_VERSION "${version_line}")

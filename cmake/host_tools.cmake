# The build's own tools built for the machine that builds, for the builds
# whose programs it cannot run (Windows, the web): host_tools, and the help
# dialog's template compiler in host_dialog_template, built from the same
# sources as the Linux build's, so every build embeds the same bytes.
include(ExternalProject)

set(host_tools_dir "${PROJECT_BINARY_DIR}/host_tools")
set(host_dialog_template "${host_tools_dir}/dialog_template/dialog_template")
ExternalProject_Add(host_tools
  SOURCE_DIR "${PROJECT_SOURCE_DIR}/cmake/host_tools"
  BINARY_DIR "${host_tools_dir}"
  CMAKE_ARGS "-DVENNORK_SOURCE_DIR=${PROJECT_SOURCE_DIR}" -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${host_dialog_template}")

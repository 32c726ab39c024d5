# The one rule that compiles the help dialog's template, assets/help_dialog.dlg,
# into the bytes of its DIALOG resource, for the Linux build, the Windows
# build and the fuzz build's seed alike:
#   vennork_help_dialog_template(OUTPUT file COMPILER command [DEPENDS ...])
# COMMAND is the template compiler, a target or a path; DEPENDS what running
# it needs besides the source.
function(vennork_help_dialog_template)
  cmake_parse_arguments(arg "" "OUTPUT;COMPILER" "DEPENDS" ${ARGN})
  set(source "${PROJECT_SOURCE_DIR}/assets/help_dialog.dlg")
  get_filename_component(output_dir "${arg_OUTPUT}" DIRECTORY)
  add_custom_command(
    OUTPUT "${arg_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND "${arg_COMPILER}" "${source}" "${arg_OUTPUT}"
    DEPENDS ${arg_DEPENDS} "${source}"
    COMMENT "Compiling the help dialog's template"
    VERBATIM)
endfunction()

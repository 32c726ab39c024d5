# The Windows build's resources, included by assets/CMakeLists.txt: the same
# files as the Linux build embeds, compiled by windres from one .rc into the
# executable, in the language Chinese (PRC). Needs PICTURE_NAMES and
# vennork_help_dialog_template.
include("${PROJECT_SOURCE_DIR}/cmake/host_tools.cmake")

set(help_dialog_template "${CMAKE_CURRENT_BINARY_DIR}/help_dialog.bin")
vennork_help_dialog_template(OUTPUT "${help_dialog_template}" COMPILER "${host_dialog_template}"
                             DEPENDS host_tools "${host_dialog_template}")

set(help_bitmap "${CMAKE_CURRENT_SOURCE_DIR}/help_bitmap.bmp")
set(window_icon "${CMAKE_CURRENT_SOURCE_DIR}/icon/vennork.ico")

string(REPLACE "." "," version_numbers "${VENNORK_VERSION},0")
set(manifest_version "${VENNORK_VERSION}.0")
set(manifest "${CMAKE_CURRENT_BINARY_DIR}/vennork.manifest")
configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/vennork.manifest.in" "${manifest}" @ONLY)

set(rc "LANGUAGE 4, 2  // LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED\n\n")
set(resource_files "")
# The names are quoted, as MENU is also a keyword; the files are not, as
# windres joins a quoted file name to the quoted name on the next line. They
# are found through the include path.
foreach(name IN LISTS PICTURE_NAMES)
  string(APPEND rc "\"${name}\" IMAGE ${name}.jpg\n")
  list(APPEND resource_files "${CMAKE_CURRENT_SOURCE_DIR}/${name}.jpg")
endforeach()
# DIALOG 103 as the template compiler wrote it, byte for byte (type 5 is
# RT_DIALOG); windres takes the bitmap's file header off itself.
string(APPEND rc "
103 5 \"${help_dialog_template}\"
102 BITMAP \"${help_bitmap}\"

// The icon group VENNORK, the first icon of the executable, which Explorer
// shows for it, with its images 16 to 256 pixels wide.
VENNORK ICON \"${window_icon}\"

// The application manifest (type 24, RT_MANIFEST), read when the process starts.
1 24 \"${manifest}\"

// Named in Chinese (PRC) and in English; Windows shows the block of the
// reader's language.
1 VERSIONINFO
FILEVERSION ${version_numbers}
PRODUCTVERSION ${version_numbers}
FILEOS 0x40004  // VOS_NT_WINDOWS32
FILETYPE 1      // VFT_APP
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"080404b0\"
    BEGIN
      VALUE \"CompanyName\", \"Vennork 开发者\"
      VALUE \"FileDescription\", \"华容道\"
      VALUE \"FileVersion\", \"${VENNORK_VERSION}\"
      VALUE \"InternalName\", \"vennork\"
      VALUE \"LegalCopyright\", \"Copyright © 2026 Vennork 开发者，以 MIT 许可证发布\"
      VALUE \"Comments\", \"滑块益智游戏华容道。许可证：MIT\"
      VALUE \"OriginalFilename\", \"vennork.exe\"
      VALUE \"ProductName\", \"华容道\"
      VALUE \"ProductVersion\", \"${VENNORK_VERSION}\"
    END
    BLOCK \"040904b0\"
    BEGIN
      VALUE \"CompanyName\", \"The Vennork developers\"
      VALUE \"FileDescription\", \"Vennork (Huarong Road)\"
      VALUE \"FileVersion\", \"${VENNORK_VERSION}\"
      VALUE \"InternalName\", \"vennork\"
      VALUE \"LegalCopyright\", \"Copyright © 2026 The Vennork developers, released under the MIT licence\"
      VALUE \"Comments\", \"The sliding-block puzzle Huarong Road. Licence: MIT\"
      VALUE \"OriginalFilename\", \"vennork.exe\"
      VALUE \"ProductName\", \"Vennork\"
      VALUE \"ProductVersion\", \"${VENNORK_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x804, 1200, 0x409, 1200
  END
END
")
set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/vennork.rc")
file(CONFIGURE OUTPUT "${rc_file}" CONTENT "${rc}" @ONLY)

# Compiled to a .res first, whose DIALOG and BITMAP are checked against the
# files the Linux build embeds, then to the object linked into the game.
set(res_file "${CMAKE_CURRENT_BINARY_DIR}/vennork.res")
set(checked_stamp "${CMAKE_CURRENT_BINARY_DIR}/vennork.res.checked")
set(resource_object "${CMAKE_CURRENT_BINARY_DIR}/vennork_resources.o")
add_custom_command(
  OUTPUT "${res_file}"
  COMMAND "${CMAKE_RC_COMPILER}" --codepage=65001 "--include-dir=${CMAKE_CURRENT_SOURCE_DIR}" -O res -i "${rc_file}" -o "${res_file}"
  DEPENDS "${rc_file}" ${resource_files} "${help_dialog_template}" "${help_bitmap}" "${window_icon}"
          "${manifest}"
  COMMENT "Compiling the game's resources"
  VERBATIM)
add_custom_command(
  OUTPUT "${checked_stamp}"
  COMMAND ${CMAKE_COMMAND} "-DRES=${res_file}" "-DSTAMP=${checked_stamp}"
          "-DENTRIES=5|103|${help_dialog_template}|0;2|102|${help_bitmap}|14"
          -P "${PROJECT_SOURCE_DIR}/cmake/check_resource_bytes.cmake"
  DEPENDS "${res_file}" "${PROJECT_SOURCE_DIR}/cmake/check_resource_bytes.cmake"
  COMMENT "Checking the help dialog's resources against the Linux build's"
  VERBATIM)
add_custom_command(
  OUTPUT "${resource_object}"
  COMMAND "${CMAKE_RC_COMPILER}" -i "${res_file}" -o "${resource_object}"
  DEPENDS "${res_file}" "${checked_stamp}"
  VERBATIM)
add_custom_target(resource_object DEPENDS "${resource_object}")

# Linked into every executable that uses the kit: a static library would
# leave the object out, as nothing refers to a symbol of it.
add_library(resources INTERFACE)
add_dependencies(resources resource_object)
target_link_libraries(resources INTERFACE "${resource_object}")
set_property(TARGET resources PROPERTY INTERFACE_LINK_DEPENDS "${resource_object}")

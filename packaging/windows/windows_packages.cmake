# The Windows player's two downloads, made by `cpack` in the Windows build
# directory:
#   vennork-VERSION-win64.zip         the folder vennork-VERSION-win64 to unpack anywhere
#   vennork-VERSION-win64-setup.exe   an installer, made by CPack's NSIS generator with makensis
# Both hold vennork.exe, 关卡\ beside it (the game reads its levels from the
# folder it is started in), README.txt and LICENSE.txt. The executable is
# statically linked and needs no DLL beside the system's.
include("${PROJECT_SOURCE_DIR}/cmake/vennork_version.cmake")
set(windows_packaging "${PROJECT_SOURCE_DIR}/packaging/windows")
set(texts "${PROJECT_BINARY_DIR}/packaging")

# The linker's map of vennork.exe says which libraries went into it, and so
# whose notices LICENSE.txt carries.
set(link_map "${texts}/vennork.map")
target_link_options(vennork PRIVATE "LINKER:-Map=${link_map}")
file(GLOB notices CONFIGURE_DEPENDS "${windows_packaging}/notices/*.txt")
add_custom_command(
  OUTPUT "${texts}/LICENSE-lf.txt"
  COMMAND ${CMAKE_COMMAND} "-DMAP=${link_map}" "-DGAME_LICENSE=${PROJECT_SOURCE_DIR}/LICENSE"
          "-DNOTICES=${windows_packaging}/notices" "-DOUTPUT=${texts}/LICENSE-lf.txt"
          -P "${windows_packaging}/license_text.cmake"
  DEPENDS vennork "${windows_packaging}/license_text.cmake" "${PROJECT_SOURCE_DIR}/LICENSE" ${notices}
  COMMENT "Writing LICENSE.txt with the notices of what vennork.exe links"
  VERBATIM)
configure_file("${windows_packaging}/README.txt" "${texts}/README-lf.txt" @ONLY)

# As Notepad expects them: CR LF line ends and a UTF-8 byte order mark.
set(notepad_texts "")
foreach(name IN ITEMS README LICENSE)
  add_custom_command(
    OUTPUT "${texts}/${name}.txt"
    COMMAND ${CMAKE_COMMAND} "-DINPUT=${texts}/${name}-lf.txt" "-DOUTPUT=${texts}/${name}.txt"
            -P "${windows_packaging}/notepad_text.cmake"
    DEPENDS "${texts}/${name}-lf.txt" "${windows_packaging}/notepad_text.cmake"
    VERBATIM)
  list(APPEND notepad_texts "${texts}/${name}.txt")
endforeach()
add_custom_target(windows_texts ALL DEPENDS ${notepad_texts})

install(TARGETS vennork RUNTIME DESTINATION . COMPONENT windows_game)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/关卡" DESTINATION . COMPONENT windows_game)
install(FILES ${notepad_texts} DESTINATION . COMPONENT windows_game)

# The uninstaller removes the installed files one by one, the game first, so
# that it can name one it cannot remove and stop while the rest is there.
file(GLOB level_files RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/关卡/*")
set(removals "")
foreach(file IN ITEMS vennork.exe README.txt LICENSE.txt ${level_files})
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND removals "StrCpy $0 \"${file}\"\nCall un.RemoveGameFile\n")
endforeach()
set(CPACK_NSIS_GAME_FILES "${texts}/game_files.nsh")
file(CONFIGURE OUTPUT "${CPACK_NSIS_GAME_FILES}" CONTENT "${removals}")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME vennork)
set(CPACK_PACKAGE_VERSION "${VENNORK_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vennork developers")
set(CPACK_PACKAGE_FILE_NAME "vennork-${VENNORK_VERSION}-win64")
# Only the game's own rules, as one whole: the Debian layout of the other
# install rules has no place in either download.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Vennork;windows_game;/")
set(CPACK_STRIP_FILES ON)
# Per generator: the installer's file name, and the archive's folder.
set(CPACK_PROJECT_CONFIG_FILE "${windows_packaging}/cpack_generator_options.cmake")

# The installer, from our template (packaging/windows/NSIS.template.in).
list(APPEND CMAKE_MODULE_PATH "${windows_packaging}")
set(CPACK_NSIS_GAME_LICENSE "${texts}/LICENSE.txt")
set(CPACK_NSIS_UNINSTALLER_DESCRIPTION "${windows_packaging}/uninstaller_description.pl")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/assets/icon/vennork.ico")
set(CPACK_NSIS_VERSION_NUMBERS "${VENNORK_VERSION}.0")
include(CPack)

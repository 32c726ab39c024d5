# Installing the game where Debian puts games, and its Debian package.
#
#   PREFIX/games/vennork                  the launcher players start
#   PREFIX/lib/games/vennork/vennork      the executable
#   PREFIX/share/games/vennork/关卡/       the levels, read from the working directory
#
# with the desktop entry, the icon in the hicolor theme, the AppStream
# metainfo, the manual page and the package's documents beside them.
# `cpack` in the build directory makes vennork_VERSION_ARCH.deb.

set(package_source "${PROJECT_SOURCE_DIR}/packaging")
set(package_texts "${PROJECT_BINARY_DIR}/packaging")

# Whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The launcher finds the executable and the levels from where it lies, so
# these three places keep their places relative to one another.
install(PROGRAMS "${package_source}/vennork" DESTINATION games)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/关卡" DESTINATION share/games/vennork
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(FILES "${package_source}/vennork.desktop" DESTINATION share/applications)
# The metainfo's release and the manual page's header carry the version.
configure_file("${package_source}/io.github.vennork.Vennork.metainfo.xml.in"
               "${package_texts}/io.github.vennork.Vennork.metainfo.xml" @ONLY)
configure_file("${package_source}/vennork.6.in" "${package_texts}/vennork.6" @ONLY)
install(FILES "${package_texts}/io.github.vennork.Vennork.metainfo.xml" DESTINATION share/metainfo)
foreach(size 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/assets/icon/vennork-${size}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME vennork.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/assets/src/icon/vennork.svg"
        DESTINATION share/icons/hicolor/scalable/apps)

# Debian's manual pages and changelogs are compressed without a date, so the
# same sources give the same package.
function(install_compressed source destination name)
  set(compressed "${package_texts}/${name}")
  execute_process(COMMAND gzip -9 -n -c "${source}" OUTPUT_FILE "${compressed}"
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()
install_compressed("${package_texts}/vennork.6" share/man/man6 vennork.6.gz)
install_compressed("${package_source}/changelog" share/doc/vennork changelog.gz)
install(FILES "${package_source}/copyright" DESTINATION share/doc/vennork)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vennork)
set(CPACK_PACKAGE_VERSION "${VENNORK_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vennork developers")
set(CPACK_PACKAGE_CONTACT "The Vennork developers <vennork@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle 华容道 (Huarong Road)")
# CPack puts the summary first and indents the lines that follow.
set(CPACK_PACKAGE_DESCRIPTION "Vennork is the Chinese sliding-block puzzle Huarong Road, with a Chinese
interface. Drag the pieces on a walled board four cells wide and five high
until Cao Cao's large block reaches the opening in the bottom wall. Twelve
levels lead from a gentle first one to the classical Heng Dao Li Ma; a move
can be taken back and a level started over.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/vennork/vennork")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Named here so the package's file name is known before it is made.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE VENNORK_PACKAGE_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${VENNORK_PACKAGE_ARCHITECTURE}")
set(VENNORK_PACKAGE_FILE "vennork_${VENNORK_VERSION}_${VENNORK_PACKAGE_ARCHITECTURE}.deb")
# The libraries' packages come from dpkg-shlibdeps; the faces the texts are
# drawn in are named, as fontconfig finds them at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-arphic-ukai")
set(CPACK_STRIP_FILES ON)
# The last commit's time, and modes that do not follow the umask.
set(CPACK_PROJECT_CONFIG_FILE "${package_source}/cpack_source_date.cmake")
set(CPACK_VENNORK_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${package_source}/cpack_staging.cmake")
include(CPack)

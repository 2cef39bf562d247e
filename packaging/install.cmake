# Installing the game (`cmake --install build [--prefix DIR]`) and a Debian
# package of the same files (`cmake --build build --target package`).
#
# The program looks for its data in share/orielwyn beside the folder it was
# installed in (src/app/game_root.h), so these places are fixed below the
# prefix rather than taken from GNUInstallDirs.
set(ORIELWYN_DATA_DIR share/orielwyn)

install(TARGETS orielwyn_installed RUNTIME DESTINATION bin)
# Everything the program reads at run time: the loose data (the manifest is
# for the tests), the archive this build packed, the built-in boards.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${ORIELWYN_DATA_DIR}/data
        PATTERN manifest.txt EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/data/resources/data.pak DESTINATION ${ORIELWYN_DATA_DIR}/data/resources)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/boards/ DESTINATION ${ORIELWYN_DATA_DIR}/boards
        FILES_MATCHING PATTERN "*.board")

# The desktop's view of the game: menu entry, icons (tools/art/make_icons.sh
# draws them), AppStream description, manual page, licences.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.peloringames.orielwyn.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/orielwyn-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME orielwyn.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/orielwyn.svg DESTINATION share/icons/hicolor/scalable/apps)
configure_file(${CMAKE_CURRENT_LIST_DIR}/com.peloringames.orielwyn.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/com.peloringames.orielwyn.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.peloringames.orielwyn.metainfo.xml DESTINATION share/metainfo)
# The manual page carries the build's version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/orielwyn.6.in ${CMAKE_BINARY_DIR}/packaging/orielwyn.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/orielwyn.6 DESTINATION share/man/man6)
# The licences: the program's (COPYING), which covers what (LICENSE), the
# art's and the font's. The Debian package has its copyright file instead.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt
              ${CMAKE_SOURCE_DIR}/LICENSES/Carlito-OFL.txt ${CMAKE_SOURCE_DIR}/LICENSES/NotoSansCJK-OFL.txt
        DESTINATION share/doc/orielwyn)

set(ORIELWYN_MAINTAINER "Pelorin Games <orielwyn@peloringames.com>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orielwyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelorin Games")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mahjong solitaire game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Remove pairs of matching free tiles from a layout of stacked tiles until\n\
the board is empty. Every deal can be cleared; the game keeps a score, a play\n\
timer and statistics per board, and offers hints, undo and redo, a reshuffle,\n\
a playback of the solution and a board editor.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORIELWYN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

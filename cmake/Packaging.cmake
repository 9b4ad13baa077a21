# What `cmake --install` puts where (GNU layout under the prefix), and the .deb CPack
# makes from it. The game finds its assets from its own executable
# (<bindir>/../share/quillmere/assets), so an installed tree runs wherever it is unpacked.
#
#   bin/quillmere
#   share/quillmere/assets/…                         level lists, word lists
#   share/applications/quillmere.desktop
#   share/metainfo/com.quillmere.wordgame.metainfo.xml   the AppStream entry (software centres)
#   share/icons/hicolor/{256x256,64x64}/apps/quillmere.png
#   share/man/man6/quillmere.6.gz                        the manual page
#   share/doc/quillmere/{copyright,changelog.gz}

install(TARGETS quillmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUILL_ASSETS_DIR}/ DESTINATION ${QUILL_INSTALL_ASSETS_DIR})
install(FILES ${QUILL_BAKED_DIR}/art.pack ${QUILL_BAKED_DIR}/clips.pack DESTINATION ${QUILL_INSTALL_BAKED_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillmere.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.quillmere.wordgame.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the changelog, compressed as Debian keeps them (no name or time in
# the gzip header, so the package is the same byte for byte from the same sources).
set(packaged_gz)
foreach(pair "quillmere.6|man6" "changelog|doc")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 where)
  set(gz ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${name} > ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${name}
    COMMENT "Compressing ${name}")
  list(APPEND packaged_gz ${gz})
  if(where STREQUAL "man6")
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  else()
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()
add_custom_target(quillmere_packaged_docs ALL DEPENDS ${packaged_gz})

# The icon is the built-in logo, painted at build time at each size the desktop asks for.
set(QUILL_ICON_SIZES 256 64)
set(icon_files)
foreach(size IN LISTS QUILL_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quillmere.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND quillmere-icon ${size} ${icon}
    DEPENDS quillmere-icon
    COMMENT "Painting the ${size}x${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quillmere_icons ALL DEPENDS ${icon_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "Quillmere")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual word-puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Drag over a wheel of letters, or type them, to spell the words\nthat fill a crossword-like board.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmere developers <developers@quillmere.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Debian keeps games in /usr/games (on every player's PATH); `cmake --install` keeps bin/.
# The game finds its data from its own folder, which is as deep in either place.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebGamesDir.cmake)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binary (dpkg-shlibdeps); the fonts are opened by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_mixer and libcurl are loaded at run time (dlopen), so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4, fonts-noto-core, fonts-dejavu-core")
include(CPack)

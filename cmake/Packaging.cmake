# What `cmake --install` puts where (GNU layout under the prefix), and the .deb CPack
# makes from it. The game finds its assets from its own executable
# (<bindir>/../share/quillmere/assets), so an installed tree runs wherever it is unpacked.
#
#   bin/quillmere
#   share/quillmere/assets/…                         level lists, word lists
#   share/applications/quillmere.desktop
#   share/icons/hicolor/{256x256,64x64}/apps/quillmere.png

install(TARGETS quillmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUILL_ASSETS_DIR}/ DESTINATION ${QUILL_INSTALL_ASSETS_DIR})
install(FILES ${QUILL_BAKED_DIR}/art.pack ${QUILL_BAKED_DIR}/clips.pack DESTINATION ${QUILL_INSTALL_BAKED_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quillmere.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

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
set(CPACK_PACKAGE_DESCRIPTION "Drag over a wheel of letters to spell the words that fill a crossword-like board.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmere developers <developers@quillmere.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binary (dpkg-shlibdeps); the fonts are opened by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_mixer and libcurl are loaded at run time (dlopen), so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4, fonts-noto-core, fonts-dejavu-core")
include(CPack)

# CPack, before the .deb is made from the staged tree: the game moves from usr/bin to
# usr/games, where Debian keeps games.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/quillmere")
foreach(binary IN LISTS staged)
  get_filename_component(bin "${binary}" DIRECTORY)
  get_filename_component(prefix "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${prefix}/games")
  file(RENAME "${binary}" "${prefix}/games/quillmere")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()

# Runs scripts/gallery on this build into OUT and checks that each of the screens it makes
# is there, a 1080 x 2340 PNG.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QUILL_BUILD_DIR=${BUILD_DIR} ${GALLERY} --built ${OUT}
                RESULT_VARIABLE made OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "scripts/gallery failed (${made}):\n${out}\n${err}")
endif()
foreach(screen splash home tutorial board complete bucket calendar gift settings)
  set(png ${OUT}/${screen}.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "the gallery wrote no ${screen}.png:\n${out}")
  endif()
  # The PNG header: the signature, then the IHDR chunk with width and height.
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 size)
  if(NOT size STREQUAL "0000043800000924")
    message(FATAL_ERROR "${screen}.png is not 1080 x 2340 (IHDR size ${size})")
  endif()
endforeach()
message(STATUS "every screen written at 1080 x 2340")

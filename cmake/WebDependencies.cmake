# The browser build (emscripten): the libraries scripts/web built from the distribution's
# source packages into QUILL_WEB_PREFIX, under the target names the desktop build uses, so
# the folders' own CMakeLists link them unchanged.
if(NOT QUILL_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs QUILL_WEB_PREFIX (scripts/web sets it)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${QUILL_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILL_WEB_PREFIX}")
set(QUILL_BUILD_TESTS OFF)
set(QUILL_BUILD_BENCH OFF)
set(QUILL_BUILD_FUZZ OFF)

# What libc++ 13 lacks, before every source file; exceptions on, as the game throws.
# -mtail-call: the routines hand over to each other (symmetric transfer) without growing the stack.
# The coroutine warning is about that header's own purpose.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/LibcxxCompat.h" -fexceptions -mtail-call
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# pkg-config finds the prefix's own files only.
set(ENV{PKG_CONFIG_LIBDIR} "${QUILL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
# The prefix's package files, not the ones emscripten's own sysroot carries for its ports.
foreach(package SDL2 SDL2_ttf SDL2_image SDL2_mixer fmt freetype)
  set(${package}_DIR "${QUILL_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
find_package(ZLIB REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG with its built-in stb code; its package file asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(simdjson::simdjson STATIC IMPORTED)
set_target_properties(simdjson::simdjson PROPERTIES IMPORTED_LOCATION "${QUILL_WEB_PREFIX}/lib/libsimdjson.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${QUILL_WEB_PREFIX}/include")
add_library(utf8cpp INTERFACE IMPORTED)
set_target_properties(utf8cpp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${QUILL_WEB_PREFIX}/include/utf8cpp")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
                      SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static freetype)

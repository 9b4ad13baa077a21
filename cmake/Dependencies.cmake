# Every dependency is a Debian package; scripts/deps installs them (scripts/web builds the
# browser's from their source packages).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(simdjson REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(ZLIB REQUIRED)
if(QUILL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUILL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
if(QUILL_BUILD_SDL)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
  # SDL2_mixer is loaded when the sound device opens (engine/sdl/MixerLibrary), not linked:
  # its codecs would load with every start. Tests that call it link it themselves.
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  # Linux sound: SDL loads ALSA at run time; the game only quietens its messages.
  pkg_check_modules(ALSA IMPORTED_TARGET alsa)
  if(QUILL_BUILD_TESTS)
    # Window tests: real pointer events (XTest) and window pictures on a virtual display.
    pkg_check_modules(XTEST IMPORTED_TARGET x11 xtst)
  endif()
endif()

# Project-wide warning and sanitizer flags, applied through an interface target
# so third-party code (GoogleTest, simdjson) is not held to them.
add_library(quill_flags INTERFACE)
target_compile_options(quill_flags INTERFACE -Wall -Wextra -Wpedantic)
if(QUILL_WERROR)
  target_compile_options(quill_flags INTERFACE -Werror)
endif()
if(QUILL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quill_add_library(name SOURCES ... DEPS ...): a static library of the project
# with the project's flags and its folder's parent on the include path, so code
# includes "engine/Element.h", "game/save/SaveManager.h" and the like.
function(quill_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE quill_flags)
endfunction()

# quill_add_test(name SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(quill_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock quill_flags)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QUILL_ASSETS_DIR="${QUILL_ASSETS_DIR}"
                             QUILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QUILL_ASSETS_DIR=${QUILL_ASSETS_DIR}")
endfunction()

# quill_add_bench(name SOURCES ... DEPS ...): a Google Benchmark executable (bench_*).
function(quill_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main quill_flags)
  target_compile_definitions(${name} PRIVATE QUILL_ASSETS_DIR="${QUILL_ASSETS_DIR}"
                             QUILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

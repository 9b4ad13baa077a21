# bench_save (codec half): encode/decode of the Database. The save manager's
# benchmarks add their sources to the same executable (target_sources).
quill_add_bench(bench_save
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodecBench.cpp ${CMAKE_SOURCE_DIR}/tests/game/save/CodecFixtures.cpp
  DEPS quill_save_codec)

# Side by side with Mono's BinaryFormatter on the same graph (the C# harness
# of the compatibility tests, in its timing mode).
find_program(QUILL_BENCH_MCS mcs)
find_program(QUILL_BENCH_MONO mono)
if(QUILL_BENCH_MCS AND QUILL_BENCH_MONO)
  set(bench_harness ${CMAKE_CURRENT_BINARY_DIR}/mono/Assembly-CSharp.exe)
  set(bench_harness_src ${CMAKE_SOURCE_DIR}/tests/nrbf/mono/SaveHarness.cs)
  add_custom_command(OUTPUT ${bench_harness}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/mono
    COMMAND ${QUILL_BENCH_MCS} -nologo -optimize+ -out:${bench_harness} ${bench_harness_src}
    DEPENDS ${bench_harness_src})
  add_custom_target(bench_save_compare
    COMMAND $<TARGET_FILE:bench_save> --benchmark_filter=BM_Save
    COMMAND ${QUILL_BENCH_MONO} -O=all ${bench_harness} bench 3000
    DEPENDS bench_save ${bench_harness}
    USES_TERMINAL
    COMMENT "Our codec, then Mono's serializer on the same graph")
endif()

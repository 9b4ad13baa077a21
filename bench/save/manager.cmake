# bench_save_disk: the whole protected save (both copies, synced) on a real disk.
quill_add_bench(bench_save_disk SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveToDiskBench.cpp DEPS quill_save)

# A megabyte pasted into each multi-line field of the real pages, and a key after it. Run by hand (offscreen).
if(TARGET qirna_pages AND TARGET qirna_tools)
    add_executable(bench_fields ${CMAKE_CURRENT_LIST_DIR}/BenchFields.cpp)
    target_link_libraries(bench_fields PRIVATE qirna_pages qirna_tools qirna_res qirna_platform benchmark::benchmark
        Qt6::Widgets Qt6::Test)
endif()

# The commands through the real Qt pages, each against one write of its result. Built with the project, run by
# hand or by scripts/bench.sh (no display needed: Qt's offscreen platform). Only where the Qt program is built.
if(TARGET qirna_pages)
    add_executable(bench_page ${CMAKE_CURRENT_LIST_DIR}/BenchPage.cpp)
    target_link_libraries(bench_page PRIVATE qirna_pages qirna_tools qirna_res qirna_platform benchmark::benchmark
        Qt6::Widgets)
endif()

# The engine alone, on a page that only stores texts. Built with the project, never run as a test.
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/BenchEngine.cpp)
target_link_libraries(bench_engine PRIVATE qirna_cipher benchmark::benchmark)

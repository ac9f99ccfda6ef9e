# Start-up: the program against a bare Qt dialog, both timed from their start to the first map of their window by
# bench/startup.sh. Only where the Qt program is built.
if(TARGET qirna-ruvi)
    find_package(X11 REQUIRED)
    add_executable(bench_bare_dialog ${CMAKE_CURRENT_LIST_DIR}/BareDialog.cpp)
    target_link_libraries(bench_bare_dialog PRIVATE Qt6::Widgets)
    add_executable(bench_map_timer ${CMAKE_CURRENT_LIST_DIR}/MapTimer.cpp)
    target_link_libraries(bench_map_timer PRIVATE X11::X11)
endif()

# The window benchmarks: the real program and bare Qt windows on an X server (Xvfb), driven with X events as a user
# and a window manager would. Only where the Qt program is built; run by bench/window.sh.
if(TARGET qirna-ruvi)
    find_package(X11 REQUIRED)
    if(NOT X11_XTest_FOUND)
        message(FATAL_ERROR "The window benchmarks need the XTest extension's headers (libxtst-dev)")
    endif()
    add_executable(bench_ready ${CMAKE_CURRENT_LIST_DIR}/ReadyBench.cpp ${CMAKE_CURRENT_LIST_DIR}/XSession.h)
    target_include_directories(bench_ready PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_ready PRIVATE X11::X11 X11::Xtst)
endif()

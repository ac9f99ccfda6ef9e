# The window benchmarks: the real program and bare Qt windows on an X server (Xvfb), driven with X events as a user
# and a window manager would. Only where the Qt program is built; run by bench/window.sh.
if(TARGET qirna-ruvi)
    find_package(X11 REQUIRED)
    if(NOT X11_XTest_FOUND OR NOT X11_Xfixes_FOUND)
        message(FATAL_ERROR "The window benchmarks need the headers of XTest and XFIXES (libxtst-dev, libxfixes-dev)")
    endif()
    add_executable(bench_ready ${CMAKE_CURRENT_LIST_DIR}/ReadyBench.cpp ${CMAKE_CURRENT_LIST_DIR}/XSession.h)
    target_include_directories(bench_ready PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_ready PRIVATE X11::X11 X11::Xtst)

    # Shift+Right in a megabyte of text: the program's field against a plain QPlainTextEdit.
    add_executable(bench_select_window ${CMAKE_CURRENT_LIST_DIR}/SelectBenchWindow.cpp)
    target_include_directories(bench_select_window PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_select_window PRIVATE qirna_platform Qt6::Widgets)
    add_executable(bench_select ${CMAKE_CURRENT_LIST_DIR}/SelectBench.cpp ${CMAKE_CURRENT_LIST_DIR}/XSession.h)
    target_include_directories(bench_select PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_select PRIVATE X11::X11 X11::Xtst X11::Xfixes)

    # A click on 加密 to the completion message: the program against a bare dialog that only writes the result.
    add_executable(bench_window_encrypt_dialog ${CMAKE_CURRENT_LIST_DIR}/WindowEncryptDialog.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowEncryptInputs.h)
    target_include_directories(bench_window_encrypt_dialog PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_window_encrypt_dialog PRIVATE qirna_cipher qirna_config Qt6::Widgets)
    add_executable(bench_window_encrypt ${CMAKE_CURRENT_LIST_DIR}/WindowEncrypt.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowEncryptInputs.h ${CMAKE_CURRENT_LIST_DIR}/XSession.h)
    target_include_directories(bench_window_encrypt PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_window_encrypt PRIVATE qirna_app qirna_res qirna_config X11::X11 X11::Xtst)
endif()

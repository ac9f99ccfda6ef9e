# How the Qt tests are built and run.
#
# qirna_add_qt_test(<name> <source>... [ON_X11 | ONLY_ON_X11])
#   Builds the Qt Test executable <name> with the tests' helper library and runs it as the test <name> on Qt's
#   offscreen platform. ON_X11 runs it once more on a private Xvfb server with Qt's X11 platform, as <name>.x11;
#   ONLY_ON_X11 runs it there alone. Link what the test exercises with target_link_libraries(<name> ...).
function(qirna_add_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ON_X11;ONLY_ON_X11" "" "")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE qirna_testsupport Qt6::Test)
    if(NOT arg_ONLY_ON_X11)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0" TIMEOUT 300)
    endif()
    if(arg_ON_X11 OR arg_ONLY_ON_X11)
        add_test(NAME ${name}.x11 COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on-xvfb.sh $<TARGET_FILE:${name}>)
        set_tests_properties(${name}.x11 PROPERTIES TIMEOUT 300)
    endif()
endfunction()

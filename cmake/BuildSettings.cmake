# Checks the build settings at configure time, so a bad value stops the build
# with a clear message instead of producing a program that cannot decrypt.
function(qirna_check_suffix value)
    string(LENGTH "${value}" len)
    if(NOT len EQUAL 9 OR NOT value MATCHES "^[1-9]+$")
        message(FATAL_ERROR
            "QIRNA_KEY_SUFFIX must be exactly nine digits 1 to 9 (no 0, no other character); got \"${value}\"")
    endif()
endfunction()

function(qirna_check_host value)
    if(value STREQUAL "" OR NOT value MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
        message(FATAL_ERROR
            "QIRNA_ABOUT_HOST must be a plain host name such as www.example.com (no scheme, no path); got \"${value}\"")
    endif()
endfunction()

macro(qirna_check_settings)
    qirna_check_suffix("${QIRNA_KEY_SUFFIX}")
    qirna_check_host("${QIRNA_ABOUT_HOST}")
endmacro()

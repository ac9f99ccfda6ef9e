# `cpack -G DEB` in the build folder makes an installable Debian package of what `cmake --install`
# puts in place: the program, its browser module, its desktop entry, its icons, its manual page, and the copyright
# file and changelog that Debian asks of every package.
set(QIRNA_PACKAGE_CONTACT "${QIRNA_COMPANY_NAME} <packages@qirnaruvi.com>")

set(CPACK_PACKAGE_NAME "qirna-ruvi")
set(CPACK_PACKAGE_VENDOR "${QIRNA_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Enciphers short texts with a rune key and a glyph grid")
# The package's long description, in English as Debian's tools read it, with the program's own Chinese line; lines
# of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Qirna Ruvi enciphers short texts, such as chat messages, with a key that
you make and keep yourself: a rune key of the digits 1 to 9 and a glyph grid
of 72 numeric cells. One window with four pages: encrypt, decrypt, random
key tools and about; the interface is in Chinese. The program stores
nothing: no files, no settings, no history.
.
聊天加密，通迅加密，防监听，信息加密。")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QIRNA_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
# The libraries come from the program file itself (dpkg-shlibdeps); what it loads by name does not
# show there: a CJK font for the Chinese interface and Qt's Chinese translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
# Chinese input under fcitx5 reaches a Qt 6 program only through this frontend; without it the program works all
# the same, and IBus needs nothing more.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")

# The browser module uses nothing of libc itself, so the linker's --as-needed would drop it; Debian expects every
# shared object to name libc all the same.
target_link_libraries(qirna-ruvi-browser PRIVATE "-Wl,--push-state,--no-as-needed,-lc,--pop-state")

# The version is that of the project: a package made by the project itself, with its changelog as changelog.gz.
set(QIRNA_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)
set(QIRNA_DOC_DIR share/doc/${CPACK_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/res/copyright.in ${QIRNA_PACKAGE_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/qirna-ruvi.1.in ${QIRNA_PACKAGE_DIR}/qirna-ruvi.1 @ONLY)
find_program(GZIP gzip REQUIRED)
# Compressed as Debian wants it: the best compression, and no name or time stamp, so that each build gives the same
# bytes.
add_custom_command(OUTPUT ${QIRNA_PACKAGE_DIR}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/res/changelog ${QIRNA_PACKAGE_DIR}/changelog
    COMMAND ${GZIP} -9nf ${QIRNA_PACKAGE_DIR}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/res/changelog VERBATIM)
add_custom_command(OUTPUT ${QIRNA_PACKAGE_DIR}/qirna-ruvi.1.gz
    COMMAND ${GZIP} -9nkf ${QIRNA_PACKAGE_DIR}/qirna-ruvi.1
    DEPENDS ${QIRNA_PACKAGE_DIR}/qirna-ruvi.1 VERBATIM)
add_custom_target(qirna_package_docs ALL DEPENDS ${QIRNA_PACKAGE_DIR}/changelog.gz ${QIRNA_PACKAGE_DIR}/qirna-ruvi.1.gz)
install(FILES ${QIRNA_PACKAGE_DIR}/copyright ${QIRNA_PACKAGE_DIR}/changelog.gz DESTINATION ${QIRNA_DOC_DIR})
install(FILES ${QIRNA_PACKAGE_DIR}/qirna-ruvi.1.gz DESTINATION share/man/man1)

# Stripped as Debian strips a package's programs (dh_strip): beside the symbols, which CMake strips, also the
# compiler's .comment and the .note sections, which nothing reads at run time.
string(CONFIGURE [[
    if(CMAKE_INSTALL_DO_STRIP)
        set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        foreach(file "bin/qirna-ruvi" "@QIRNA_BROWSER_MODULE_DIR@/qirna-ruvi-browser-process"
                     "@QIRNA_BROWSER_MODULE_DIR@/qirna-ruvi-browser.so")
            set(unneeded "")
            if(file MATCHES "\\.so$")
                set(unneeded "--strip-unneeded")
            endif()
            execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note ${unneeded}
                "${installed}/${file}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]] qirna_strip_code @ONLY)
install(CODE "${qirna_strip_code}")

include(CPack)

# `cpack -G DEB` in the build folder makes an installable Debian package of what `cmake --install`
# puts in place: the program, its browser module, its desktop entry and its icons.
set(CPACK_PACKAGE_NAME "qirna-ruvi")
set(CPACK_PACKAGE_VENDOR "${QIRNA_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Enciphers short texts with a rune key and a glyph grid")
set(CPACK_PACKAGE_DESCRIPTION "${QIRNA_FILE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QIRNA_COMPANY_NAME} <packages@qirnaruvi.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
# The libraries come from the program file itself (dpkg-shlibdeps); what it loads by name does not
# show there: a CJK font for the Chinese interface and Qt's Chinese translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)

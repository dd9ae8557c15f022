# The Debian package: "cmake --build <build> --target package" (or cpack in the
# build folder) makes tarvel_<version>_<arch>.deb of everything "cmake --install"
# installs, under /usr. The dependencies are read from the program's shared
# libraries by dpkg-shlibdeps (package dpkg-dev), so a Qt 5 build depends on the
# Qt 5 libraries and a Qt 6 build on the Qt 6 ones.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR hollowfen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "hollowfen <tarvel@hollowfen.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file encryption with a one-time pad")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarvel encrypts files with a one-time pad and decrypts them again. For every
file it writes a pad file of random bytes exactly as long as the file
(name.otp) and a cipher file holding the file XOR the pad (name.crypt) beside
it, then deletes the plaintext. Decryption finds each cipher file's pad in the
same folder, restores the plaintext and deletes cipher and pad.

The pad bytes come from the system's secure random generator or, for small
batches, from the quantum random number service of the Australian National
University, combined with the system's own bytes.

A Qt desktop program with a German and an English interface; it opens .crypt
files from the file manager.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian packages carry stripped programs; the build folder keeps the debug information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own catalogues translate the standard dialogs; the trusted root
# certificates let the quantum service and the bug report verify their servers.
if(TARVEL_QT_MAJOR STREQUAL "5")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qttranslations5-l10n, ca-certificates")
else()
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, ca-certificates")
endif()

include(CPack)

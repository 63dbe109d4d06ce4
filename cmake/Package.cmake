# The Debian package, rxmwin_<version>_<arch>.deb, made by cpack in a build configured with the prefix /usr
# (scripts/package). Its libraries come from dpkg-shlibdeps; what the binary opens at run time is named here:
# the Japanese fonts (the IPA ones first, any Mincho and Gothic, or Noto CJK), Qt's translations, the Wayland
# platform plugin and the CUPS library (opened to withdraw a job).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rxmwin)
set(CPACK_PACKAGE_VERSION ${RXM_VERSION})
set(CPACK_PACKAGE_CONTACT "RXM developers <rxm@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertical manuscript editor for Japanese prose")
# One paragraph: cpack folds it into the control file's description.
set(CPACK_PACKAGE_DESCRIPTION "RXM is a desktop editor for Japanese prose written vertically on manuscript paper (genkou-youshi): every character sits in one cell of a ruled grid, lines run from the top of the page to its foot and follow each other from right to left. Documents, text files in Shift-JIS or UTF-8, vertical printing and PDF export.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-mincho | fonts-japanese-mincho | fonts-noto-cjk, fonts-ipafont-gothic | fonts-japanese-gothic | fonts-noto-cjk, qt6-translations-l10n, qt6-wayland, libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, ibus-mozc | fcitx5-mozc")
# The package holds only what `cmake --install` puts under the prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)

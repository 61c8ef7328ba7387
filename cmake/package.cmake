# The Debian package (make package): the installed files of install.cmake with declared
# dependencies. Library dependencies are computed with dpkg-shlibdeps; the run-time pieces that no
# library names (the sound back-end's plugins, the Japanese font) are declared here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dodivaza)
set(CPACK_PACKAGE_VENDOR VANTO)
set(CPACK_PACKAGE_CONTACT "VANTO <support@vanto.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "すずらん起動カウンター - characters greet you at every desktop start")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-ipafont-gothic, qt6-translations-l10n")
# The extended description, one paragraph: CPack indents each line by one space for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two characters of the game appear in a small always-on-top window at every desktop
start; the right one greets you by name with a line chosen by date and time and speaks it
when the game's voice files are installed. A settings window picks the characters, shows
launch statistics, installs the voices from the game CD-ROM and registers autostart.")
include(CPack)

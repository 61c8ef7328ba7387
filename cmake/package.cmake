# The Debian package (make package): the installed files of install.cmake with declared
# dependencies. Depends holds what the program cannot work without: the libraries it links
# (dpkg-shlibdeps), the sound back-end's plugins that play the voices (playbin, the WAVE parser),
# the Japanese font and the toolkit's Japanese texts. Recommends holds what normal use needs:
# xdg-open for the user guide of the help menu, and an audio output for GStreamer, ALSA's where no
# sound server runs and PulseAudio's (PipeWire's pulse server included) where one does.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dodivaza)
set(CPACK_PACKAGE_VENDOR VANTO)
set(CPACK_PACKAGE_CONTACT "VANTO <support@vanto.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "すずらん起動カウンター - characters greet you at every desktop start")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, gstreamer1.0-alsa, gstreamer1.0-pulseaudio")
# The extended description, one paragraph of lines under 80 columns: CPack indents each line by
# one space for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two characters of the game appear in a small always-on-top window at every
desktop start; the right one greets you by name with a line chosen by date and
time and speaks it when the game's voice files are installed. A settings window
picks the characters, shows launch statistics, installs the voices from the
game CD-ROM and registers autostart.")
# The one maintainer script: at purge, the all-users autostart entry goes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/resources/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The library dependencies come from dpkg-shlibdeps, run here at packaging time on the built
# program and modules, not by CPack's own option: that option also makes CPack call ldconfig from
# generated maintainer scripts for any library under /usr/lib, which the private module folder
# /usr/lib/dodivaza does not need.
set(shlibdeps_script ${CMAKE_BINARY_DIR}/CPackShlibdeps.cmake)
set(shlibdeps_code [[
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work "@CMAKE_BINARY_DIR@/shlibdeps")
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "")
  execute_process(
    COMMAND dpkg-shlibdeps -O "$<TARGET_FILE:dodivaza>" "$<TARGET_FILE:dodivaza_media>"
            "$<TARGET_FILE:dodivaza_journal>" "$<TARGET_FILE:dodivaza_sounds>"
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE found ERROR_VARIABLE problems RESULT_VARIABLE status)
  file(REMOVE_RECURSE "${work}")
  if(NOT status EQUAL 0 OR NOT found MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no library dependencies: ${problems}")
  endif()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
endif()
]])
string(CONFIGURE "${shlibdeps_code}" shlibdeps_code @ONLY)
file(GENERATE OUTPUT ${shlibdeps_script} CONTENT "${shlibdeps_code}")
set(CPACK_PROJECT_CONFIG_FILE ${shlibdeps_script})
include(CPack)

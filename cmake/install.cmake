# Installation: the program, its launcher, the user guide, the menu entry, AppStream metadata and
# the icon in the hicolor theme. `cmake --install build --prefix <dir>` works for any prefix.
include(GNUInstallDirs)

set(DODIVAZA_INSTALLED_EXE ${CMAKE_INSTALL_FULL_BINDIR}/dodivaza)
set(DODIVAZA_INSTALLED_LAUNCHER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/dodivaza/dodivaza-launch)
configure_file(resources/desktop/dodivaza-launch.in ${CMAKE_BINARY_DIR}/dodivaza-launch @ONLY)
configure_file(resources/desktop/jp.vanto.dodivaza.desktop.in
               ${CMAKE_BINARY_DIR}/jp.vanto.dodivaza.desktop @ONLY)

install(TARGETS dodivaza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/dodivaza-launch
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/dodivaza)
install(FILES resources/README.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/dodivaza)
install(FILES ${CMAKE_BINARY_DIR}/jp.vanto.dodivaza.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/jp.vanto.dodivaza.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES resources/images/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME dodivaza.png)
endforeach()

# Installation: the program, its launcher, the user guide, the menu entry, AppStream metadata and
# the icon in the hicolor theme. `cmake --install build --prefix <dir>` works for any prefix: the
# launcher and the menu entry name the installed program by absolute path, so they are written at
# install time, from the prefix of that install (DESTDIR, as the package build uses, is not part
# of the path), in a temporary folder, so that installing needs no write access to the build.
include(GNUInstallDirs)

set(launch_dir ${CMAKE_INSTALL_LIBEXECDIR}/dodivaza)
set(apps_dir ${CMAKE_INSTALL_DATADIR}/applications)
install(CODE "
  set(DODIVAZA_INSTALLED_EXE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dodivaza\")
  set(DODIVAZA_INSTALLED_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${launch_dir}/dodivaza-launch\")
  set(temp /tmp)
  if(DEFINED ENV{TMPDIR})
    set(temp \"\$ENV{TMPDIR}\")
  endif()
  string(RANDOM LENGTH 12 tag)
  set(stage \"\${temp}/dodivaza-install-\${tag}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/resources/desktop/dodivaza-launch.in\"
                 \"\${stage}/dodivaza-launch\" @ONLY)
  configure_file(\"${PROJECT_SOURCE_DIR}/resources/desktop/jp.vanto.dodivaza.desktop.in\"
                 \"\${stage}/jp.vanto.dodivaza.desktop\" @ONLY)
  file(INSTALL \"\${stage}/dodivaza-launch\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${launch_dir}\"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  file(INSTALL \"\${stage}/jp.vanto.dodivaza.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${apps_dir}\"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(REMOVE_RECURSE \"\${stage}\")
")

install(TARGETS dodivaza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/README.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/dodivaza)
install(FILES resources/desktop/jp.vanto.dodivaza.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES resources/images/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME dodivaza.png)
endforeach()

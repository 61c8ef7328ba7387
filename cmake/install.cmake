# Installation: the program, its launcher, the user guide, the menu entry, AppStream metadata, the
# icon in the hicolor theme, the manual page, the copyright and the changelog. `cmake --install build --prefix <dir>` works for any prefix (a
# space, a quote or a "%" in it included): the launcher and the menu entry name the installed
# program by absolute path, so dodivaza_installentries writes them at install time, from the
# prefix of that install (DESTDIR, as the package build uses, is not part of the path), in a
# temporary folder, so that installing needs no write access to the build.
include(GNUInstallDirs)

set(launch_dir ${CMAKE_INSTALL_LIBEXECDIR}/dodivaza)
set(apps_dir ${CMAKE_INSTALL_DATADIR}/applications)
# The installed program finds its launcher from its own folder: its presence there tells an
# installed program from a build tree or a portable copy.
file(RELATIVE_PATH launcher_from_bindir ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/dodivaza/dodivaza-launch)
target_compile_definitions(dodivaza_platform PRIVATE
  DODIVAZA_LAUNCHER_FROM_BINDIR="${launcher_from_bindir}")
install(CODE "
  set(temp /tmp)
  if(DEFINED ENV{TMPDIR})
    set(temp \"\$ENV{TMPDIR}\")
  endif()
  string(RANDOM LENGTH 12 tag)
  set(stage \"\${temp}/dodivaza-install-\${tag}\")
  file(MAKE_DIRECTORY \"\${stage}\")
  execute_process(
    COMMAND \"$<TARGET_FILE:dodivaza_installentries>\"
            \"${PROJECT_SOURCE_DIR}/resources/desktop/dodivaza-launch.in\"
            \"${PROJECT_SOURCE_DIR}/resources/desktop/jp.vanto.dodivaza.desktop.in\"
            \"\${stage}\"
            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dodivaza\"
            \"\${CMAKE_INSTALL_PREFIX}/${launch_dir}/dodivaza-launch\"
    RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    file(REMOVE_RECURSE \"\${stage}\")
    message(FATAL_ERROR \"The launcher and the menu entry could not be written for this prefix\")
  endif()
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

# The manual page and, in the documentation folder, the copyright and the changelog, the last two
# in Debian's formats; the manual page and the changelog compressed as Debian's policy asks
# (gzip -9n: no name or time in the file, so that every build gives the same bytes).
find_program(GZIP gzip REQUIRED)
set(doc_stage ${CMAKE_BINARY_DIR}/doc)
set(compressed)
foreach(source resources/man/dodivaza.1 resources/debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${doc_stage}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${doc_stage}/${name}
    COMMAND ${GZIP} -9nf ${doc_stage}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND compressed ${doc_stage}/${name}.gz)
endforeach()
add_custom_target(dodivaza_docs DEPENDS ${compressed})
add_dependencies(dodivaza dodivaza_docs)
install(FILES ${doc_stage}/dodivaza.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/debian/copyright ${doc_stage}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

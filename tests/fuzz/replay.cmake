# The fuzz targets' seed corpora and past findings, replayed as ordinary tests.
# dodivaza_add_fuzz_replay(<target> <libraries> <sources>...)
function(dodivaza_add_fuzz_replay target)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(replay_${target} ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp ${ARG_SOURCES})
  target_link_libraries(replay_${target} PRIVATE ${ARG_LIBS})
  target_include_directories(replay_${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME replay_${target} COMMAND replay_${target}
           ${CMAKE_CURRENT_LIST_DIR}/corpus/${target} ${CMAKE_CURRENT_LIST_DIR}/regressions/${target})
endfunction()

dodivaza_add_fuzz_replay(fuzz_hive SOURCES ${PROJECT_SOURCE_DIR}/platform/linux/hive.cpp
                         ${PROJECT_SOURCE_DIR}/core/text.cpp)
dodivaza_add_fuzz_replay(fuzz_hive_file LIBS dodivaza_platform)
dodivaza_add_fuzz_replay(fuzz_history LIBS dodivaza_logic)
dodivaza_add_fuzz_replay(fuzz_history_file LIBS dodivaza_logic dodivaza_platform)
dodivaza_add_fuzz_replay(fuzz_expandnames LIBS dodivaza_logic)
dodivaza_add_fuzz_replay(fuzz_desktopentry LIBS dodivaza_logic dodivaza_platform)
dodivaza_add_fuzz_replay(fuzz_xsettings LIBS dodivaza_desktopsounds)

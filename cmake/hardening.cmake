# The distribution's hardening flags, as dpkg-buildflags gives them to every Debian package:
# fortified C library calls (-D_FORTIFY_SOURCE=2), stack protection, format-string checks, a
# read-only relocation table bound at start (-z relro, -z now); position-independent executables
# are the compiler's default. Only the hardening features are taken: the build type keeps its own
# optimisation and debug options, and the build keeps its source paths (the package strips its
# files). The fortified calls need optimisation, so a Debug build goes without them; a sanitizer
# build goes without any of these, as the sanitizers replace the same calls with checks of their
# own. Without dpkg-buildflags (a distribution that is not Debian's), the build is left as it is.
option(DODIVAZA_HARDENING "Build with the distribution's hardening flags (dpkg-buildflags)" ON)
if(DODIVAZA_HARDENING AND NOT DODIVAZA_SANITIZE)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    set(hardening_env
        "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
        "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env ${hardening_env} ${DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
      endif()
      separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
    endforeach()
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${hardening_CPPFLAGS}>" ${hardening_CXXFLAGS})
    add_link_options(${hardening_LDFLAGS})
    list(JOIN hardening_CPPFLAGS " " shown_cppflags)
    list(JOIN hardening_CXXFLAGS " " shown_cxxflags)
    list(JOIN hardening_LDFLAGS " " shown_ldflags)
    message(STATUS "Hardening: ${shown_cppflags} ${shown_cxxflags} ${shown_ldflags}")
  else()
    message(STATUS "Hardening: no dpkg-buildflags, the build has the compiler's defaults")
  endif()
endif()

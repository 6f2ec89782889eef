# Read by cpack: the package's dependencies from the shared libraries of the
# programs, found by dpkg-shlibdeps on the two programs alone. (CPack's own
# search runs `file` once for every file of the package, the whole data set
# included, which costs minutes.)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(dir ${CPACK_PACKAGE_DIRECTORY}/shlibdeps)
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/debian/control "")  # dpkg-shlibdeps wants a source package's control file
  execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_TOVELA_PROGRAMS}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE failed
    OUTPUT_VARIABLE found
    ERROR_VARIABLE errors)
  if(failed OR NOT found MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${CPACK_TOVELA_PROGRAMS}: ${errors}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
  file(REMOVE_RECURSE ${dir})
endif()

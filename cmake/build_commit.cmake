# Writes OUT, a source file defining kBuildCommit: COMMIT when given, else the
# source tree's git commit, else "". The file is rewritten only when the text
# changes, so that a build with nothing new links nothing again.
if(NOT COMMIT)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
      OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(COMMIT "")
    endif()
  endif()
endif()
set(text "// Written by the build (cmake/build_commit.cmake).\n#include \"shell/version.h\"\n\nconst char kBuildCommit[] = \"${COMMIT}\";\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()

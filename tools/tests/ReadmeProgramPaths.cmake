# Every program the README names by its path in the build folder (`build/tools/xlsdump`) is there
# once the project is built, so that a person copying the path from the README runs the program.
# Usage: cmake -DREADME=README.md -DBUILD_DIR=build -P ReadmeProgramPaths.cmake
file(READ ${README} readme)
# A path starts a quoted command (`build/tools/gridconv IN OUT`); folders end in "/".
string(REGEX MATCHALL "`build/[^` ]*[^`/ ][` ]" named "${readme}")
list(REMOVE_DUPLICATES named)
if(named STREQUAL "")
  message(FATAL_ERROR "${README} names no program in the build folder")
endif()
set(missing "")
foreach(quoted IN LISTS named)
  string(REGEX REPLACE "^`build/(.*).$" "\\1" path "${quoted}")
  if(NOT EXISTS ${BUILD_DIR}/${path} OR IS_DIRECTORY ${BUILD_DIR}/${path})
    list(APPEND missing "build/${path}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${README} names programs that the build does not make there: ${missing}")
endif()

# Every public header of the libraries compiles on its own, included twice (so
# its include guard works too), and all of them compile together in one file:
# generated sources (HeaderCheckSources.cmake) built with everything else.
# Headers under tests/ are the tests' own; the owning wrappers of C libraries
# (*Wrappers.h) and the GTK host's headers are read only by the sources that
# link those libraries.

# The static libraries defined in Dir and below it.
function(vistra_collect_libraries Dir Out)
  set(found "")
  get_property(targets DIRECTORY "${Dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(children DIRECTORY "${Dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    vistra_collect_libraries("${child}" below)
    list(APPEND found ${below})
  endforeach()
  set(${Out} ${found} PARENT_SCOPE)
endfunction()

set(globs "")
foreach(folder IN ITEMS platform xlsAdapter testsupport render map controls grid grideditors spreadsheet memo menus app)
  list(APPEND globs "${folder}/*.h")
endforeach()
file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" ${globs})
list(FILTER headers EXCLUDE REGEX "/tests/|Wrappers\\.h$|^platform/backend/gtk/")
list(SORT headers)

include(${CMAKE_CURRENT_LIST_DIR}/HeaderCheckSources.cmake)
get_property(openers GLOBAL PROPERTY VISTRA_BATCH_OPENERS)
vistra_header_check_sources("${PROJECT_SOURCE_DIR}" "${headers}" "${openers}" "${CMAKE_BINARY_DIR}/headercheck" sources)

vistra_collect_libraries("${PROJECT_SOURCE_DIR}" libraries)
add_library(vistra_header_check OBJECT ${sources})
target_link_libraries(vistra_header_check PRIVATE ${libraries} GTest::gtest GTest::gmock)
# Only the compiler's reading of the headers matters: no code to optimise or debug.
target_compile_options(vistra_header_check PRIVATE -O0 -g0)

add_test(NAME HeaderCheck.HeadersProvenInsideAnothersCheckStillFail
         COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DWORK=${CMAKE_BINARY_DIR}/headercheck_test
                 -P ${CMAKE_CURRENT_LIST_DIR}/tests/HeaderCheckSourcesTest.cmake)

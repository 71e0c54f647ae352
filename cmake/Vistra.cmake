# Helpers shared by every folder's CMakeLists.txt.

# vistra_library(<target> SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# A static library whose headers are included as "folder/File.h" from the
# repository root.
# Its sources compile in batches (vistra_batched_sources): about three quarters of a
# library source's compile is the reading of the headers it includes.
function(vistra_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  vistra_batched_sources(${target})
endfunction()

# A test command prefixed with it runs on a virtual display of its own (see the
# script): tests that drive windows with real X input need not wait for each other.
set(VISTRA_OWN_DISPLAY ${PROJECT_SOURCE_DIR}/tools/OwnDisplay.sh)

# vistra_display_test_properties(<variable>): sets <variable> to the properties
# of the next test on a display of its own. Its time limit: it runs beside the
# rest of the suite, window tests included, on two cores in CI, where it takes
# several times what it takes on a quiet machine; a test that hangs still ends
# well within the CI run. No lock keeps such tests apart: each has its display,
# pointer, focus and clipboard to itself, and waits for what it checks.
function(vistra_display_test_properties variable)
  # A clean clone has no record of how long each test took, so CTest starts tests
  # in the order they were registered and the window tests, the longest, would
  # come last; a high cost starts them first, beside the rest of the suite.
  set(${variable} TIMEOUT 600 COST 1000 PARENT_SCOPE)
endfunction()

# vistra_display_test(<test> [<property> <value>]...): gives a test that runs on
# a display of its own (VISTRA_OWN_DISPLAY) its time limit and the further
# properties given.
function(vistra_display_test test)
  vistra_display_test_properties(properties)
  set_tests_properties(${test} PROPERTIES ${ARGN} ${properties})
endfunction()

# A test program's own code is set-up and checks around the libraries' calls, and each
# of its sources costs about twice a library's source (it reads GoogleTest besides
# what it tests): in the optimised build it compiles at -O0, which takes about 30 %
# less CPU time than -O1 (and -O1 markedly less than -O2), while the tests' run
# hardly changes: their time goes to the libraries' work and to starting each
# case's process. The libraries and the programs a person runs keep the build
# type's flags.
set(VISTRA_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo>:-O0>)

# vistra_batched_sources(<target>): compiles the target's sources in batches, several
# sources to one compiler run (a unity build): most of a source's compile is the reading
# of the headers it includes, and a batch reads them once. So the sources of one target
# share one file's scope: names private to a source must differ from those of the
# target's other sources. GCC warns of a class with a member of a type private to its
# file when that file is not the one compiled, as in a batch; the warning is for headers
# that several sources include, which a batched source is not.
# A batch names its sources relative to the repository (found through the include path
# every target has), never by this clone's absolute path as CMake's own unity build
# does: a compiler cache filled by one clone then serves the next, wherever it lies.
# The batches are written at the end of the folder's CMakeLists.txt, so that sources
# added to the target later are batched too.
# SIZE is the number of sources to a batch (VISTRA_BATCH_SIZE by default): a larger
# batch reads the shared headers fewer times, a smaller one leaves more compiles to
# run side by side and less to compile again when one source changes.
function(vistra_batched_sources target)
  cmake_parse_arguments(ARG "" "SIZE" "" ${ARGN})
  if(NOT ARG_SIZE)
    set(ARG_SIZE ${VISTRA_BATCH_SIZE})
  endif()
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vistra_write_batches [[${target}]] ${ARG_SIZE})")
endfunction()

set(VISTRA_BATCH_SIZE 8)

function(vistra_write_batches target size)
  get_target_property(sources ${target} SOURCES)
  set(portable "")
  set(clonePaths "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE inRepository)
    get_source_file_property(own "${source}" COMPILE_DEFINITIONS)
    get_source_file_property(alone "${source}" SKIP_UNITY_BUILD_INCLUSION)
    # A source with definitions of its own or marked to compile alone, a generated
    # one or a header is left out of the batches.
    if(NOT inRepository OR own OR alone OR NOT path MATCHES "\\.(cpp|cc)$"
       OR path MATCHES "^${CMAKE_BINARY_DIR}/")
      continue()
    endif()
    # The sources that read this clone's paths (vistra_test_paths) are batched apart,
    # so that only their batches differ from one clone to the next.
    file(STRINGS "${path}" pathsIncluded REGEX "^#include \"TestPaths.h\"" LIMIT_COUNT 1)
    if(pathsIncluded)
      list(APPEND clonePaths "${path}")
    else()
      list(APPEND portable "${path}")
    endif()
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  set(index 0)
  set(batchFiles "")
  # A batch's first source is read first in its compile, so the header check takes the
  # header it opens with as proven to compile on its own (HeaderCheckSources.cmake):
  # unless definitions of the target's own might change what that header says.
  get_target_property(ownDefinitions ${target} COMPILE_DEFINITIONS)
  foreach(group IN ITEMS portable clonePaths)
    set(text "")
    set(inBatch 0)
    foreach(path IN LISTS ${group})
      if(inBatch EQUAL 0 AND NOT ownDefinitions)
        set_property(GLOBAL APPEND PROPERTY VISTRA_BATCH_OPENERS "${path}")
      endif()
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
      string(APPEND text "#include \"${relative}\"\n")
      math(EXPR inBatch "${inBatch} + 1")
      if(inBatch EQUAL size)
        vistra_write_batch()
      endif()
    endforeach()
    if(inBatch GREATER 0)
      vistra_write_batch()
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batchFiles})
endfunction()

# Writes the batch collected in vistra_write_batches' text (only when its text changes,
# so configuring again rebuilds nothing) and starts the next.
macro(vistra_write_batch)
  set(_batch "${folder}/batch${index}.cpp")
  file(CONFIGURE OUTPUT "${_batch}"
       CONTENT "// Generated by CMake: a batch of ${target}'s sources compiled as one.\n${text}" @ONLY)
  list(APPEND batchFiles "${_batch}")
  math(EXPR index "${index} + 1")
  set(text "")
  set(inBatch 0)
endmacro()

# vistra_test_program(<target>): compiles a test program's own sources as above, in
# batches twice the libraries' size: each source reads GoogleTest and much of the
# libraries' headers besides, so a batch of 16 takes about a quarter less CPU time per
# source than one of 8.
function(vistra_test_program target)
  target_compile_options(${target} PRIVATE ${VISTRA_TEST_COMPILE_OPTIONS})
  vistra_batched_sources(${target} SIZE 16)
endfunction()

# vistra_test_paths(<target> [<NAME> <path>]...): gives the program's sources the header
# TestPaths.h, which defines VISTRA_SOURCE_DIR (the repository), VISTRA_TEST_DATA (the
# program's tests/data folder) and each further NAME as its path, for the sources that
# read files. The paths are this clone's own, so they are kept off the command line every
# source compiles with: the sources that do not include the header then compile the same
# in every clone, and a compiler cache filled by one clone serves the next, wherever it lies.
function(vistra_test_paths target)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_paths")
  set(extra "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND extra "#define ${name} \"${path}\"\n")
  endwhile()
  file(CONFIGURE OUTPUT "${folder}/TestPaths.h" CONTENT [=[
// Generated by CMake for @target@: where this clone keeps the test data and the sources.
#pragma once
#define VISTRA_TEST_DATA "@CMAKE_CURRENT_SOURCE_DIR@/tests/data"
#define VISTRA_SOURCE_DIR "@PROJECT_SOURCE_DIR@"
@extra@]=] @ONLY)
  target_include_directories(${target} PRIVATE "${folder}")
endfunction()

# vistra_tests(<target> [HEADLESS] [OWN_DISPLAY] SOURCES ... DEPENDS ... [PROPERTIES ...])
# One GoogleTest executable per library; CTest runs each of its suites as a test
# (vistra_test_suites), so building never has to execute the tests. Every test
# program links the test support (testsupport/); HEADLESS gives it the main that
# runs the tests on the headless backend, for tests that drive windows;
# OWN_DISPLAY runs each case as a test of its own on a display of its own
# (VISTRA_OWN_DISPLAY).
# A program given vistra_backend, or HEADLESS, gets the backend that loads the
# toolkit only when a test first opens the display (vistra_backend_lazy): most
# suites never open the display, and loading the toolkit's libraries was most
# of such a process's start. A program that
# calls the toolkit itself (the real-X test support, GTK or WebKit linked
# directly) links the backend whole.
function(vistra_tests target)
  cmake_parse_arguments(ARG "HEADLESS;OWN_DISPLAY" "" "SOURCES;DEPENDS;PROPERTIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set(backend "")
  if(ARG_HEADLESS OR vistra_backend IN_LIST ARG_DEPENDS)
    set(backend vistra_backend_lazy)
    foreach(dependency IN LISTS ARG_DEPENDS)
      if(dependency MATCHES "^vistra_testsupport_x$|^vistra_web_testing$|^PkgConfig::.*(GTK|WEBKIT)")
        set(backend vistra_backend)
      endif()
    endforeach()
    list(REMOVE_ITEM ARG_DEPENDS vistra_backend)
  endif()
  if(ARG_HEADLESS)
    set(main vistra_testsupport_headless)
  else()
    set(main GTest::gtest_main)
  endif()
  # The backend comes after the main, which installs the headless one.
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} vistra_testsupport ${main} ${backend} GTest::gmock)
  vistra_test_program(${target})
  vistra_test_paths(${target})
  if(ARG_OWN_DISPLAY)
    # The test discovery runs every case's command through the emulator.
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${VISTRA_OWN_DISPLAY})
    vistra_display_test_properties(display)
    list(APPEND ARG_PROPERTIES ${display})
  endif()
  if(ARG_OWN_DISPLAY)
    # A case on a display of its own runs in a process of its own too.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ${ARG_PROPERTIES})
  else()
    vistra_test_suites(${target} ${ARG_PROPERTIES})
  endif()
endfunction()

# vistra_test_suites(<target> [<property> <value>]...): registers a test per GoogleTest
# suite of the program (<target>.<Suite>), each running the suite's cases in one
# process, with the properties given. The suites are listed when CTest starts
# (cmake/GTestSuites.cmake), so building never runs the tests, and listed again
# once the program is rebuilt.
function(vistra_test_suites target)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(program "$<TARGET_FILE:${target}>")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [==[${program}]==])
  if(NOT EXISTS [==[${base}_suites.cmake]==] OR
     NOT [==[${base}_suites.cmake]==] IS_NEWER_THAN [==[${program}]==] OR
     NOT [==[${base}_suites.cmake]==] IS_NEWER_THAN \${CMAKE_CURRENT_LIST_FILE} OR
     NOT [==[${base}_suites.cmake]==] IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
    set(VISTRA_TEST_PROGRAM [==[${program}]==])
    set(VISTRA_TEST_NAME [==[${target}]==])
    set(VISTRA_TEST_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
    set(VISTRA_TEST_PROPERTIES [==[${ARGN}]==])
    set(VISTRA_TEST_LIST [==[${base}_suites.cmake]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
  endif()
  include([==[${base}_suites.cmake]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# vistra_benchmark(<target> SOURCES ... DEPENDS ...)
function(vistra_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT VISTRA_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  # The library's own main, with each run's growth for ten times the size (bench/GrowthMain.cpp).
  if(NOT TARGET vistra_bench_main)
    add_library(vistra_bench_main STATIC ${PROJECT_SOURCE_DIR}/bench/GrowthMain.cpp)
    target_link_libraries(vistra_bench_main PUBLIC benchmark::benchmark)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} vistra_bench_main)
  # A smoke run proves the benchmark still works; the figures come from manual runs.
  # VISTRA_BENCH_SMALL asks the program for small inputs (bench/BenchSize.h), so
  # that the run takes seconds; a developer's run builds them at full size.
  add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.01)
  set_tests_properties(${target}.smoke PROPERTIES LABELS bench ENVIRONMENT VISTRA_BENCH_SMALL=1)
endfunction()

# vistra_resources(<target> <folder>)
# Compiles every file of <folder> into <target> as a named resource that
# TResourceStream reads: the name is the file name without its extension in
# capitals ("LOADER.gif" -> "LOADER"), the type follows the extension (.bmp
# BITMAP, .ico ICON, .cur CURSOR, .gif GIF, .png PNG, .jpg JPEG, anything else
# RCDATA). A program that links
# the target always gets the resources, even from a static library.
function(vistra_resources target folder)
  get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB files CONFIGURE_DEPENDS "${folder}/*")
  list(SORT files)
  string(MAKE_C_IDENTIFIER "vistra_resources_${target}" anchor)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  set(script "${CMAKE_BINARY_DIR}/vistra_resources_generate.cmake")
  # Written only when its text changes, so configuring again does not make every
  # program with resources build and link anew.
  file(CONFIGURE OUTPUT "${script}" CONTENT [=[
# Writes a C++ file that holds the resource files as arrays and registers them.
string(REPLACE "|" ";" FILES "${FILES}")
set(text "// Generated from the resource files; changes are lost on the next build.\n")
string(APPEND text "#include \"platform/classes/Resources.h\"\n\n#include <cstdint>\n\nnamespace {\n\n")
set(registrations "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME_WE)
  get_filename_component(ext "${file}" LAST_EXT)
  string(TOUPPER "${name}" name)
  string(TOLOWER "${ext}" ext)
  set(type RCDATA)
  if(ext STREQUAL ".bmp")
    set(type BITMAP)
  elseif(ext STREQUAL ".ico")
    set(type ICON)
  elseif(ext STREQUAL ".cur")
    set(type CURSOR)
  elseif(ext STREQUAL ".gif")
    set(type GIF)
  elseif(ext STREQUAL ".png")
    set(type PNG)
  elseif(ext STREQUAL ".jpg" OR ext STREQUAL ".jpeg")
    set(type JPEG)
  endif()
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    set(bytes "0")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],)" "\\1\n" bytes "${bytes}")
  endif()
  math(EXPR size "${digits} / 2")
  string(APPEND text "const std::uint8_t resource${index}[] = {\n${bytes}};\n\n")
  string(APPEND registrations "        classes::RegisterResource(\"${name}\", \"${type}\", resource${index}, ${size});\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "struct Registrar {\n    Registrar()\n    {\n${registrations}    }\n} registrar;\n\n} // namespace\n\n")
string(APPEND text "// Referenced by the linker options of the target, so that the registrations are linked in.\n")
string(APPEND text "extern \"C\" const int ${ANCHOR} = 0;\n")
file(WRITE "${OUTPUT}" "${text}")
]=] @ONLY)
  string(REPLACE ";" "|" fileArgument "${files}")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DFILES=${fileArgument}" "-DOUTPUT=${output}" "-DANCHOR=${anchor}"
            -P "${script}"
    DEPENDS ${files} "${script}"
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_link_options(${target} INTERFACE "LINKER:--undefined=${anchor}")
endfunction()

# vistra_include_fragments(<glob>)
# Includes every file of the current folder matching <glob>. A library whose
# areas are built side by side keeps each area's files in its own fragment, so
# work on one area never edits another's list.
macro(vistra_include_fragments glob)
  file(GLOB _vistra_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${glob})
  foreach(_vistra_fragment IN LISTS _vistra_fragments)
    include(${_vistra_fragment})
  endforeach()
endmacro()

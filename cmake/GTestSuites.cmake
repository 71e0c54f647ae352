# Lists a GoogleTest program's suites when CTest starts, and writes one test per
# suite that runs the suite's cases in one process (--gtest_filter=<Suite>.*).
# A process per case started the program some 3,000 times a run, each start
# costing more than most cases; the cases are still run and reported by name in
# the test's output. A test is named <program>.<Suite>: two programs may have
# suites of one name. Included by the CTest file vistra_test_suites writes, in
# CTest's script mode, with VISTRA_TEST_PROGRAM, VISTRA_TEST_NAME (the program's
# name), VISTRA_TEST_DIRECTORY, VISTRA_TEST_PROPERTIES and VISTRA_TEST_LIST (the
# file to write) set.

execute_process(
  COMMAND "${VISTRA_TEST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${VISTRA_TEST_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listingErrors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${VISTRA_TEST_PROGRAM} --gtest_list_tests failed (${status}):\n"
                      "${listing}${listingErrors}")
endif()

# The listing names a suite on a line of its own ("Suite." or "Prefix/Suite/0.  # TypeParam = int")
# and each of its cases below it, indented ("  Case" or "  Case/1  # GetParam() = 2").
# A suite is registered when it has a case that runs: disabled suites and cases never do.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(text "# Generated from ${VISTRA_TEST_PROGRAM} --gtest_list_tests; rewritten when it is rebuilt.\n")
# A suite takes the time of all its cases, which had 300 s each: the longest suites
# (a reader's cases against its peer programs) took 150 s on a loaded machine.
# Properties given to the program come after, so a TIMEOUT among them wins.
set(suiteTimeout 600)
set(suite "")
set(cases 0)
set(total 0)
macro(vistra_register_suite)
  if(NOT suite STREQUAL "" AND cases GREATER 0)
    set(name "${VISTRA_TEST_NAME}.${suite}")
    string(APPEND text "add_test([==[${name}]==] [==[${VISTRA_TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
                       "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${VISTRA_TEST_DIRECTORY}]==]"
                       " TIMEOUT ${suiteTimeout}")
    foreach(property IN LISTS VISTRA_TEST_PROPERTIES)
      string(APPEND text " [==[${property}]==]")
    endforeach()
    string(APPEND text ")\n")
    math(EXPR total "${total} + ${cases}")
  endif()
endmacro()
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*" "" line "${line}")
  if(line MATCHES "^  (.+)$")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR cases "${cases} + 1")
    endif()
  elseif(line MATCHES "^([^ ].*)\\.$")
    vistra_register_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(cases 0)
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      set(suite "")
    endif()
  endif()
endforeach()
vistra_register_suite()
string(APPEND text "# ${total} cases\n")
file(WRITE "${VISTRA_TEST_LIST}" "${text}")

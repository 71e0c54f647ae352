# Lists a GoogleTest program's suites when CTest starts, and writes one test per
# suite that runs the suite's cases in one process (--gtest_filter=<Suite>.*), or
# one per part of a long suite.
# A process per case started the program some 3,000 times a run, each start
# costing more than most cases; the cases are still run and reported by name in
# the test's output. A test is named <program>.<Suite>[.<part>]: two programs may have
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
# A suite of more cases is run in parts of at most this many, each a test named
# <program>.<Suite>.<part>: a suite of 50 cases against a peer program took eight
# minutes on a loaded machine, longer than a test may take, and as one test it
# would keep one core busy after the others had finished.
set(casesAPart 16)
# A part takes the time of all its cases, which had 300 s each when each was a test.
# Properties given to the program come after, so a TIMEOUT among them wins.
set(partTimeout 600)
set(suite "")
set(cases "")
set(total 0)

# vistra_register(<name> <filter>): a test that runs the program's cases the filter names.
macro(vistra_register name filter)
  string(APPEND text "add_test([==[${name}]==] [==[${VISTRA_TEST_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
                     "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${VISTRA_TEST_DIRECTORY}]==]"
                     " TIMEOUT ${partTimeout}")
  foreach(property IN LISTS VISTRA_TEST_PROPERTIES)
    string(APPEND text " [==[${property}]==]")
  endforeach()
  string(APPEND text ")\n")
endmacro()

macro(vistra_register_suite)
  list(LENGTH cases count)
  if(NOT suite STREQUAL "" AND count GREATER 0)
    math(EXPR total "${total} + ${count}")
    if(count LESS_EQUAL casesAPart)
      vistra_register("${VISTRA_TEST_NAME}.${suite}" "${suite}.*")
    else()
      set(part 0)
      set(filter "")
      set(inPart 0)
      foreach(case IN LISTS cases)
        string(APPEND filter ":${suite}.${case}")
        math(EXPR inPart "${inPart} + 1")
        if(inPart EQUAL casesAPart)
          math(EXPR part "${part} + 1")
          string(SUBSTRING "${filter}" 1 -1 filter)
          vistra_register("${VISTRA_TEST_NAME}.${suite}.${part}" "${filter}")
          set(filter "")
          set(inPart 0)
        endif()
      endforeach()
      if(inPart GREATER 0)
        math(EXPR part "${part} + 1")
        string(SUBSTRING "${filter}" 1 -1 filter)
        vistra_register("${VISTRA_TEST_NAME}.${suite}.${part}" "${filter}")
      endif()
    endif()
  endif()
endmacro()

foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*" "" line "${line}")
  if(line MATCHES "^  (.+)$")
    set(case "${CMAKE_MATCH_1}")
    if(NOT case MATCHES "^DISABLED_")
      list(APPEND cases "${case}")
    endif()
  elseif(line MATCHES "^([^ ].*)\\.$")
    vistra_register_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(cases "")
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      set(suite "")
    endif()
  endif()
endforeach()
vistra_register_suite()
string(APPEND text "# ${total} cases\n")
file(WRITE "${VISTRA_TEST_LIST}" "${text}")

# Runs HeaderCheckSources.cmake on a few headers of its own and compiles what it writes:
# a header proven only inside another header's check still fails the check when it
# misses an include, and passes once it has it.
#   cmake -DCXX=<compiler> -DWORK=<scratch folder> -P HeaderCheckSourcesTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderCheckSources.cmake)

file(REMOVE_RECURSE "${WORK}")
set(root "${WORK}/root")
function(write_header path text)
  file(WRITE "${root}/${path}" "${text}")
endfunction()
# Values.h uses std::vector without including <vector>; Table.h opens with it.
write_header(lib/Values.h "// The values.\n#pragma once\n\nstd::vector<int> Values();\n")
write_header(lib/Table.h "// A table.\n#pragma once\n\n#include \"lib/Values.h\"\n#include <vector>\n")
# Opens with a standard header: Table.h is not first in its check.
write_header(lib/Late.h "#pragma once\n#include <string>\n#include \"lib/Table.h\"\n")
# A block comment before the include is not read through: Fine.h keeps its own file.
write_header(lib/Block.h "/* A block. */\n#pragma once\n#include \"lib/Fine.h\"\n")
write_header(lib/Fine.h "#pragma once\n#include <vector>\ninline std::vector<int> Fine() { return {}; }\n")
# Two headers opening with each other: one of them still gets a file.
write_header(lib/RingA.h "#pragma once\n#include \"lib/RingB.h\"\nstruct RingA {};\n")
write_header(lib/RingB.h "#pragma once\n#include \"lib/RingA.h\"\nstruct RingB {};\n")
# A source compiled first in a compile of its own proves the header it opens with
# and that header's chain.
write_header(lib/Sheet.h "#pragma once\n#include \"lib/Cell.h\"\n")
write_header(lib/Cell.h "#pragma once\nstruct Cell {};\n")
file(WRITE "${root}/lib/Sheet.cpp" "// The sheet.\n\n#include \"lib/Sheet.h\"\n")
set(headers lib/Block.h lib/Cell.h lib/Fine.h lib/Late.h lib/RingA.h lib/RingB.h lib/Sheet.h lib/Table.h
            lib/Values.h)

vistra_header_check_sources("${root}" "${headers}" "${root}/lib/Sheet.cpp" "${WORK}/check" sources)
set(expected "")
foreach(own IN ITEMS lib_Block_h lib_Fine_h lib_Late_h lib_RingA_h lib_Table_h AllHeaders)
  list(APPEND expected "${WORK}/check/${own}.cpp")
endforeach()
set(written ${sources})
list(SORT expected)
list(SORT written)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "The check's files are\n  ${written}\nexpected\n  ${expected}")
endif()

# compile_all(<failing>): compiles every source; <failing> lists those that must fail,
# each naming lib/Values.h in its errors.
function(compile_all failing)
  foreach(source IN LISTS sources)
    get_filename_component(name "${source}" NAME_WE)
    execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${root}" "${source}"
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(name IN_LIST failing)
      if(result EQUAL 0 OR NOT errors MATCHES "lib/Values\\.h")
        message(FATAL_ERROR "${name} should fail on lib/Values.h:\n${errors}")
      endif()
    elseif(NOT result EQUAL 0)
      message(FATAL_ERROR "${name} should compile:\n${errors}")
    endif()
  endforeach()
endfunction()

# The file of all headers reads <vector> before lib/Values.h, through lib/Fine.h.
compile_all("lib_Table_h;lib_Late_h")
write_header(lib/Values.h "// The values.\n#pragma once\n\n#include <vector>\n\nstd::vector<int> Values();\n")
compile_all("")
file(REMOVE_RECURSE "${WORK}")

# xlsdump: lists a workbook's streams, records or cells, rewrites it, or writes a sample.
add_executable(xlsdump ${CMAKE_CURRENT_LIST_DIR}/xlsdump/XlsDump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsdump/XlsDumpCells.cpp ${CMAKE_CURRENT_LIST_DIR}/xlsdump/XlsDumpSample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsdump/XlsRecordNames.cpp)
vistra_batched_sources(xlsdump)
target_link_libraries(xlsdump PRIVATE vistra_xls)

# --cells lists one cell a line: line breaks, tabs and backslashes in texts are escaped.
add_test(NAME xlsdump_cellslines COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xlsdump/tests/XlsDumpCellsLines.sh
  $<TARGET_FILE:xlsdump> $<TARGET_FILE:gridconv> ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(xlsdump_cellslines PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION "^ok")

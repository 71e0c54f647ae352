# The workbook bridge on a grid as large as a binary workbook holds, beside
# the least a writer and a reader do for the same cells, xlwt and xlrd as
# peers, the engine writing and reading the same workbook directly and
# LibreOffice Calc.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchGridExcel SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridExcel.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
  if(TARGET BenchGridExcel)
    vistra_test_paths(BenchGridExcel XLS_BENCH_DATA "${CMAKE_BINARY_DIR}/bench-data")
  endif()
endif()

# gridconv as a whole process, .xls to CSV, beside the same work in process, xlrd and the minimal
# reader as a process.
if(TARGET gridconv AND TARGET vistra_tool_gridfiles)
  vistra_benchmark(BenchGridconvProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridconvProcess.cpp
    DEPENDS vistra_tool_gridfiles vistra_spreadsheet vistra_backend)
  if(TARGET BenchGridconvProcess)
    add_dependencies(BenchGridconvProcess gridconv)
    # The minimal reader is a peer of its own, so that it too runs as a whole process.
    add_executable(MinimalXls ${CMAKE_CURRENT_LIST_DIR}/MinimalXls.cpp)
    target_link_libraries(MinimalXls PRIVATE vistra_xls)
    add_dependencies(BenchGridconvProcess MinimalXls)
    target_compile_definitions(BenchGridconvProcess PRIVATE GRIDCONV_PROGRAM="$<TARGET_FILE:gridconv>"
                               MINIMAL_XLS_PROGRAM="$<TARGET_FILE:MinimalXls>")
  endif()
endif()

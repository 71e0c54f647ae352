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

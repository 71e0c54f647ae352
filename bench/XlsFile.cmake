# Workbook engine: the file object reading and writing a large workbook.
vistra_benchmark(BenchXlsFile SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchXlsFile.cpp DEPENDS vistra_xls)
if(TARGET BenchXlsFile)
  vistra_test_paths(BenchXlsFile XLS_BENCH_DATA "${CMAKE_BINARY_DIR}/bench-data")
endif()

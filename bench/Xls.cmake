# Workbook engine: opening a large workbook and walking its records.
vistra_benchmark(BenchXlsOpen SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchXlsOpen.cpp DEPENDS vistra_xls)
if(TARGET BenchXlsOpen)
  vistra_test_paths(BenchXlsOpen XLS_BENCH_DATA "${CMAKE_BINARY_DIR}/bench-data")
endif()

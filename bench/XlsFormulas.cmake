# Workbook engine: writing and reading back 100,000 formula cells.
vistra_benchmark(BenchXlsFormulas SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchXlsFormulas.cpp DEPENDS vistra_xls)
if(TARGET BenchXlsFormulas)
  vistra_test_paths(BenchXlsFormulas XLS_BENCH_DATA "${CMAKE_BINARY_DIR}/bench-data")
endif()

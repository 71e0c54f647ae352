# The workbook bridge on a grid as large as a binary workbook holds, with the
# engine writing and reading the same workbook directly as the baseline.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchGridExcel SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridExcel.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
endif()

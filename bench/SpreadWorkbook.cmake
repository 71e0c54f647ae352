# Workbooks of many sheets and sums over another sheet's whole range, with HyperFormula as the
# peer in the same run.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchSpreadWorkbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSpreadWorkbook.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
  if(TARGET BenchSpreadWorkbook)
    vistra_test_paths(BenchSpreadWorkbook)
  endif()
endif()

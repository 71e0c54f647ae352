# String grid data operations at a million rows: sorting, filtering, grouping,
# search and footers, each beside a bare baseline.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridData SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridData.cpp DEPENDS vistra_grid vistra_backend)
endif()

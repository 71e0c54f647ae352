# The workbook bridge on a grid as large as a binary workbook holds, with the
# engine writing and reading the same workbook directly as the baseline and
# LibreOffice Calc as the peer.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchGridExcel SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridExcel.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
  if(TARGET BenchGridExcel)
    target_compile_definitions(BenchGridExcel PRIVATE VISTRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endif()

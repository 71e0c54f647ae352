# String grid printing: every page of 10,000 and 100,000 rows to PDF, beside the same pages
# drawn into a bitmap, a sparse grid's preview opened and turned beside a dense one's, and
# LibreOffice Calc exporting the same rows as PDF (VISTRA_BENCH_PEERS=1).
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridPrint SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridPrint.cpp DEPENDS vistra_grid vistra_backend)
  if(TARGET BenchGridPrint)
    vistra_test_paths(BenchGridPrint)
  endif()
endif()

# gridview printing a CSV file to PDF as a whole process, beside LibreOffice converting the same
# file (VISTRA_BENCH_PEERS=1), at 10,000 and 100,000 rows.
if(TARGET gridview)
  vistra_benchmark(BenchGridviewPrintProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridviewPrintProcess.cpp)
  if(TARGET BenchGridviewPrintProcess)
    add_dependencies(BenchGridviewPrintProcess gridview)
    target_compile_definitions(BenchGridviewPrintProcess PRIVATE GRIDVIEW_PROGRAM="$<TARGET_FILE:gridview>")
  endif()
endif()

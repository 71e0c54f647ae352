# Workbooks of many sheets and sums over another sheet's whole range, with HyperFormula as the
# peer in the same run.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchSpreadWorkbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSpreadWorkbook.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
  if(TARGET BenchSpreadWorkbook)
    vistra_test_paths(BenchSpreadWorkbook)
  endif()
endif()

# A switch of sheets in a bound workbook at 10, 100 and 1,000 sheets, beside binding every sheet.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchSheetSwitch SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSheetSwitch.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
endif()

# spreadview as a whole process on workbooks of many sheets, with python3-xlrd in the same run.
if(TARGET spreadview AND TARGET vistra_spreadsheet)
  vistra_benchmark(BenchSpreadviewProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSpreadviewProcess.cpp
    DEPENDS vistra_spreadsheet)
  if(TARGET BenchSpreadviewProcess)
    add_dependencies(BenchSpreadviewProcess spreadview)
    target_compile_definitions(BenchSpreadviewProcess PRIVATE SPREADVIEW_PROGRAM="$<TARGET_FILE:spreadview>")
  endif()
endif()

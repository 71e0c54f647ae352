# The formula evaluator over a large grid, with LibreOffice Calc as the baseline.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchGridFormula SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridFormula.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
endif()

# Conditions and searches over long texts: a wildcard condition beside the plain one.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchFormulaConditions SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchFormulaConditions.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
endif()

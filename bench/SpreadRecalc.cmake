# The spreadsheet grid's recalculation over 100,000 formulas, with HyperFormula and
# LibreOffice Calc as peers in the same run.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchSpreadRecalc SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSpreadRecalc.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
  if(TARGET BenchSpreadRecalc)
    vistra_test_paths(BenchSpreadRecalc)
  endif()
endif()

# formulacalc as a whole process over 100,000 and 1,000,000 formulas, beside the minimal
# formula program and HyperFormula.
if(TARGET formulacalc)
  vistra_benchmark(BenchFormulacalcProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchFormulacalcProcess.cpp)
  if(TARGET BenchFormulacalcProcess)
    add_executable(MinimalFormulas ${CMAKE_CURRENT_LIST_DIR}/MinimalFormulas.cpp)
    add_dependencies(BenchFormulacalcProcess formulacalc MinimalFormulas)
    vistra_test_paths(BenchFormulacalcProcess)
    target_compile_definitions(BenchFormulacalcProcess PRIVATE FORMULACALC_PROGRAM="$<TARGET_FILE:formulacalc>"
                                                              MINIMAL_FORMULAS_PROGRAM="$<TARGET_FILE:MinimalFormulas>")
  endif()
endif()

# The wheel over the string grid: notches that move the current row or
# scroll the view of a grid of a million rows, beside the same moves made
# directly.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridWheel SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridWheel.cpp DEPENDS vistra_grid vistra_backend)
endif()

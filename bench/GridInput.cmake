# String grid editing from the keyboard: edits committed one after another
# on a grid of a million rows, beside the bare cell store of the same values.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridInput SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridInput.cpp DEPENDS vistra_grid vistra_backend)
endif()

# The update lock: cells written on a shown grid inside BeginUpdate/EndUpdate
# against the same writes on a grid without a window, in the same run.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridUpdateLock SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridUpdateLock.cpp DEPENDS vistra_grid vistra_backend)
endif()

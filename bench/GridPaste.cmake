# String grid paste: a million cells pasted with the undo history kept, beside the same cells
# opened as a CSV file, each in a process of its own for its peak memory.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridPaste SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridPaste.cpp DEPENDS vistra_grid vistra_backend)
endif()

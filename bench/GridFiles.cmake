# String grid files: CSV reading and writing back, beside the npm csv-parse and csv-stringify packages,
# gridconv's whole-process round trip beside Python's csv, and the binary cell stream saved and loaded.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridFiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridFiles.cpp DEPENDS vistra_grid vistra_backend)
  if(TARGET BenchGridFiles)
    # The whole program's CSV round trip is timed beside Python's csv module.
    if(TARGET gridconv)
      vistra_test_paths(BenchGridFiles GRIDCONV_PROGRAM "${CMAKE_BINARY_DIR}/tools/gridconv")
      add_dependencies(BenchGridFiles gridconv)
    else()
      vistra_test_paths(BenchGridFiles)
    endif()
  endif()
endif()

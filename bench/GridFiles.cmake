# String grid files: CSV reading and writing back, beside the npm csv-parse and csv-stringify packages,
# gridconv's whole-process round trip beside Python's csv, and the binary cell stream saved and loaded.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridFiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridFiles.cpp DEPENDS vistra_grid vistra_backend)
  if(TARGET BenchGridFiles)
    # The whole program's CSV round trip is timed beside Python's csv module.
    # The minimal program is a peer of its own, so that it too runs as a whole process.
    add_executable(MinimalCsv ${CMAKE_CURRENT_LIST_DIR}/MinimalCsv.cpp)
    add_dependencies(BenchGridFiles MinimalCsv)
    if(TARGET gridconv)
      vistra_test_paths(BenchGridFiles GRIDCONV_PROGRAM "${CMAKE_BINARY_DIR}/tools/gridconv"
                        MINIMAL_CSV_PROGRAM "${CMAKE_CURRENT_BINARY_DIR}/MinimalCsv")
      add_dependencies(BenchGridFiles gridconv)
    else()
      vistra_test_paths(BenchGridFiles)
    endif()
  endif()
endif()

# The string grid through its public operations only, as a client program
# uses it: fill, number sort and number filter beside bare loops; and a
# client program's first filter after a fill as a whole process beside a
# bare loop's process.
if(TARGET vistra_grid)
  vistra_benchmark(BenchGridClient SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridClient.cpp DEPENDS vistra_grid vistra_backend)
  vistra_benchmark(BenchGridClientProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridClientProcess.cpp)
  if(TARGET BenchGridClientProcess)
    add_executable(GridFilterClient ${CMAKE_CURRENT_LIST_DIR}/GridFilterClient.cpp)
    target_link_libraries(GridFilterClient PRIVATE vistra_grid vistra_backend)
    add_executable(FilterLoop ${CMAKE_CURRENT_LIST_DIR}/FilterLoop.cpp)
    add_dependencies(BenchGridClientProcess GridFilterClient FilterLoop)
    target_compile_definitions(BenchGridClientProcess PRIVATE GRID_FILTER_CLIENT_PROGRAM="$<TARGET_FILE:GridFilterClient>"
                                                             FILTER_LOOP_PROGRAM="$<TARGET_FILE:FilterLoop>")
  endif()
endif()

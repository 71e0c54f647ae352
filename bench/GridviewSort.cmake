# gridview opening a CSV file, sorting it by a click on its first heading and saving it (Ctrl+S) as
# a whole process, beside sort(1), Python and LibreOffice on the same file.
if(TARGET gridview)
  vistra_benchmark(BenchGridviewSortProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchGridviewSortProcess.cpp)
  if(TARGET BenchGridviewSortProcess)
    add_dependencies(BenchGridviewSortProcess gridview)
    target_compile_definitions(BenchGridviewSortProcess PRIVATE GRIDVIEW_PROGRAM="$<TARGET_FILE:gridview>")
  endif()
endif()

# Memo editor: loading, saving and editing the memo's line list.
if(TARGET vistra_memo)
  vistra_benchmark(BenchMemoLines SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchMemoLines.cpp DEPENDS vistra_memo)
endif()

# memoview as a whole process: start-up, a large HTML file beside Python's html.parser, and large text files.
if(TARGET memoview)
  vistra_benchmark(BenchMemoviewProcess SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchMemoviewProcess.cpp)
  if(TARGET BenchMemoviewProcess)
    add_dependencies(BenchMemoviewProcess memoview)
    target_compile_definitions(BenchMemoviewProcess PRIVATE MEMOVIEW_PROGRAM="$<TARGET_FILE:memoview>")
  endif()
endif()

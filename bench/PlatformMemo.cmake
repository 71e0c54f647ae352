# The platform's multi-line edit: a long log written with Lines().Add.
if(TARGET vistra_ui)
  vistra_benchmark(BenchPlatformMemo SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchPlatformMemo.cpp DEPENDS vistra_ui vistra_backend)
endif()

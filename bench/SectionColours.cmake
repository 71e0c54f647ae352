# A workbook's numbers painted and read where their format names a colour for negatives, beside
# the same numbers in a format that names none.
if(TARGET vistra_spreadsheet)
  vistra_benchmark(BenchSectionColours SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSectionColours.cpp
    DEPENDS vistra_spreadsheet vistra_backend)
endif()

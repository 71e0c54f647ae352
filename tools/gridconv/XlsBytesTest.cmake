# A workbook written from the same cells is the same, byte for byte: numbers in
# several looks, texts, dates, percentages and Booleans through gridconv give the
# workbook recorded beside them.
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${PROGRAM} ${DATA}/mixed-cells.csv ${WORK_DIR}/mixed-cells.xls
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "conversion failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA}/mixed-cells.xls ${WORK_DIR}/mixed-cells.xls
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${WORK_DIR}/mixed-cells.xls differs from ${DATA}/mixed-cells.xls")
endif()

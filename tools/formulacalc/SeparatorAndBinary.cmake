# formulacalc reads a CSV with the separator the file uses and prints it back with that
# separator; a file that is not text is refused, naming the file; a missing sheet is named. The
# exit status tells a table with failed formulas (3) from a file not read (1) and a wrong command line (2).
file(MAKE_DIRECTORY ${WORK_DIR})
# Separators detected as gridconv detects them: semicolon, tab; a field holding the separator is quoted.
function(check_separator name sep)
  file(WRITE ${WORK_DIR}/${name}.csv "x${sep}y\n1${sep}=A2+1\n\"a${sep}b\"${sep}=SUM(A2:B2)*2\n")
  execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/${name}.csv
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "x${sep}y\n1${sep}2\n\"a${sep}b\"${sep}6\n")
    message(FATAL_ERROR "formulacalc ${name}.csv: status ${status}, output '${output}', errors '${errors}'")
  endif()
endfunction()
string(ASCII 59 semicolon)
check_separator(semicolon "${semicolon}")
check_separator(tab "\t")

# A column of decimal commas or of day-first dates is computed with the numbers it writes, as a
# workbook written from the file holds them: 1,5 is 1.5 and 25/12/2024 the 25th of December.
function(check_column_numbers name text expected)
  file(WRITE ${WORK_DIR}/${name}.csv "${text}")
  execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/${name}.csv
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "${expected}")
    message(FATAL_ERROR "formulacalc ${name}.csv: status ${status}, output '${output}', errors '${errors}'")
  endif()
endfunction()
check_column_numbers(decimal-commas "a${semicolon}b${semicolon}sum\n1,5${semicolon}2,5${semicolon}=SUM(A2:B2)\n"
  "a${semicolon}b${semicolon}sum\n1,5${semicolon}2,5${semicolon}4\n")
check_column_numbers(day-first "when,next\n25/12/2024,=A2+1\n" "when,next\n25/12/2024,26/12/2024\n")

# A one-column file of formulas written as the help says (";" between arguments) is one column:
# the separators inside a formula's parentheses say nothing about the file's.
file(WRITE ${WORK_DIR}/one-column.csv "x\n=MIN(4${semicolon}2)\n=MAX(1${semicolon}3)\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/one-column.csv
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "x\n2\n3\n")
  message(FATAL_ERROR "formulacalc one-column.csv: status ${status}, output '${output}', errors '${errors}'")
endif()

# A picture renamed .csv is refused with the file named.
configure_file(${BINARY} ${WORK_DIR}/picture.csv COPYONLY)
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/picture.csv
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT output STREQUAL ""
   OR NOT errors MATCHES "^formulacalc: [^\n]*picture\\.csv is not a CSV text file \\(it holds binary data\\)\n$")
  message(FATAL_ERROR "formulacalc picture.csv: status ${status}, output '${output}', errors '${errors}'")
endif()

# A formula naming a sheet the file does not have says which name, as the formula spells it (a
# quoted one without its quotes); one that only reads such a cell names none.
file(WRITE ${WORK_DIR}/sheets.csv "1,=Nosuch!A1,=2+Sheet2!B3,=SUM(B1:C1),='No such'!A1\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/sheets.csv RESULT_VARIABLE status OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status EQUAL 3 OR NOT output STREQUAL "1,#REF!,#REF!,#REF!,#REF!\n" OR NOT errors STREQUAL "formulacalc: B1: #REF! Invalid grid reference: no sheet named Nosuch\n\
formulacalc: C1: #REF! Invalid grid reference: no sheet named Sheet2\nformulacalc: D1: #REF! Invalid grid reference\n\
formulacalc: E1: #REF! Invalid grid reference: no sheet named No such\n")
  message(FATAL_ERROR "formulacalc sheets.csv: status ${status}, output '${output}', errors '${errors}'")
endif()

# A file that is not there prints nothing and ends otherwise than a table with failed formulas.
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/no-such.csv RESULT_VARIABLE status OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT output STREQUAL "" OR NOT errors MATCHES "^formulacalc: [^\n]*no-such\\.csv")
  message(FATAL_ERROR "formulacalc no-such.csv: status ${status}, output '${output}', errors '${errors}'")
endif()

# A wrong command line is told from a file not read: 2, what is wrong in one line and where the
# usage is, nothing printed.
foreach(case "(none)|no FILE\\.csv named" "a.csv,b.csv|one FILE\\.csv at a time, not 2 files" "--bogus|unknown option --bogus"
             "a.csv,--x|unknown option --x")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 arguments)
  list(GET case 1 expected)
  string(REPLACE "," ";" arguments "${arguments}")
  list(REMOVE_ITEM arguments "(none)")
  execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 2 OR NOT output STREQUAL ""
     OR NOT errors MATCHES "^formulacalc: ${expected}\nRun \"formulacalc --help\" for how to use it\\.\n$")
    message(FATAL_ERROR "formulacalc ${arguments}: status ${status}, output '${output}', errors '${errors}'")
  endif()
endforeach()
# --help prints the usage on standard output.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "^usage: formulacalc FILE\\.csv\n.*2 a wrong command line" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "formulacalc --help: status ${status}, output '${output}', errors '${errors}'")
endif()

# An empty file is refused as gridconv refuses it; a quote no quote closes is warned of, the table
# still printed.
file(WRITE ${WORK_DIR}/empty.csv "")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/empty.csv RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT output STREQUAL "" OR NOT errors MATCHES "^formulacalc: [^\n]*empty\\.csv: File is empty\n$")
  message(FATAL_ERROR "formulacalc empty.csv: status ${status}, output '${output}', errors '${errors}'")
endif()
file(WRITE ${WORK_DIR}/open-quote.csv "a,1\n\"open,2\n3,4\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/open-quote.csv RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors MATCHES "^formulacalc: warning: [^\n]*open-quote\\.csv line 2: a quoted field has no closing quote")
  message(FATAL_ERROR "formulacalc open-quote.csv: status ${status}, output '${output}', errors '${errors}'")
endif()

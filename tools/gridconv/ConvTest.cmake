# Runs gridconv on a good file and on bad ones: a conversion keeps the cells, errors go to
# standard error with exit status 1 (2 for a wrong command line).
file(MAKE_DIRECTORY ${WORK_DIR})
# The third row's first cell has two lines (a vertical tab in the file, as older files mark
# them) and a tab; it is written back with a line break, as other programs read it.
string(ASCII 11 vt)
file(WRITE ${WORK_DIR}/in.csv "a;b\r\n\"x\"\"y\";z\r\n\"l1${vt}l2\tt\";w\r\n")

execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/in.csv ${WORK_DIR}/out.csv
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "conversion failed (${status}): ${errors}")
endif()
# Plain ASCII as the file read, no byte-order mark; the delimiter kept for writing: a;b CR LF "x""y";z CR LF "l1 CR LF l2 TAB t";w CR LF
file(READ ${WORK_DIR}/out.csv written HEX)
if(NOT written STREQUAL "613b620d0a2278222279223b7a0d0a226c310d0a6c320974223b770d0a")
  message(FATAL_ERROR "unexpected output: ${written}")
endif()

# --delimiter names the written file's separator: a comma file is still read by the separator it
# shows, so a field holding a comma, a quote or a line break stays one cell.
file(WRITE ${WORK_DIR}/comma.csv "\"a,b\",\"say \"\"hi\"\"\"\r\n1.5,\"l1\nl2\"\r\n")
execute_process(COMMAND ${PROGRAM} --delimiter tab ${WORK_DIR}/comma.csv ${WORK_DIR}/comma-tab.csv
  RESULT_VARIABLE status ERROR_VARIABLE errors)
file(READ ${WORK_DIR}/comma-tab.csv tabbed HEX)
# No mark (the file read is plain ASCII), a,b TAB "say ""hi""" CR LF 1.5 TAB "l1 LF l2" CR LF
if(NOT status EQUAL 0 OR NOT tabbed STREQUAL "612c62092273617920222268692222220d0a312e3509226c310a6c32220d0a")
  message(FATAL_ERROR "gridconv --delimiter tab of a comma file: status ${status}, errors '${errors}', written ${tabbed}")
endif()

# A formula a workbook cannot hold as one is written as its value: the file is written (status 0)
# and a warning names the sheet, the cell and the formula; one it holds says nothing.
file(WRITE ${WORK_DIR}/held.csv "2.5,=FRAC(A1),=A1*2\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/held.csv ${WORK_DIR}/held.xls
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/held.xls OR NOT errors STREQUAL
   "gridconv: warning: ${WORK_DIR}/held.xls: Sheet1!B1: \"=FRAC(A1)\" cannot be stored as a workbook formula; its value was saved, which another spreadsheet program shows without computing it again\n")
  message(FATAL_ERROR "gridconv of a formula the workbook cannot hold: status ${status}, errors '${errors}'")
endif()

# Dates and decimals are saved to a workbook as their column writes them, as the grid's sort reads
# them: among day-first dates 02/03/2024 is 2 March and 25/12/2024 a date, both shown dd/mm/yyyy;
# among decimal commas 1,5 is 1.5; a column with nothing telling takes the order the file's other
# columns tell, as the file comes from one place: its 02/03/2024 is 2 March too. python3-xlrd reads
# each cell's value and format (without it the step is left out, unless under CI).
file(WRITE ${WORK_DIR}/dayfirst.csv
  "day;dec;plain\r\n02/03/2024;1,5;02/03/2024\r\n25/12/2024;2,0;10/01/2024\r\n10/01/2024;-3,75;x\r\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/dayfirst.csv ${WORK_DIR}/dayfirst.xls
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "gridconv of day-first dates: status ${status}, errors '${errors}'")
endif()
execute_process(COMMAND /usr/bin/python3 -c "
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
def cell(c):
    if c.ctype not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE): return repr(c.value)
    return '%g:%s' % (c.value, book.format_map[book.xf_list[c.xf_index].format_key].format_str)
print(';'.join('|'.join(cell(c) for c in sheet.row(r)) for r in range(1, sheet.nrows)))
" ${WORK_DIR}/dayfirst.xls RESULT_VARIABLE status OUTPUT_VARIABLE cells ERROR_VARIABLE errors)
if(status EQUAL 0)
  set(expected "45353:dd/mm/yyyy|1.5:General|45353:dd/mm/yyyy;45651:dd/mm/yyyy|2:0.0|45301:dd/mm/yyyy;")
  string(APPEND expected "45301:dd/mm/yyyy|-3.75:General|'x'\n")
  if(NOT cells STREQUAL expected)
    message(FATAL_ERROR "day-first dates and decimal commas saved as\n${cells}expected\n${expected}")
  endif()
elseif(DEFINED ENV{CI})
  message(FATAL_ERROR "python3-xlrd could not read the workbook: ${errors}")
endif()

# A workbook's texts stay texts, whatever their column holds: its formulas read 1.234,5, 1,5 and
# 25/12/2024 as texts, and so does the workbook written, though a CSV file's column of them would
# be read as decimal commas and day-first dates. python3-xlwt writes the workbook read and
# python3-xlrd reads the one written (without them the step is left out, unless under CI).
execute_process(COMMAND /usr/bin/python3 -c "
import sys, xlwt
book = xlwt.Workbook(); sheet = book.add_sheet('S')
for r, text in enumerate(['1.234,5', '1,5', '25/12/2024', '13/01/2024']): sheet.write(r, 0, text)
book.save(sys.argv[1])
" ${WORK_DIR}/texts.xls RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0)
  execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/texts.xls ${WORK_DIR}/texts-again.xls
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "gridconv of a workbook's texts: status ${status}, errors '${errors}'")
  endif()
  execute_process(COMMAND /usr/bin/python3 -c "
import sys, xlrd
print([(c.ctype, c.value) for c in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).col(0)])
" ${WORK_DIR}/texts-again.xls OUTPUT_VARIABLE cells ERROR_VARIABLE errors)
  set(expected "[(1, '1.234,5'), (1, '1,5'), (1, '25/12/2024'), (1, '13/01/2024')]\n")
  if(NOT cells STREQUAL expected)
    message(FATAL_ERROR "a workbook's texts saved as\n${cells}expected\n${expected}${errors}")
  endif()
elseif(DEFINED ENV{CI})
  message(FATAL_ERROR "python3-xlwt could not write the workbook: ${errors}")
endif()

# Every wrong command line says what is wrong in one line and where the usage is (status 2),
# and nothing is written.
set(pointer "\nRun \"gridconv --help\" for how to use it\\.\n$")
foreach(case "(none)|no files named: give the file to read \\(IN\\) and the file to write \\(OUT\\)"
             "in.csv|no file to write named after [^\n]*in\\.csv: give IN and OUT"
             "in.csv,one.csv,two.csv|one file too many: [^\n]*two\\.csv \\(IN and OUT are [^\n]*one\\.csv\\)"
             "--bogus,in.csv,bogus.csv|unknown option --bogus"
             "in.csv,bogus.csv,--delimiter|--delimiter needs a value: one character, \\\\t or tab")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 arguments)
  list(GET case 1 expected)
  string(REPLACE "," ";" arguments "${arguments}")
  list(REMOVE_ITEM arguments "(none)")
  list(TRANSFORM arguments REPLACE "^([a-z]+\\.csv)$" "${WORK_DIR}/\\1")
  execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR NOT errors MATCHES "^gridconv: ${expected}${pointer}"
     OR EXISTS ${WORK_DIR}/bogus.csv OR EXISTS ${WORK_DIR}/one.csv OR EXISTS ${WORK_DIR}/two.csv)
    message(FATAL_ERROR "gridconv ${arguments}: status ${status}, output '${output}', errors '${errors}'")
  endif()
endforeach()

# An empty file has nothing to convert: it is refused, and nothing is written.
file(WRITE ${WORK_DIR}/empty.csv "")
# The reader's message names the file it is about.
foreach(case "missing.csv;out.csv" "in.csv;out.unknown" "empty.csv;empty.xls" "empty.csv;empty.html")
  set(expected 1)
  list(TRANSFORM case PREPEND ${WORK_DIR}/)
  execute_process(COMMAND ${PROGRAM} ${case} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
  if(NOT status EQUAL expected OR errors STREQUAL "" OR NOT output STREQUAL ""
     OR (case MATCHES "empty.csv" AND NOT errors MATCHES "^gridconv: [^\n]*empty\\.csv: File is empty\n$"))
    message(FATAL_ERROR "gridconv ${case}: status ${status}, errors '${errors}', output '${output}'")
  endif()
endforeach()
if(EXISTS ${WORK_DIR}/empty.xls OR EXISTS ${WORK_DIR}/empty.html)
  message(FATAL_ERROR "gridconv wrote a file for an empty one")
endif()

# A grid text file with a cell outside the size its first line gives is refused whole, naming
# the cell's line and the size: no part of it is written as if it were the file.
file(WRITE ${WORK_DIR}/outside.txt "3,5\r\ncw 0,64\r\n0,0,Name\r\n2,4,last\r\n10,10,beyond\r\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/outside.txt ${WORK_DIR}/outside.csv
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR EXISTS ${WORK_DIR}/outside.csv OR NOT errors MATCHES
   "^gridconv: [^\n]*outside\\.txt, line 5: the cell at column 10, row 10 lies outside the grid of 3 columns and 5 rows that line 1 gives\n$")
  message(FATAL_ERROR "gridconv outside.txt: status ${status}, errors '${errors}'")
endif()

# --help prints the usage, saying what each format keeps of a formula and that .txt is the
# grid's own file, not plain text.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "usage: gridconv.*Formulas stay formulas"
   OR NOT output MATCHES "\\.txt file is the grid's own text file \\(UTF-16[^)]*\\),.not plain text")
  message(FATAL_ERROR "gridconv --help: status ${status}, output '${output}'")
endif()

# A delimiter that is not one character is named in the message, and nothing is written; nor is
# anything written for a quote or a line end, which cannot separate the fields of a CSV file.
string(ASCII 13 cr)
foreach(value ";;" "\"" "\n" "${cr}")
  set(expected "^gridconv: --delimiter cannot be a quote, CR or LF: [^\n]*CSV file${pointer}")
  if(value STREQUAL ";;")
    set(expected "^gridconv: --delimiter takes one character[^\n]*not \";;\"${pointer}")
  endif()
  file(REMOVE ${WORK_DIR}/bad-delimiter.csv)
  execute_process(COMMAND ${PROGRAM} --delimiter "${value}" ${WORK_DIR}/in.csv ${WORK_DIR}/bad-delimiter.csv
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 2 OR NOT errors MATCHES "${expected}" OR EXISTS ${WORK_DIR}/bad-delimiter.csv)
    message(FATAL_ERROR "gridconv --delimiter '${value}': status ${status}, errors '${errors}'")
  endif()
endforeach()

# A quote that nothing closes takes the rest of the file into its field, as other readers take
# it: the conversion keeps every character and warns, naming the line where the field begins.
file(WRITE ${WORK_DIR}/open-quote.csv "a;b\r\n\"open;c\r\nd;e\r\n")
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/open-quote.csv ${WORK_DIR}/open-quote-out.csv
  RESULT_VARIABLE status ERROR_VARIABLE errors)
file(READ ${WORK_DIR}/open-quote-out.csv kept)
if(NOT status EQUAL 0 OR NOT errors MATCHES "open-quote\\.csv line 2: a quoted field has no closing quote"
   OR NOT kept MATCHES "open;c[\r\n${vt}]+d;e")
  message(FATAL_ERROR "gridconv open-quote.csv: status ${status}, errors '${errors}', written '${kept}'")
endif()
# A closed quote holding the delimiter and a line break is no reason to warn.
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/out.csv ${WORK_DIR}/closed-quote.csv
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "gridconv out.csv: status ${status}, errors '${errors}'")
endif()

# A text file named like a workbook is refused with its name.
# A binary file named .csv (here a workbook) is refused, naming the file, and nothing is written.
file(REMOVE ${WORK_DIR}/workbook-out.xls)
configure_file(${SHEETS} ${WORK_DIR}/workbook.csv COPYONLY)
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/workbook.csv ${WORK_DIR}/workbook-out.xls
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors MATCHES "workbook\\.csv is not a CSV text file \\(it holds binary data\\)"
   OR EXISTS ${WORK_DIR}/workbook-out.xls)
  message(FATAL_ERROR "gridconv of a binary .csv: status ${status}, errors '${errors}'")
endif()
file(WRITE ${WORK_DIR}/text.xls "a;b\r\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/text.xls ${WORK_DIR}/text.csv RESULT_VARIABLE status ERROR_VARIABLE errors)
string(FIND "${errors}" "\"${WORK_DIR}/text.xls\"" named)
if(NOT status EQUAL 1 OR named EQUAL -1)
  message(FATAL_ERROR "gridconv text.xls: status ${status}, errors '${errors}'")
endif()

# A binary workbook in between keeps every cell; a line break inside one comes back as the
# LF the workbook holds.
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/out.csv ${WORK_DIR}/out.xls COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/out.xls ${WORK_DIR}/back-xls.csv COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/back-xls.csv back HEX)
string(REPLACE "6c310d0a6c32" "6c310a6c32" writtenThroughWorkbook "${written}")
if(NOT back STREQUAL writtenThroughWorkbook)
  message(FATAL_ERROR "xls: read back as ${back}")
endif()

# Every format read back: CSV to each other format and on to CSV again gives the same file,
# and the viewer opens each file.
foreach(format txt xml grid)
  execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/out.csv ${WORK_DIR}/out.${format}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/out.${format} ${WORK_DIR}/back-${format}.csv
    COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${WORK_DIR}/back-${format}.csv back HEX)
  if(NOT back STREQUAL written)
    message(FATAL_ERROR "${format}: read back as ${back}")
  endif()
  execute_process(COMMAND ${VIEWER} ${WORK_DIR}/out.${format} --screenshot ${WORK_DIR}/${format}.png
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/${format}.png)
    message(FATAL_ERROR "gridview cannot open the ${format} file (${status}): ${errors}")
  endif()
endforeach()

# Rich text is written, as a document holding the table.
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/out.csv ${WORK_DIR}/out.rtf COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/out.rtf rtf)
if(NOT rtf MATCHES "^{\\\\rtf1" OR NOT rtf MATCHES "\\\\cell")
  message(FATAL_ERROR "rtf: written as ${rtf}")
endif()

# A page or a document holds each formula's result as the viewer's cell shows it, with the
# digits it has: not cut to two decimals (0.13) nor given decimals a whole number has not (3.00).
file(WRITE ${WORK_DIR}/results.csv "8;=1/A1;=2+1;=A1*2.5\r\n")
foreach(format html rtf fixed)
  execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/results.csv ${WORK_DIR}/results.${format} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${WORK_DIR}/results.${format} shown)
  if(NOT shown MATCHES "0\\.125" OR NOT shown MATCHES "[^0-9.]3[^0-9.]" OR NOT shown MATCHES "[^0-9.]20[^0-9.]"
     OR shown MATCHES "0\\.13|3\\.00|20\\.00")
    message(FATAL_ERROR "${format}: formula results written as ${shown}")
  endif()
endforeach()

# A workbook keeps room for cells nobody filled (a viewer saves its whole page), a formula reading
# a far cell makes room up to it; a file of one sheet holds the cells that hold something alone.
file(WRITE ${WORK_DIR}/padded.csv "1;=SUM(A1:A3);;;;;\r\n;;;;;;\r\n;;;;;;\r\n;;;;;;\r\n;;;;;;\r\n")
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/padded.csv ${WORK_DIR}/padded.xls COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/padded.xls ${WORK_DIR}/padded-back.csv
  COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/padded-back.csv back HEX)
# Plain ASCII: 1;=SUM(A1:A3) CR LF
if(NOT back STREQUAL "313b3d53554d2841313a4133290d0a")
  message(FATAL_ERROR "padded: read back as ${back}")
endif()
file(WRITE ${WORK_DIR}/far.csv "=H20+1\r\n")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/far.csv ${WORK_DIR}/far-out.csv COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/far-out.csv far HEX)
# Plain ASCII: =H20+1 CR LF: one cell, not the 8 by 20 the formula reaches
if(NOT far STREQUAL "3d4832302b310d0a")
  message(FATAL_ERROR "a formula reading H20 wrote ${far}")
endif()

# The warning names each sheet left out once, in quotes.
execute_process(COMMAND ${PROGRAM} ${SHEETS} ${WORK_DIR}/sheets.csv RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors MATCHES "only \"[^\"]+\" is written, not \"[^\"]+\", \"[^\"]+\"\n$")
  message(FATAL_ERROR "gridconv of three sheets: status ${status}, errors '${errors}'")
endif()
# A file that is not written is refused alone: no word of sheets left out of it. A missing folder
# is named as missing.
foreach(case "${WORK_DIR}/sheets.foo|^gridconv: Unknown file type \".foo\" of [^\n]*sheets.foo: give the file one of the extensions .csv, .tsv, .txt, .xml, .grid, .html, .rtf, .fixed, .xls\n$"
             "${WORK_DIR}/noext|^gridconv: Unknown file type \"\" of [^\n]*noext: give the file one of the extensions .csv, [^\n]*, .xls\n$"
             "${WORK_DIR}/no-such-folder/sheets.csv|^gridconv: Cannot save \"[^\n]*\": the folder \"[^\n]*/no-such-folder\" does not exist\n$")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 target)
  list(GET case 1 expected)
  execute_process(COMMAND ${PROGRAM} ${SHEETS} ${target} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "${expected}")
    message(FATAL_ERROR "gridconv of three sheets to ${target}: status ${status}, errors '${errors}'")
  endif()
endforeach()

# A .xls sheet holds 65,536 rows: empty rows past them are left out, a filled one is refused,
# naming the limit and the row, and nothing is written.
string(REPEAT ";\r\n" 70000 emptyRows)
file(WRITE ${WORK_DIR}/tall-empty.csv "1;x\r\n${emptyRows}")
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/tall-empty.csv ${WORK_DIR}/tall-empty.xls
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} --delimiter ";" ${WORK_DIR}/tall-empty.xls ${WORK_DIR}/tall-empty-back.csv
  COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/tall-empty-back.csv back HEX)
# Plain ASCII: 1;x CR LF
if(NOT back STREQUAL "313b780d0a")
  message(FATAL_ERROR "tall-empty: read back as '${back}'")
endif()
string(REPEAT "7\r\n" 70000 filledRows)
file(WRITE ${WORK_DIR}/tall.csv "${filledRows}")
execute_process(COMMAND ${PROGRAM} ${WORK_DIR}/tall.csv ${WORK_DIR}/tall.xls RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT errors MATCHES "a \\.xls workbook holds 65,536 rows, and row 70,000 holds data"
   OR EXISTS ${WORK_DIR}/tall.xls)
  message(FATAL_ERROR "gridconv tall.csv: status ${status}, errors '${errors}'")
endif()

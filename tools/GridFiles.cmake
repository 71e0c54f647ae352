# gridconv: converts a grid file from one format to another, each by extension; gridview opens each.
add_executable(gridconv ${CMAKE_CURRENT_LIST_DIR}/gridconv/GridConv.cpp)
target_link_libraries(gridconv PRIVATE vistra_tool_gridfiles vistra_backend)
add_test(NAME gridconv.errors
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:gridconv> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/gridconv-test
    -DVIEWER=$<TARGET_FILE:gridview>
    -DSHEETS=${PROJECT_SOURCE_DIR}/xlsAdapter/tests/data/globals-xlwt.xls
    -P ${CMAKE_CURRENT_LIST_DIR}/gridconv/ConvTest.cmake)
# CSV and XML as other programs read them: field names from the heading, a byte-order mark
# only where the text needs one.
add_test(NAME gridconv.xmlcsv
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/XmlCsvConvTest.sh $<TARGET_FILE:gridconv> ${CMAKE_CURRENT_BINARY_DIR}/gridconv-xmlcsv)
# Tab-separated files read and written by their tabs.
add_test(NAME gridconv.tsv
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/TsvConvTest.sh $<TARGET_FILE:gridconv> ${CMAKE_CURRENT_BINARY_DIR}/gridconv-tsv)
# The same cells give the same workbook bytes.
add_test(NAME gridconv.xlsbytes
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:gridconv> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/gridconv-xlsbytes
    -DDATA=${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge -P ${CMAKE_CURRENT_LIST_DIR}/gridconv/XlsBytesTest.cmake)
# Formulas through .xls: their results for readers that do not calculate, the formulas back.
add_test(NAME gridconv.formulas
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/FormulaConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-formulas ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-multi.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-dotted-date.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-reads-later-sheet.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-reads-past-stored-cells.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-looks.xls
    ${PROJECT_SOURCE_DIR}/xlsAdapter/tests/data/extrefs-libreoffice.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-match-exact.xls)
# LibreOffice reads the workbooks written: its starts take minutes on a loaded machine, as in
# the suites of tests against it (TIMEOUT as theirs).
set_tests_properties(gridconv.formulas PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
# Formulas reading sheets whose names hold an apostrophe, through a workbook and CSV.
add_test(NAME gridconv.quotedsheets
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/QuotedSheetNamesConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-quotedsheets)
set_tests_properties(gridconv.quotedsheets PROPERTIES SKIP_RETURN_CODE 77)
# Logical and error cells through a workbook written again.
add_test(NAME gridconv.cellkinds
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/CellKindsConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-cellkinds)
set_tests_properties(gridconv.cellkinds PROPERTIES SKIP_RETURN_CODE 77)
# Font sizes through gridconv, workbook to workbook, twice.
add_test(NAME gridconv.fontsizes
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/FontSizesConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-fontsizes)
set_tests_properties(gridconv.fontsizes PROPERTIES SKIP_RETURN_CODE 77)
# A workbook from elsewhere through gridconv whole: formats, cells under a picture and the
# picture (one written before drawings too, a linked one told of), days past the calendar; what a workbook cannot hold
# is told of.
add_test(NAME gridconv.workbookwhole
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/WorkbookWholeConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-workbookwhole
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-formula-formats.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-picture-over-cells.xls
    ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-linked-picture.xls)
set_tests_properties(gridconv.workbookwhole PROPERTIES SKIP_RETURN_CODE 77)
# Workbooks LibreOffice and python3-xlwt wrote come through gridconv keeping every feature as
# LibreOffice and python3-xlrd read it.
add_test(NAME gridconv.keptworkbook
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/KeptWorkbookConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-keptworkbook)
set_tests_properties(gridconv.keptworkbook PROPERTIES SKIP_RETURN_CODE 77)
# Currency formats as LibreOffice writes them (escaped, tagged, padded) show as LibreOffice shows them.
add_test(NAME gridconv.currencyformats
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/CurrencyFormatsConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-currencyformats)
set_tests_properties(gridconv.currencyformats PROPERTIES SKIP_RETURN_CODE 77)
# A number format's section colour shows for its values and is never written as the cell's font.
add_test(NAME gridconv.sectioncolours
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/SectionColoursConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-sectioncolours)
set_tests_properties(gridconv.sectioncolours PROPERTIES SKIP_RETURN_CODE 77)
# Results of formulas typed over typed values show as LibreOffice shows the same typed cells.
add_test(NAME gridconv.resultlooks
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/ResultLooksConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-resultlooks)
set_tests_properties(gridconv.resultlooks PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
# Warnings alike in one line, saying what the file written holds.
add_test(NAME gridconv.warnings
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/WarningsConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-warnings ${PROJECT_SOURCE_DIR}/spreadsheet/tests/data/bridge/lo-not-available.xls)
set_tests_properties(gridconv.warnings PROPERTIES SKIP_RETURN_CODE 77)
# Texts and formulas of CSV files as other programs read them: apostrophes and texts that begin
# with "=" through CSV and workbooks, failing formulas in pages.
add_test(NAME gridconv.textsorformulas
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/TextsOrFormulasConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-textsorformulas)
set_tests_properties(gridconv.textsorformulas PROPERTIES SKIP_RETURN_CODE 77)
# A workbook's numbers in pages and documents as their cells show them; in CSV and XML, as shown
# where that text reads back as exactly the number, else the values.
add_test(NAME gridconv.shownvalues
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/ShownValuesConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-shownvalues)
set_tests_properties(gridconv.shownvalues PROPERTIES SKIP_RETURN_CODE 77)
# A CSV file's day-first dates and decimal commas read alike by its formulas and its workbook.
add_test(NAME gridconv.columnreadformulas
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/gridconv/ColumnReadFormulasConvTest.sh $<TARGET_FILE:gridconv>
    ${CMAKE_CURRENT_BINARY_DIR}/gridconv-columnreadformulas)
set_tests_properties(gridconv.columnreadformulas PROPERTIES SKIP_RETURN_CODE 77)

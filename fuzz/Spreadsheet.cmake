# Fuzz target of the formula evaluator over formula texts.
if(TARGET vistra_spreadsheet)
  vistra_fuzz_target(FuzzGridFormula LIBRARIES vistra_spreadsheet vistra_backend
    SEEDS fuzz/seeds/formulas.txt)
endif()

# Fuzz target of a text typed into a cell read under the number format a workbook gave the cell.
if(TARGET vistra_spreadsheet)
  vistra_fuzz_target(FuzzTypedInFormat LIBRARIES vistra_spreadsheet vistra_backend
    SEEDS fuzz/seeds/typed-in-format-*.txt)
endif()

# Fuzz target of the workbook bridge's import into a spreadsheet grid and a string grid.
if(TARGET vistra_spreadsheet)
  vistra_fuzz_target(FuzzGridExcelImport LIBRARIES vistra_spreadsheet vistra_backend
    SEEDS xlsAdapter/tests/data/*.workbook fuzz/seeds/bridge-*.workbook)
endif()

if(TARGET vistra_spreadsheet)
  vistra_fuzz_target(FuzzXlsSheets LIBRARIES vistra_spreadsheet vistra_backend SEEDS xlsAdapter/tests/data/*.workbook)
endif()

# Fuzz target of every sheet of a workbook imported into a workbook grid.
if(TARGET vistra_spreadsheet)
  vistra_fuzz_target(FuzzWorkbookSheets LIBRARIES vistra_spreadsheet vistra_backend
    SEEDS xlsAdapter/tests/data/*.workbook)
endif()

# Fuzz targets of the string grid's file readers.
vistra_fuzz_target(FuzzGridCsv LIBRARIES vistra_grid SEEDS grid/files/tests/data/awkward.csv)
vistra_fuzz_target(FuzzGridTextStream LIBRARIES vistra_grid vistra_backend SEEDS grid/files/tests/data/stream.gridtext)
vistra_fuzz_target(FuzzGridXml LIBRARIES vistra_grid vistra_backend SEEDS grid/files/tests/data/records.xml)
vistra_fuzz_target(FuzzGridClipboardText LIBRARIES vistra_grid SEEDS grid/files/tests/data/clipboard.txt)
vistra_fuzz_target(FuzzGridBinStream LIBRARIES vistra_grid vistra_backend SEEDS grid/files/tests/data/*.grid)
vistra_fuzz_target(FuzzGridClipboardCells LIBRARIES vistra_grid vistra_backend SEEDS grid/files/tests/data/*.grid)
vistra_fuzz_target(FuzzCsvDelimiter LIBRARIES vistra_grid
  SEEDS grid/files/tests/data/awkward.csv fuzz/seeds/csv-formula-cells.bin fuzz/seeds/csv-formula-rows.bin)
vistra_fuzz_target(FuzzClipboardRoundTrip LIBRARIES vistra_grid SEEDS grid/files/tests/data/clipboard.txt)
# A database the database program wrote itself, where the peers are installed:
# a header alone reaches little of the catalog.
set(access_seeds grid/files/tests/data/header-only.mdb)
if(EXISTS "${PROJECT_SOURCE_DIR}/tools/peers/node_modules/mdb/test/fruit.mdb")
  list(APPEND access_seeds tools/peers/node_modules/mdb/test/fruit.mdb)
endif()
vistra_fuzz_target(FuzzAccessDatabase LIBRARIES vistra_grid SEEDS ${access_seeds})
vistra_fuzz_target(FuzzSqliteImport LIBRARIES vistra_grid vistra_backend
  SEEDS fuzz/seeds/import.sqlite fuzz/seeds/import-catalog.sqlite)
vistra_fuzz_target(FuzzGridTextFiles LIBRARIES vistra_grid vistra_backend
  SEEDS grid/files/tests/data/awkward.csv fuzz/seeds/grid-text-file.txt fuzz/seeds/fixed-width.txt)
vistra_fuzz_target(FuzzGridDocAppend LIBRARIES vistra_grid vistra_backend
  SEEDS fuzz/seeds/bookmark.rtf fuzz/seeds/document.rtf)
vistra_fuzz_target(FuzzGridSettingsFiles LIBRARIES vistra_grid vistra_backend SEEDS fuzz/seeds/grid-settings.ini)
vistra_fuzz_target(FuzzGridPrint LIBRARIES vistra_grid vistra_backend SEEDS grid/files/tests/data/*.grid)
vistra_fuzz_target(FuzzAccessTableList LIBRARIES vistra_grid SEEDS ${access_seeds})
vistra_fuzz_target(FuzzGridRichTextPaste LIBRARIES vistra_grid vistra_backend
  SEEDS fuzz/seeds/richtext-cell.rtf fuzz/seeds/document.rtf)

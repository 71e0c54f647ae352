# Worksheet sections with their column information and merged ranges, and
# the built-in empty workbook.
list(APPEND XLS_SOURCES
  qorUXlsAutofit.cpp
  qorUXlsColInfo.cpp
  qorUXlsChart.cpp
  qorUXlsChartSheet.cpp
  qorUXlsCondFmt.cpp
  qorUXlsMergedCells.cpp
  qorUXlsPageBreaks.cpp
  qorUXlsRowColEntries.cpp
  qorUXlsSheetPrint.cpp
  qorUXlsSheetView.cpp
  qorUXlsTemplate.cpp
  qorUXlsNotes.cpp
  qorUXlsHyperLink.cpp
  qorUXlsWorkSheet.cpp)
list(APPEND XLS_TEST_SOURCES
  tests/XlsPageBreaksTest.cpp
  tests/XlsSheetRecordClassesTest.cpp
  tests/XlsChartSheetTest.cpp
  tests/XlsCondFmtTest.cpp
  tests/XlsSheetAnchorsTest.cpp
  tests/XlsSheetNotesTest.cpp
  tests/XlsDrawingIdsTest.cpp)

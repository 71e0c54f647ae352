# spreadview: a workbook of spreadsheet sheets to type formulas into.
vistra_library(vistra_tool_spreadview SOURCES spreadview/StepCaptions.cpp spreadview/WorkbookSteps.cpp spreadview/FormulaWidths.cpp
  spreadview/SheetQuestions.cpp spreadview/OpenFailures.cpp DEPENDS vistra_spreadsheet)
add_executable(spreadview spreadview/SpreadView.cpp)
target_link_libraries(spreadview PRIVATE vistra_spreadsheet vistra_tool_spreadview vistra_tool_common vistra_tool_gridfiles
  vistra_backend)
vistra_tests(tool_spreadview_tests HEADLESS SOURCES spreadview/tests/StepCaptionsTest.cpp spreadview/tests/WorkbookStepsTest.cpp
  spreadview/tests/SheetQuestionsTest.cpp spreadview/tests/OpenFailuresTest.cpp
  DEPENDS vistra_tool_spreadview vistra_backend)

# Real X input: formulas typed, a row inserted above them, a sheet added from the tabs.
add_test(NAME spreadview_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_xinput SKIP_RETURN_CODE 77)

# Real X input: workbooks LibreOffice and python3-xlwt wrote, saved after a value typed and after a
# row inserted and a sheet renamed, keep every feature as LibreOffice and python3-xlrd read it.
add_test(NAME spreadview_kept_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewKeptXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_kept_xinput SKIP_RETURN_CODE 77)

# Real X input: a row deleted from part of an array formula; the save asks first, and the cell kept
# is saved as its value, which LibreOffice and python3-xlrd read.
add_test(NAME spreadview_arraycut_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewArrayCutXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_arraycut_xinput SKIP_RETURN_CODE 77)

# Real X input: a workbook kept as a person does, saved and opened again, read back by LibreOffice.
add_test(NAME spreadview_workbook_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewWorkbookXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_workbook_xinput SKIP_RETURN_CODE 77)

# Real X input: unsaved changes asked about before leaving or opening; Tab, Delete and room to type.
add_test(NAME spreadview_unsaved_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewUnsavedXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_unsaved_xinput SKIP_RETURN_CODE 77)

# Real X input: the title's mark for unsaved changes; column letters and row numbers select.
add_test(NAME spreadview_headers_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewHeadersXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_headers_xinput SKIP_RETURN_CODE 77)

# Real X input: a workbook's fonts, merged title, amounts and dates kept through File > Save.
add_test(NAME spreadview_looks_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewLooksXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_looks_xinput SKIP_RETURN_CODE 77)

# Real X input: the Delete key takes what cells hold and leaves how they look.
add_test(NAME spreadview_deletekeepslook_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewDeleteKeepsLookXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_deletekeepslook_xinput SKIP_RETURN_CODE 77)

# Real X input: a number format's section colour follows the value typed and computed, and is
# never saved as the cell's font.
add_test(NAME spreadview_sectioncolours_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewSectionColoursXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_sectioncolours_xinput SKIP_RETURN_CODE 77)

# Real X input: Undo across sheets and after Delete, the cursor after Insert row, Save As only as .xls.
add_test(NAME spreadview_steps_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewStepsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_steps_xinput SKIP_RETURN_CODE 77)

# Real X input: F2, Undo through Show formulas and a row inserted, a broken workbook opened,
# a save past the last row a workbook has, Save As of a new workbook.
add_test(NAME spreadview_keeps_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewKeepsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_keeps_xinput SKIP_RETURN_CODE 77)

# A workbook row's number formats through Delete row and Undo, and a row inserted beside it.
add_test(NAME spreadview_rowformats_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewRowFormatsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_rowformats_xinput SKIP_RETURN_CODE 77)

# Real X input under a window manager: after the window is sized, moved, maximised and restored
# by the manager, menus open below the menu bar, where the window really is.
add_test(NAME spreadview_menuplace_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewMenuPlaceXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_menuplace_xinput SKIP_RETURN_CODE 77)

# Real X input: a row deleted under another sheet's formula, undone and redone, leaves one
# deletion; a fraction into a percentage; a number Undo brings back stands right; typed cells
# past the file's columns look as their neighbours.
add_test(NAME spreadview_sheets_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewSheetsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_sheets_xinput SKIP_RETURN_CODE 77)

# Real X input: sheets switched by clicks on their tabs keep their formulas reading each other
# as cells are typed on either side; Undo of a change on another sheet; a value cleared on one
# sheet reaching the formulas of the others; the saved workbook.
add_test(NAME spreadview_tabswitch_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewTabSwitchXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_tabswitch_xinput SKIP_RETURN_CODE 77)

# Real X input: a CSV file refused and not written over; typed times saved as times; Ctrl+S
# while a cell is typed in saves it.
add_test(NAME spreadview_files_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewFilesXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_files_xinput SKIP_RETURN_CODE 77)

# Real X input: Ctrl and the arrows jump to the data's edges; Shift+Enter moves up.
add_test(NAME spreadview_keys_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewKeysXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_keys_xinput SKIP_RETURN_CODE 77)

# Real X input: Sheet > Rename sheet refuses a name taken and keeps formulas reading the sheet;
# Delete sheet asks when the sheet holds something or is read, and its readers' references
# become #REF!; an added sheet's name is one no sheet has.
add_test(NAME spreadview_sheettabs_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewSheetTabsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_sheettabs_xinput SKIP_RETURN_CODE 77)

# Real X input: a sheet added or deleted is a step Undo takes back and Redo takes again.
add_test(NAME spreadview_sheetsteps_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewSheetStepsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_sheetsteps_xinput SKIP_RETURN_CODE 77)

# Real X input: Undo and Redo take one action at a time, in the order done on any sheet: a
# rename, a row deleted, cells cut and pasted.
add_test(NAME spreadview_undo_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewUndoXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_undo_xinput SKIP_RETURN_CODE 77)

# Real X input: a text wider than its cell ends in an ellipsis, never hiding its words past the first.
add_test(NAME spreadview_longtext_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewLongTextXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_longtext_xinput SKIP_RETURN_CODE 77)

# Real X input: a typed text that begins with a tag shows and opens in its editor as that text.
add_test(NAME spreadview_markuptext_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewMarkupTextXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_markuptext_xinput SKIP_RETURN_CODE 77)

# Workbooks of many sheets: 600 chained through their formulas open computed; one of more sheets
# than spreadview holds is refused, naming the count.
add_test(NAME spreadview_manysheets
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewManySheets.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_manysheets SKIP_RETURN_CODE 77)

# Real X input: an invalid token's hint, formulas shown from the left with their error marks under
# them, a truth value saved as a logical with the save's box, the Delete sheet question.
add_test(NAME spreadview_errors_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewErrorsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_errors_xinput SKIP_RETURN_CODE 77)

# Real X input: a workbook's stored values of formulas not computed here through a move undone
# and redone, a tab switch and a save; their hint, gone when the pointer leaves; a pasted block
# selected.
add_test(NAME spreadview_stored_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewStoredXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_stored_xinput SKIP_RETURN_CODE 77)

# Real X input: a sheet renamed, saved, the rename taken back and saved again keeps the values a
# LibreOffice workbook stored for formulas naming it (read back by xlrd and LibreOffice).
add_test(NAME spreadview_renamekeeps_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewRenameKeepsXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_renamekeeps_xinput SKIP_RETURN_CODE 77)

# Real X input: a workbook whose formulas read another workbook opens showing the values it stored.
add_test(NAME spreadview_otherbook_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewOtherBookXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_otherbook_xinput SKIP_RETURN_CODE 77)

# Real X input: a block of cells pasted while a cell is open for editing fills a cell a field.
add_test(NAME spreadview_paste_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewPasteXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_paste_xinput SKIP_RETURN_CODE 77)

# Real X input: formulas typed compute as formulacalc computes the same cells: CHOOSE of a text
# shows #VALUE! with its hint, a percent sign is a percent, ROUND to decimals rounds as a
# workbook's ROUND does and is saved with what it showed.
add_test(NAME spreadview_typed_formulas_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewTypedFormulasXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR} $<TARGET_FILE:formulacalc>)
vistra_display_test(spreadview_typed_formulas_xinput SKIP_RETURN_CODE 77)
# Real X input: texts typed into one column are saved as the formulas read them, whatever the
# column's other texts hold.
add_test(NAME spreadview_saved_as_read_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewSavedAsReadXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_saved_as_read_xinput SKIP_RETURN_CODE 77)
# A workbook's picture floats over its cells, scrolls with them and is saved with its sheet.
add_test(NAME spreadview_picture_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewPictureXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_picture_xinput SKIP_RETURN_CODE 77)
# A picture of the kind written before drawings (OBJ then IMDATA) shows over its cells and is saved.
add_test(NAME spreadview_old_picture_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewOldPictureXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_old_picture_xinput SKIP_RETURN_CODE 77)
# Real X input: the current cell stays in view where it was after a column is deleted, and at the
# first cell after Ctrl+A; Home and End in an open menu.
add_test(NAME spreadview_currentcell_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewCurrentCellXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_currentcell_xinput SKIP_RETURN_CODE 77)

# Real X input: the sheet shown given a header and footer in Page Setup, previewed and printed from
# the File menu; the PDF shows its values, header and footer.
add_test(NAME spreadview_print_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewPrintXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_print_xinput SKIP_RETURN_CODE 77)

# A workbook opened is told of with what a save over it as read keeps: its borders and links.
add_test(NAME spreadview_readtold
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewReadToldScreenshot.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_readtold SKIP_RETURN_CODE 77)

# Real X input: a sheet deleted and brought back by Undo is saved as the file's sheet, its page
# setup kept.
add_test(NAME spreadview_undonesheet_xinput
  COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/spreadview/tests/SpreadViewUndoneSheetKeptXInput.sh
  $<TARGET_FILE:spreadview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(spreadview_undonesheet_xinput SKIP_RETURN_CODE 77)

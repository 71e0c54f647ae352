# The grid viewer: a string grid filled from a grid file or with the demonstration.
vistra_library(vistra_gridview_demo SOURCES gridview/DemoGrid.cpp gridview/PastedValues.cpp gridview/EditedMarkup.cpp
  gridview/NumbersInRoom.cpp DEPENDS vistra_grid vistra_grideditors vistra_spreadsheet)

add_executable(gridview gridview/GridView.cpp gridview/EditorColumns.cpp gridview/EditingLines.cpp gridview/CellEvents.cpp
  gridview/ControlColumns.cpp gridview/MovesAndNodes.cpp gridview/RightToLeft.cpp
  gridview/Periphery.cpp gridview/GridDocument.cpp gridview/TableChoice.cpp
  gridview/WindowTitle.cpp gridview/SearchAnswer.cpp
  gridview/SearchBarKey.cpp gridview/WorkbookFormulas.cpp gridview/ReadingShown.cpp gridview/KeptRows.cpp)
vistra_batched_sources(gridview)
target_link_libraries(gridview PRIVATE vistra_gridview_demo vistra_grideditors vistra_tool_common vistra_tool_gridfiles
  vistra_backend)

# Real X input on a virtual display of the test's own (VISTRA_OWN_DISPLAY). Each script drives
# gridview and writes its screens to the build folder; without a display it is skipped (77).
function(gridview_xinput_test NAME SCRIPT)
  add_test(NAME ${NAME} COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/${SCRIPT}
    $<TARGET_FILE:gridview> ${CMAKE_CURRENT_BINARY_DIR})
  vistra_display_test(${NAME} SKIP_RETURN_CODE 77)
endfunction()

gridview_xinput_test(gridview_xinput GridViewXInput.sh)
# A workbook's picture floats over its cells, which keep their values.
gridview_xinput_test(gridview_picture_xinput GridViewPictureXInput.sh)

vistra_tests(gridview_tests HEADLESS SOURCES gridview/tests/GridViewLooksTest.cpp gridview/tests/DemoGridTest.cpp
  gridview/tests/NumbersInRoomTest.cpp
  gridview/tests/EditedMarkupTest.cpp
  DEPENDS vistra_gridview_demo vistra_backend vistra_testsupport_golden)

# --sheet shows a workbook's named sheet; an unknown sheet or a file that is no workbook is refused.
add_test(NAME gridview_sheet COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/GridViewSheet.sh
  $<TARGET_FILE:gridview> $<TARGET_FILE:xlsdump> ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(gridview_sheet PROPERTIES TIMEOUT 120 PASS_REGULAR_EXPRESSION "^ok")

# Editing by real X keys: typed values and Ctrl+S reach the file.
gridview_xinput_test(gridview_edit_xinput GridViewEditXInput.sh)
# Text typed and not yet entered stays through a press on a heading's filter button or a sort click.
gridview_xinput_test(gridview_headingpress_xinput GridViewHeadingPressXInput.sh)
# A merged area clicked off its first column by the real X pointer shows its focus frame.
gridview_xinput_test(gridview_mergedfocus_xinput GridViewMergedFocusXInput.sh)
# Started with a file it cannot read, or with nothing, gridview says so in a message box too.
gridview_xinput_test(gridview_start_xinput GridViewStartXInput.sh)
# An XML file saved by real X keys keeps the names of its list, records and fields.
gridview_xinput_test(gridview_xml_xinput GridViewXmlXInput.sh)
# A CSV file saved by real X keys keeps the separator and the byte-order mark (or none) it was read with.
gridview_xinput_test(gridview_csvform_xinput GridViewCsvFormXInput.sh)

# Headers by the real X pointer: a click sorts, a drag on a border sizes.
gridview_xinput_test(gridview_mouse_xinput GridViewMouseXInput.sh)

# Header filter buttons by the real X pointer: the list drops and a chosen value filters.
gridview_xinput_test(gridview_filter_xinput GridViewFilterXInput.sh)
# A filtered column dragged by its header elsewhere: its filled filter mark goes with it.
gridview_xinput_test(gridview_filtermove_xinput GridViewFilterMoveXInput.sh)

# Headers selecting whole rows and columns by the real X pointer, and the row headers sized from a data row.
gridview_xinput_test(gridview_select_xinput GridViewSelectXInput.sh)
# Rows picked by click and Ctrl+click: Ctrl+C gives another program exactly those rows, Ctrl+V pastes
# them on another row, Ctrl+X empties only the picked rows.
gridview_xinput_test(gridview_pickrows_xinput GridViewPickRowsXInput.sh)
# Cells picked by click and Ctrl+click (--pickcells): each shows selected, a second Ctrl+click drops
# one, a plain click starts over.
gridview_xinput_test(gridview_pickcells_xinput GridViewPickCellsXInput.sh)
# The demonstration grid's clipboard and typing by real X keys: Ctrl+C and Ctrl+Insert copy for
# another program, typed values and another program's text (Ctrl+V, Edit > Paste, Shift+Insert)
# reach the cells, an empty clipboard is refused and said so, and a merged area copies once.
gridview_xinput_test(gridview_democlipboard_xinput GridViewDemoClipboardXInput.sh)

# Hover by the real X pointer: the row under it lights up, a held BUTTON control draws pressed.
gridview_xinput_test(gridview_hover_xinput GridViewHoverXInput.sh)

# Cells dragged by the real X pointer out of gridview onto another program's window.
gridview_xinput_test(gridview_drag_xinput GridViewDragXInput.sh)
# A cell and then a column dragged by the real X pointer from one gridview program to another.
gridview_xinput_test(gridview_drop_xinput GridViewDropXInput.sh)
# Ctrl+V fetches another program's text alone beside a large picture, and gives up with a message
# on a program that hangs.
gridview_xinput_test(gridview_clipboardowner_xinput GridViewClipboardOwnerXInput.sh)
# With a menu of the bar open, the pointer on another title opens that title's menu in its place.
gridview_xinput_test(gridview_menubar_xinput GridViewMenuBarXInput.sh)
# A folder, a pipe and a device dragged by the real X pointer onto gridview are refused at once.
gridview_xinput_test(gridview_dropnofile_xinput GridViewDropNoFileXInput.sh)
# Text dragged by the real X pointer from the typed edit of the drop-down example into gridview.
add_test(NAME gridview_editdrop_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/GridViewEditDropXInput.sh
  $<TARGET_FILE:gridview> $<TARGET_FILE:vistra_dropdowndemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(gridview_editdrop_xinput SKIP_RETURN_CODE 77)
# A CSV file's true and FALSE saved as a workbook by real X keys stay texts, as gridconv writes
# them (python3-xlrd reads both workbooks).
add_test(NAME gridview_csvlogical_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/GridViewCsvLogicalXInput.sh
  $<TARGET_FILE:gridview> $<TARGET_FILE:gridconv> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(gridview_csvlogical_xinput SKIP_RETURN_CODE 77)
# A CSV file's notes that begin with tags by real X input: drawn and edited as the texts they are,
# the editor on every line of a long one, and pages of gridview and gridconv holding them escaped.
add_test(NAME gridview_markuptext_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/GridViewMarkupTextXInput.sh
  $<TARGET_FILE:gridview> $<TARGET_FILE:gridconv> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(gridview_markuptext_xinput SKIP_RETURN_CODE 77)
# A CSV file with --filter by real X input: headings fitted beside their buttons, and notes that
# begin with "=" saved to a workbook as texts, without a word of formulas.
gridview_xinput_test(gridview_csvnotes_xinput GridViewCsvNotesXInput.sh)
# A text that begins with "=" pasted by real X keys is saved to CSV in quotes, a text to gridview,
# Python's csv module and LibreOffice.
gridview_xinput_test(gridview_pastedequals_xinput GridViewPastedEqualsXInput.sh)

# Balloon tips by the real X pointer: resting on a cell shows one, moving off the cells hides it.
gridview_xinput_test(gridview_balloon_xinput GridViewBalloonXInput.sh)
# The drop-down cell editors by real X input: each kind opened by a double click or F4, a value
# chosen in its popup by the pointer, Enter, and Ctrl+S writes it to the file.
gridview_xinput_test(gridview_editors_xinput GridViewEditorsXInput.sh)
# Rows and editors by real X keys: Insert and Delete add and remove a row, Ctrl+C and Ctrl+V copy
# a name, an edit-button click fills its cell, and a date-and-time edit keeps the time of day.
gridview_xinput_test(gridview_keys_xinput GridViewKeysXInput.sh)
# Date cells by real X keys: a date-and-time cell's day picked in its calendar and its hour typed
# and raised, and a date cell moving on to its next field after a typed field.
gridview_xinput_test(gridview_dates_xinput GridViewDatesXInput.sh)
# A date typed whole over a date cell lands on that date or is refused visibly.
gridview_xinput_test(gridview_typeddate_xinput GridViewTypedDateXInput.sh)
# Editing by real X keys: a long note wraps in its editor, a refused number shows its balloon,
# Space ticks a check box, and Ctrl+F with Alt+N and Alt+P find in the search footer.
gridview_xinput_test(gridview_lines_xinput GridViewLinesXInput.sh)
# A cell holding a line break by real X keys: cut to its first line with a mark, and kept as the
# one LF it holds through a workbook and back (python3-xlrd and Python's csv module read the files).
gridview_xinput_test(gridview_linebreaks_xinput GridViewLineBreaksXInput.sh)
# F2 on a cell of two lines in a row of one opens on both lines and keeps them, edited or not.
gridview_xinput_test(gridview_twolineedit_xinput GridViewTwoLineEditXInput.sh)
# File > Print by real X keys: the print dialog opens and "Print to File" writes the PDF.
# A large CSV file's window shows at once with how far its reading has come, then the file, its
# first and last rows there; closed while reading, gridview stops and ends.
gridview_xinput_test(gridview_reading_xinput GridViewReadingXInput.sh)
gridview_xinput_test(gridview_print_xinput GridViewPrintXInput.sh)
# Landscape chosen in the print dialog's Page Setup by real X keys: the PDF is an A4 sheet on its
# side laid out across it, and the preview shows the same pages.
gridview_xinput_test(gridview_landscape_xinput GridViewLandscapeXInput.sh)
# US Letter chosen in the print dialog's Page Setup by real X keys: the PDF's sheet is 612 x 792
# points with the rows laid out down it, and the preview counts the same pages.
gridview_xinput_test(gridview_letter_xinput GridViewLetterXInput.sh)
# The print dialog's Scale set to 50 % by real X keys: the PDF's rows print at half their height,
# twice as many a page, on fewer pages.
gridview_xinput_test(gridview_printscale_xinput GridViewPrintScaleXInput.sh)
# File > Page Setup by real X keys: a margin that is no number is refused by name; a left margin,
# fitting to the page's width and a header then reach the printed PDF and the preview.
gridview_xinput_test(gridview_pagesetup_xinput GridViewPageSetupXInput.sh)
# The print preview's buttons by real X input: pages turned, zoomed in and out, closed; on one page
# Previous and Next are disabled.
gridview_xinput_test(gridview_preview_xinput GridViewPreviewXInput.sh)
# A right-to-left grid previewed and printed by real X keys: its columns stand from the page's right.
gridview_xinput_test(gridview_rtlprint_xinput GridViewRightToLeftPrintXInput.sh)
# The demo's copies and print by real X input: plain text as the cells show, HTML with their look,
# the same columns in every table copy, and printed pages with the bars and check boxes.
gridview_xinput_test(gridview_demooutput_xinput GridViewDemoOutputXInput.sh)

# The appearance events by real X input: a typed negative amount turns red and marks its row
# as modified, and the row indicator follows the current row.
gridview_xinput_test(gridview_events_xinput GridViewEventsXInput.sh)
# In-cell controls by the real X pointer: a check box ticked by its first click and emptied again, a radio
# column's choice moved, a bit button's click.
gridview_xinput_test(gridview_controls_xinput GridViewControlsXInput.sh)
# The footer strip's sums, the search bar (Ctrl+F), a rich-text note, a program's own track bar as a
# cell editor and a partner grid that scrolls along, driven with the real X keyboard and pointer.
gridview_xinput_test(gridview_periphery_xinput GridViewPeripheryXInput.sh)
# Columns dragged by their headers, node rows folded by their glyphs and radio groups clicked, by the
# real X pointer: the column lands where the arrows showed.
gridview_xinput_test(gridview_moves_xinput GridViewMovesXInput.sh)
# A right-to-left grid by the real X pointer: a cell click, a header drag, wheel panning and the thin row bar.
gridview_xinput_test(gridview_rtl_xinput GridViewRightToLeftXInput.sh)
# The drop-down cell editors by the real X keyboard alone: the open list takes the arrow keys,
# Enter takes its item, a colour keeps its column's "#RRGGBB" form, and --dates keeps its calendar
# beside --editors.
gridview_xinput_test(gridview_dropkeys_xinput GridViewDropDownKeysXInput.sh)
# Closing with unsaved changes by real X input: the window asks Save, Discard or Cancel first.
gridview_xinput_test(gridview_unsaved_xinput GridViewUnsavedXInput.sh)
# Saving over a workbook of more than the grid shows by real X keys: Ctrl+S writes the grid over
# the workbook read, keeping its other sheets and formulas, without a question.
gridview_xinput_test(gridview_workbook_save_xinput GridViewWorkbookSaveXInput.sh)
# Workbooks LibreOffice and python3-xlwt wrote, saved after a value typed, keep every feature as
# LibreOffice and python3-xlrd read it.
gridview_xinput_test(gridview_kept_xinput GridViewKeptXInput.sh)
# The same workbook's rows sorted by a heading or a column dragged: the save asks first, naming
# what it cannot keep of the lines moved, and No leaves the file as read.
gridview_xinput_test(gridview_kept_moves_xinput GridViewKeptMovesXInput.sh)
# A value typed into a cell a workbook's formula reads, saved by real X keys: the file holds the
# formula's new result, as python3-xlrd and LibreOffice read it.
gridview_xinput_test(gridview_formula_results_xinput GridViewFormulaResultsXInput.sh)
# Save As of a workbook LibreOffice wrote into another workbook by real X keys: the sheet keeps
# its name, and Save As asks before a formula is written as its value.
gridview_xinput_test(gridview_workbook_saveas_xinput GridViewWorkbookSaveAsXInput.sh)
# Save As .xml of a heading an XML name cannot hold: the box after the save names it and its field.
gridview_xinput_test(gridview_xmlheadings_xinput GridViewXmlHeadingsXInput.sh)
# A workbook's looks by real X keys: shown, written again by Save As into a workbook, which asks
# before the borders a grid cell cannot keep are dropped; a CSV save asks nothing.
gridview_xinput_test(gridview_workbook_looks_xinput GridViewWorkbookLooksXInput.sh)
# A workbook's sheet shows in the column widths and row heights it stores, and a save with no
# change writes them back as they were, through every further save.
gridview_xinput_test(gridview_workbook_widths_xinput GridViewWorkbookWidthsXInput.sh)
# Pictures alike left out of a CSV by Save As, told in one line of the box after the save.
gridview_xinput_test(gridview_picturesalike_xinput GridViewPicturesAlikeXInput.sh)
# A workbook's formulas stored without results by real X keys: their values computed, the one not
# computed named in a box, the save's question naming them, errors and logicals saved as such.
gridview_xinput_test(gridview_workbook_formulas_xinput GridViewWorkbookFormulasXInput.sh)
# A sheet opened is data under its column letters, with the sheets not read named; saved as CSV
# after a question, it holds the sheet's rows alone.
gridview_xinput_test(gridview_sheetdata_xinput GridViewSheetDataXInput.sh)
# The demonstration saved as a workbook holds the notes' text, not their tags.
gridview_xinput_test(gridview_demoworkbook_xinput GridViewDemoWorkbookXInput.sh)
# The File and Edit menus by real X keys: Save As in every format, a database table, the print
# preview, and copies as HTML and rich text read by another program.
add_test(NAME gridview_files_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/GridViewFilesXInput.sh
  $<TARGET_FILE:gridview> $<TARGET_FILE:gridconv> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(gridview_files_xinput SKIP_RETURN_CODE 77)
# Pasting by real X keys: a value its column cannot hold (letters in a number or date column) is
# refused and named in a message, the others are stored.
gridview_xinput_test(gridview_paste_xinput GridViewPasteXInput.sh)
# Windows destroyed at exit, after the program's own objects: the periphery's grids close cleanly.
# On the toolkit's backend, which a screenshot does not open unless told.
add_test(NAME gridview_periphery_exit COMMAND ${CMAKE_COMMAND} -E env VISTRA_BACKEND=gtk
  $<TARGET_FILE:gridview> --periphery --screenshot ${CMAKE_CURRENT_BINARY_DIR}/gridview-periphery.png)
# A screenshot and a print draw without the display, even with one named.
add_test(NAME gridview_batch_no_display COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/BatchWithoutDisplay.sh
  $<TARGET_FILE:gridview> ${CMAKE_CURRENT_SOURCE_DIR}/gridview/tests/data/looks.grid ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(gridview_batch_no_display PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION "drew without the display")
# The options that show a grid of their own refuse a file, --demo or one another, naming which;
# those that edit a file's columns refuse to run without one; --help prints the usage and ends well.
add_test(NAME gridview_own_grids_alone COMMAND sh -c
  "for a in '--demo --rtl:given: --demo' 'x.csv --periphery:given: a file' '--moves --controls:(given: --moves)'; do out=$($0 \${a%%:*} 2>&1); [ $? -eq 2 ] && echo \"$out\" | grep -q \"shows a grid of its own.*\${a#*:}\" || { echo \"\${a%%:*}: $out\"; exit 1; }; done
   for a in '--demo --editors' '--keys' '--demo --dates'; do out=$($0 $a 2>&1); [ $? -eq 2 ] && echo \"$out\" | grep -q 'needs a FILE' || { echo \"$a: $out\"; exit 1; }; done
   out=$($0 --help 2>/dev/null) && echo \"$out\" | grep -q -- '--editors .*Fruit' || { echo \"--help: $out\"; exit 1; }"
  $<TARGET_FILE:gridview>)
# Undo and redo by real X keys and the Edit menu: a typed cell and a whole paste go back and come again.
gridview_xinput_test(gridview_undo_xinput GridViewUndoXInput.sh)
# Undo and Redo by real X keys after a column was dragged by its heading: the move is a step of its own.
gridview_xinput_test(gridview_movedundo_xinput GridViewMovedUndoXInput.sh)
# Escape on a cell editor's open list by real X keys closes the list and keeps the editor and its text.
gridview_xinput_test(gridview_editorescape_xinput GridViewEditorEscapeXInput.sh)
# A sort made while a filter hides rows loses its header mark once the filter, cleared, brings them back.
gridview_xinput_test(gridview_filtersort_xinput GridViewFilterSortXInput.sh)
# A bold or coloured note of the demonstration edited by real X keys keeps its looks.
gridview_xinput_test(gridview_demonote_xinput GridViewDemoNoteXInput.sh)
# File > Open by real X keys: a file that cannot be read keeps the document; an empty file opens empty.
gridview_xinput_test(gridview_open_xinput GridViewOpenXInput.sh)
# The Edit menu by real X keys: Undo and Redo greyed until there is a step to take; Cut, Copy and Paste name their keys.
gridview_xinput_test(gridview_editmenu_xinput GridViewEditMenuXInput.sh)
# A header's filter list by the real X pointer and keys: "(Empty)" leaves the rows whose cell is empty.
gridview_xinput_test(gridview_emptyfilter_xinput GridViewEmptyFilterXInput.sh)
# A header's filter list on a column of numbers offers them by value, 9 before 10.
gridview_xinput_test(gridview_numberfilter_xinput GridViewNumberFilterXInput.sh)
# Undo of a paste that added rows to a filtered grid gives back the grid as it was: rows, cells, the rows shown.
gridview_xinput_test(gridview_filteredpaste_xinput GridViewFilteredPasteXInput.sh)
# A click on a heading sorts amounts, percentages, day-first dates and decimal commas by value.
gridview_xinput_test(gridview_sortvalues_xinput GridViewSortValuesXInput.sh)
# A tab-separated file opens, sorts (empty cells last) and saves by its tabs; a number too wide shows "###".
gridview_xinput_test(gridview_tsv_xinput GridViewTsvXInput.sh)
# Presses by the real X pointer: with --direct a click opens another cell's editor and a click on an
# always-shown list button drops the list; with --pickrows Ctrl+clicks pick rows and take them away.
gridview_xinput_test(gridview_direct_xinput GridViewDirectXInput.sh)

# An unknown --look or --style is refused with the names that are known.
add_test(NAME gridview_unknown_look COMMAND ${CMAKE_COMMAND} -E env VISTRA_BACKEND=headless
  $<TARGET_FILE:gridview> --demo --look nosuch)
set_tests_properties(gridview_unknown_look PROPERTIES TIMEOUT 30
  PASS_REGULAR_EXPRESSION "unknown look nosuch; the looks are Standard, Soft, [^\n]*Office2007\n")
add_test(NAME gridview_unknown_style COMMAND ${CMAKE_COMMAND} -E env VISTRA_BACKEND=headless
  $<TARGET_FILE:gridview> --demo --style nosuch)
set_tests_properties(gridview_unknown_style PROPERTIES TIMEOUT 30
  PASS_REGULAR_EXPRESSION "unknown style nosuch; the styles are Office2003Blue, [^\n]*Office2010Black\n")

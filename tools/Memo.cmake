# The memo viewer: one window with the source-code memo holding a file.
add_executable(memoview memoview/MemoView.cpp memoview/FindDialog.cpp memoview/PrintPreview.cpp memoview/SaveChanges.cpp
  memoview/FileIdentity.cpp memoview/GoMenu.cpp memoview/MenuItems.cpp)
vistra_batched_sources(memoview)
target_link_libraries(memoview PRIVATE vistra_memo vistra_tool_common vistra_backend_lazy)

# Real X input on a virtual display of the test's own (VISTRA_OWN_DISPLAY).
add_test(NAME memoview_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXInput.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xinput SKIP_RETURN_CODE 77)
add_test(NAME memoview_xmouse COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXMouse.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xmouse SKIP_RETURN_CODE 77)

# Without a display the program still ends cleanly: the windows destroyed at exit
# (the focused memo loses its focus and arms its hint timer) find the timers alive.
add_test(NAME memoview_headless_exit COMMAND ${CMAKE_COMMAND} -E env VISTRA_BACKEND=headless
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_SOURCE_DIR}/memoview/MemoView.cpp
  --screenshot ${CMAKE_CURRENT_BINARY_DIR}/memoview-headless-exit.png)
set_tests_properties(memoview_headless_exit PROPERTIES TIMEOUT 30)
add_test(NAME memoview_xreplace COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXReplace.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xreplace SKIP_RETURN_CODE 77)
add_test(NAME memoview_xmenu COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXMenu.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xmenu SKIP_RETURN_CODE 77)
add_test(NAME memoview_xcomplete COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXComplete.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xcomplete SKIP_RETURN_CODE 77)
add_test(NAME memoview_xshared COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXShared.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xshared SKIP_RETURN_CODE 77)
add_test(NAME memoview_xsizelist COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXSizeList.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xsizelist SKIP_RETURN_CODE 77)
# A file dragged by the real X pointer from another program's window onto the memo opens it.
add_test(NAME memoview_xfiledrop COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXFileDrop.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xfiledrop SKIP_RETURN_CODE 77)
# A folder, a pipe and a device dropped on the memo are refused at once with a message.
add_test(NAME memoview_xdropnofile COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXDropNoFile.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xdropnofile SKIP_RETURN_CODE 77)
# Unsaved text survives a dropped file; redo, replace and save by keyboard.
add_test(NAME memoview_xunsaved COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXUnsaved.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xunsaved SKIP_RETURN_CODE 77)
# Find, the rich clipboard, exports, print preview and printing of long lines.
add_test(NAME memoview_xexports COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXExports.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xexports SKIP_RETURN_CODE 77)
# A file whose folder was removed: typing goes on, Save offers Save As, which opens.
add_test(NAME memoview_xfoldergone COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXFolderGone.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xfoldergone SKIP_RETURN_CODE 77)
# Delete at the end of a folded block's first line opens the block and joins in sight; Ctrl+Z
# gives the line break back.
add_test(NAME memoview_xfolddelete COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXFoldDelete.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xfolddelete SKIP_RETURN_CODE 77)
# Closing with unsaved text asks Save, Discard or Cancel; a save keeps the file's LF line ends.
add_test(NAME memoview_xclose COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXClose.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xclose SKIP_RETURN_CODE 77)
# Find goes on from the top past the end, stays open for the next match (Enter), and says so
# when a word is found nowhere.
add_test(NAME memoview_xfind COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXFind.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xfind SKIP_RETURN_CODE 77)
# Under a window manager the caret shows and blinks, and after pasted Chinese and Japanese text it
# stands right after the last letter drawn.
add_test(NAME memoview_xtyping COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXTyping.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xtyping SKIP_RETURN_CODE 77)
add_test(NAME memoview_xtripleclick COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXTripleClick.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xtripleclick SKIP_RETURN_CODE 77)
add_test(NAME memoview_xcaret COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXCaret.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xcaret SKIP_RETURN_CODE 77)
# A screenshot into a folder that does not exist is reported, and the program ends with 1.
add_test(NAME memoview_screenshot_missing_folder COMMAND ${CMAKE_COMMAND} -E env VISTRA_BACKEND=headless
  sh -c "out=$(\"$0\" \"$1\" --screenshot \"$2\" 2>&1); [ $? -eq 1 ] && echo \"$out\" | grep -q 'memoview: cannot write' && echo reported"
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_SOURCE_DIR}/memoview/MemoView.cpp ${CMAKE_CURRENT_BINARY_DIR}/no-such-folder/shot.png)
set_tests_properties(memoview_screenshot_missing_folder PROPERTIES TIMEOUT 30 PASS_REGULAR_EXPRESSION "reported")
# A print or a screenshot of a file that does not exist is refused with a message naming it.
add_test(NAME memoview_missing_file COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewMissingFile.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(memoview_missing_file PROPERTIES TIMEOUT 30 PASS_REGULAR_EXPRESSION "refused")
# A screenshot and a print draw without the display, even with one named.
add_test(NAME memoview_batch_no_display COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/BatchWithoutDisplay.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_SOURCE_DIR}/memoview/MemoView.cpp ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(memoview_batch_no_display PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION "drew without the display")
# Without --styler the file's name picks the styler: a .html file is coloured as HTML.
add_test(NAME memoview_styler_by_name COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewStylerByName.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(memoview_styler_by_name PROPERTIES TIMEOUT 60)
# --help prints the usage on standard output and ends well.
add_test(NAME memoview_help COMMAND ${CMAKE_COMMAND} -E env VISTRA_BACKEND=headless $<TARGET_FILE:memoview> --help)
set_tests_properties(memoview_help PROPERTIES TIMEOUT 30 PASS_REGULAR_EXPRESSION "^usage: memoview FILE")
# A folder, a pipe or a device given as the file is refused in a message box naming it, and on
# standard error, with status 1.
add_test(NAME memoview_folder_argument COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXBadArgument.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_folder_argument SKIP_RETURN_CODE 77)
# Selected text dragged with the pointer moves inside the memo.
add_test(NAME memoview_xdragtext COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXDragText.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xdragtext SKIP_RETURN_CODE 77)
# A file that does not exist yet opens empty, titled by its full path, says so once and is made by
# Ctrl+S; Save As writes to a new name.
add_test(NAME memoview_xsaveas COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXSaveAs.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xsaveas SKIP_RETURN_CODE 77)
# The Edit menu's commands by keyboard, the title's unsaved mark, LF text and the primary
# selection for other programs, a file with tabs left alone until changed.
add_test(NAME memoview_xedit COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXEdit.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xedit SKIP_RETURN_CODE 77)
add_test(NAME memoview_xpreview COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXPreview.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xpreview SKIP_RETURN_CODE 77)
add_test(NAME memoview_xencoding COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXEncoding.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xencoding SKIP_RETURN_CODE 77)
add_test(NAME memoview_xwindows1252 COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXWindows1252.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xwindows1252 SKIP_RETURN_CODE 77)
add_test(NAME memoview_xeditstate COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXEditState.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xeditstate SKIP_RETURN_CODE 77)
# Without a display memoview says so and ends at once, rather than running unseen.
add_test(NAME memoview_no_display COMMAND sh -c
  "out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u VISTRA_BACKEND timeout 20 $0 $1 2>&1); rc=$?
   [ $rc -eq 1 ] && echo \"$out\" | grep -q 'memoview: no display' || { echo \"no display ($rc): $out\"; exit 1; }"
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_SOURCE_DIR}/memoview/MemoView.cpp)
# Accented letters, emoji sequences and flags are one step for the keys; a click right of the
# gutter goes before the first letter; End on a long line of wide characters shows its end.
add_test(NAME memoview_xclusters COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXClusters.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xclusters SKIP_RETURN_CODE 77)
add_test(NAME memoview_xrtl COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXRightToLeft.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xrtl SKIP_RETURN_CODE 77)
# A save that would change what nobody edited (bytes that are not UTF-8, mixed line ends, a binary
# file) or replace what another program wrote since asks first; Cancel or No leaves the file byte for byte.
add_test(NAME memoview_xsavechanges COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXSaveChanges.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xsavechanges SKIP_RETURN_CODE 77)
# By keys alone: Shift+F10 and the menu key open the memo's own menu; Down and Up between a Latin
# and a Chinese line keep the caret's place on the screen.
add_test(NAME memoview_xkeyboard COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXKeyboard.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xkeyboard SKIP_RETURN_CODE 77)
# Moving the caret, saving, Undo and whole-word Replace All change no text nobody edited; word moves
# stop between Japanese scripts.
add_test(NAME memoview_xuntouched COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXUntouched.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xuntouched SKIP_RETURN_CODE 77)
# Keys pressed while a paste from a slow program is still arriving act after the paste, in order.
add_test(NAME memoview_xslowpaste COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXSlowPaste.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xslowpaste SKIP_RETURN_CODE 77)
# Pastes from another program: the text alone is fetched beside a large picture, and a program that
# hangs is given up on with a message.
add_test(NAME memoview_xclipboardowner COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXClipboardOwner.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xclipboardowner SKIP_RETURN_CODE 77)
# Go to a line, the numbered bookmarks and folding of selected lines, by the Go menu's keys.
add_test(NAME memoview_xgo COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXGo.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xgo SKIP_RETURN_CODE 77)
# View > Word Wrap, and a bookmark's flag beside its line with the long line before it cut and joined.
add_test(NAME memoview_xwrap COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXWrap.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xwrap SKIP_RETURN_CODE 77)
# Find over a line the word wrap cuts: a word across the cut is found and selected.
add_test(NAME memoview_xfindwrap COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/memoview/tests/MemoViewXFindWrap.sh
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(memoview_xfindwrap SKIP_RETURN_CODE 77)
# A screenshot never loads the toolkit's libraries: the GTK backend is loaded when a window opens.
add_test(NAME memoview_batch_without_toolkit COMMAND sh -c
  "out=$(LD_DEBUG=libs \"$0\" \"$1\" --screenshot \"$2\" 2>&1) || { echo \"failed: $out\"; exit 1; }
   case \"$out\" in *libgtk-3*) echo 'loaded the toolkit' ;; *) echo 'drew without the toolkit' ;; esac"
  $<TARGET_FILE:memoview> ${CMAKE_CURRENT_SOURCE_DIR}/memoview/MemoView.cpp ${CMAKE_CURRENT_BINARY_DIR}/memoview-without-toolkit.png)
set_tests_properties(memoview_batch_without_toolkit PROPERTIES TIMEOUT 30 PASS_REGULAR_EXPRESSION "drew without the toolkit")

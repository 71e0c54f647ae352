# The drop-down example program and its test on a real display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DROPDOWNDEMO_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

vistra_library(vistra_dropdowndemo_form SOURCES dropdowndemo/DropDownDemoForm.cpp
  dropdowndemo/DropDownDemoValueEditors.cpp DEPENDS vistra_controls)

add_executable(vistra_dropdowndemo dropdowndemo/DropDownDemo.cpp)
target_link_libraries(vistra_dropdowndemo PRIVATE vistra_dropdowndemo_form vistra_backend)

# On a display of its own: real pointer clicks land on whatever window is on top.
vistra_tests(dropdowndemo_tests OWN_DISPLAY SOURCES dropdowndemo/tests/DropDownDemoTest.cpp
  dropdowndemo/tests/ValueEditorsDemoTest.cpp
  dropdowndemo/tests/PlaceDragDemoTest.cpp
  DEPENDS vistra_dropdowndemo_form vistra_backend vistra_testsupport_x PkgConfig::DROPDOWNDEMO_GTK3)
# --help prints the usage and ends well; without a display the program says so and ends at once.
add_test(NAME dropdowndemo_usage COMMAND sh -c
  "out=$($0 --help) && echo \"$out\" | grep -q '^usage: vistra_dropdowndemo' || { echo \"--help: $out\"; exit 1; }
   out=$(env -u DISPLAY -u WAYLAND_DISPLAY VISTRA_BACKEND= timeout 20 $0 2>&1); rc=$?
   [ $rc -ne 0 ] && [ $rc -ne 124 ] && echo \"$out\" | grep -q 'no display' || { echo \"no display ($rc): $out\"; exit 1; }"
  $<TARGET_FILE:vistra_dropdowndemo>)
# The track bar's face focused by real X input (Tab, and Escape on its popup) shows its value.
add_test(NAME dropdowndemo_focus_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/dropdowndemo/tests/DropDownDemoFocusXInput.sh
  $<TARGET_FILE:vistra_dropdowndemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(dropdowndemo_focus_xinput SKIP_RETURN_CODE 77)
# When, a date with its time, by real X keys: a fifth year digit is refused in the year, not typed
# into the hour.
add_test(NAME dropdowndemo_when_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/dropdowndemo/tests/DropDownDemoWhenXInput.sh
  $<TARGET_FILE:vistra_dropdowndemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(dropdowndemo_when_xinput SKIP_RETURN_CODE 77)
# The Note field's memo by the real X pointer on a fresh start: its first opening shows the text.
add_test(NAME dropdowndemo_memo_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/dropdowndemo/tests/DropDownDemoMemoXInput.sh
  $<TARGET_FILE:vistra_dropdowndemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(dropdowndemo_memo_xinput SKIP_RETURN_CODE 77)
# The honeycomb and spectrum colour pickers by the real X keyboard: arrows move, Enter takes, Esc keeps.
add_test(NAME dropdowndemo_colourkeys_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/dropdowndemo/tests/DropDownDemoColourKeysXInput.sh
  $<TARGET_FILE:vistra_dropdowndemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(dropdowndemo_colourkeys_xinput SKIP_RETURN_CODE 77)

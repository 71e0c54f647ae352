# The window layer's example program and its test on a real display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(UIDEMO_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

vistra_library(vistra_uidemo_form SOURCES uidemo/DemoForm.cpp uidemo/LayeredDemoForm.cpp DEPENDS vistra_ui)
vistra_library(vistra_uidemo_mdi SOURCES uidemo/MdiDemoForm.cpp DEPENDS vistra_menus)

add_executable(vistra_uidemo uidemo/UiDemo.cpp)
target_link_libraries(vistra_uidemo PRIVATE vistra_uidemo_form vistra_uidemo_mdi vistra_backend)



add_test(NAME uidemo_command_line COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/command-line-check.sh
  $<TARGET_FILE:vistra_uidemo> vistra_uidemo)

# On a display of its own: another program's window would take the focus or
# cover the window being photographed.
vistra_tests(uidemo_tests OWN_DISPLAY SOURCES uidemo/tests/UiDemoTest.cpp
  DEPENDS vistra_uidemo_form vistra_backend PkgConfig::UIDEMO_GTK3)

# The MDI frame driven with real X input: two documents opened with Ctrl+N, the
# Window menu (Alt+W) lists both, and choosing the first brings it to the front.
add_test(NAME uidemo_mdi_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/uidemo/tests/UiDemoMdiXInput.sh
  $<TARGET_FILE:vistra_uidemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(uidemo_mdi_xinput SKIP_RETURN_CODE 77)
# Its Window menu: each document's number, typed, brings that document forward.
add_test(NAME uidemo_mdi_numbers_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/uidemo/tests/UiDemoMdiNumberKeysXInput.sh
  $<TARGET_FILE:vistra_uidemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(uidemo_mdi_numbers_xinput SKIP_RETURN_CODE 77)
# A frame smaller than its documents shows scroll bars that move them.
add_test(NAME uidemo_mdi_scroll_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/uidemo/tests/UiDemoMdiScrollXInput.sh
  $<TARGET_FILE:vistra_uidemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(uidemo_mdi_scroll_xinput SKIP_RETURN_CODE 77)
# Its documents resize from their borders and corners, down to a smallest size.
add_test(NAME uidemo_mdi_resize_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/uidemo/tests/UiDemoMdiResizeXInput.sh
  $<TARGET_FILE:vistra_uidemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(uidemo_mdi_resize_xinput SKIP_RETURN_CODE 77)

# Layered windows under a compositing manager the test starts, clicked with real
# X input: a picture's clear pixels, a colour key and a transparent window let
# the clicks through to the window under them; the opaque parts take them.
add_test(NAME uidemo_layered_xinput COMMAND ${VISTRA_OWN_DISPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/uidemo/tests/UiDemoLayeredXInput.sh
  $<TARGET_FILE:vistra_uidemo> ${CMAKE_CURRENT_BINARY_DIR})
vistra_display_test(uidemo_layered_xinput SKIP_RETURN_CODE 77)

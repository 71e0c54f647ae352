# What the viewers share: their File > Print... menu and print preview, and asking before unsaved
# changes are lost.
vistra_library(vistra_tool_common SOURCES common/PrintMenu.cpp common/UnsavedChanges.cpp common/MessageText.cpp
  common/PagePreview.cpp common/CellBlock.cpp DEPENDS vistra_ui)
# Grid files of every format by extension, binary workbooks included: gridconv's and gridview's.
vistra_library(vistra_tool_gridfiles SOURCES common/AnyGridFile.cpp common/BoundSheets.cpp common/EveryRowShown.cpp common/CsvFileForm.cpp common/TextMarks.cpp common/XmlFileForm.cpp common/WarningsAlike.cpp common/GridPrinting.cpp common/GridPageSetup.cpp
  DEPENDS vistra_grid vistra_spreadsheet vistra_tool_common)
# The message test lays sentences out with Pango, as labels do.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MESSAGE_TEXT_TEST_DEPS REQUIRED IMPORTED_TARGET pangocairo)
vistra_tests(tool_common_tests HEADLESS SOURCES common/tests/EveryRowShownTest.cpp common/tests/AnyGridFileTest.cpp
  common/tests/TextMarksTest.cpp common/tests/CsvFileFormTest.cpp common/tests/MessageTextTest.cpp common/tests/PagePreviewTest.cpp common/tests/WarningsAlikeTest.cpp common/tests/GridPageSetupTest.cpp DEPENDS vistra_tool_gridfiles vistra_tool_common vistra_backend vistra_testsupport
  PkgConfig::MESSAGE_TEXT_TEST_DEPS)
# The README's program paths are where the build puts the programs.
add_test(NAME readme_program_paths
  COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/ReadmeProgramPaths.cmake)
# The libraries' READMEs name files and classes that are there.
add_test(NAME library_readme_names COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/library_readmes.py ${PROJECT_SOURCE_DIR})
# No menu of a program gives one access letter to two items (the menu would take the first).
function(menu_letters_test program)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_test(NAME ${program}_menu_letters COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/menu_letters.py ${ARGN})
endfunction()
menu_letters_test(memoview memoview/MemoView.cpp memoview/GoMenu.cpp common/PrintMenu.cpp)
menu_letters_test(memo_context ../memo/MemoContextMenu.cpp)
menu_letters_test(gridview gridview/GridDocument.cpp common/PrintMenu.cpp common/GridPrinting.cpp)
menu_letters_test(spreadview spreadview/SpreadView.cpp common/PrintMenu.cpp common/GridPrinting.cpp)
menu_letters_test(vistra ../app/UMainMenu.cpp)

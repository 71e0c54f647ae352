# What the viewers share: their File > Print... menu, and asking before unsaved changes are lost.
vistra_library(vistra_tool_common SOURCES common/PrintMenu.cpp common/UnsavedChanges.cpp DEPENDS vistra_ui)
# Grid files of every format by extension, binary workbooks included: gridconv's and gridview's.
vistra_library(vistra_tool_gridfiles SOURCES common/AnyGridFile.cpp common/EveryRowShown.cpp DEPENDS vistra_grid vistra_spreadsheet)
vistra_tests(tool_common_tests HEADLESS SOURCES common/tests/EveryRowShownTest.cpp common/tests/AnyGridFileTest.cpp
  DEPENDS vistra_tool_gridfiles vistra_backend vistra_testsupport)

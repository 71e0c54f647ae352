# Fuzz target of clipboard text pasted into the grid, a typed edit and the memo.
vistra_fuzz_target(FuzzPastedText LIBRARIES vistra_grid vistra_controls vistra_memo vistra_backend
  SEEDS grid/files/tests/data/clipboard.txt fuzz/seeds/memo-lines.txt)

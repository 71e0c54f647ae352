# Fuzz target of clipboard text pasted into the grid, a typed edit, a drop-down and the memo.
vistra_fuzz_target(FuzzPastedText LIBRARIES vistra_grid vistra_controls vistra_memo vistra_backend
  SEEDS grid/files/tests/data/clipboard.txt fuzz/seeds/memo-lines.txt)
# Fuzz target of text and cells another program drops on the grid.
vistra_fuzz_target(FuzzDroppedText LIBRARIES vistra_grid vistra_backend
  SEEDS fuzz/seeds/drop-text.bin fuzz/seeds/drop-rows.bin fuzz/seeds/drop-cells.bin)

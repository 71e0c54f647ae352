# Fuzz target of what other programs drag onto our windows.
vistra_fuzz_target(FuzzDragData LIBRARIES vistra_ui SEEDS fuzz/seeds/drag-uri-list.txt fuzz/seeds/drag-files.block)

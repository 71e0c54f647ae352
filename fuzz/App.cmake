# Fuzz target of the marker-file reader.
vistra_fuzz_target(FuzzMarkerFile LIBRARIES vistra_app SEEDS fuzz/seeds/markers*.txt)
vistra_fuzz_target(FuzzAppSettings LIBRARIES vistra_app SEEDS fuzz/seeds/app-settings.ini)
vistra_fuzz_target(FuzzMarkerMerge LIBRARIES vistra_app SEEDS fuzz/seeds/markers-merge.txt fuzz/seeds/markers.txt)

# Fuzz target of the version information read from a module file.
if(TARGET vistra_grid)
  vistra_fuzz_target(FuzzModuleVersion LIBRARIES vistra_grid SEEDS fuzz/seeds/module-version.bin)
endif()

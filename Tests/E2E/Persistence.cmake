# Whole-program tests of the saved space.

# Kills a saving process 200 times at random moments; the slot must read back whole after every kill.
add_executable(SaveKillTest ${CMAKE_CURRENT_SOURCE_DIR}/SaveKill/SaveKillTest.cpp)
vastrel_link_engine(SaveKillTest VastrelGame)
add_test(NAME E2E.Persistence.KillDuringSavesLeavesAWholeSlot COMMAND SaveKillTest 200)
set_tests_properties(E2E.Persistence.KillDuringSavesLeavesAWholeSlot PROPERTIES TIMEOUT 300)

# A fresh saved folder on the museum: the default space goes into the slot and both markers are written.
add_test(NAME E2E.Persistence.FreshMuseumInstallsTheDefaultSpace
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/RunPersistence.sh first-start $<TARGET_FILE:Vastrel>)
set_tests_properties(E2E.Persistence.FreshMuseumInstallsTheDefaultSpace PROPERTIES TIMEOUT 180)

# The seed run, then the load check in a second process, on each level: exit statuses 0 and 0.
foreach(map Modular_Pellory_Map ModernArtMuseum Demo_Voziruzadovar)
  add_test(NAME E2E.Persistence.SeedThenLoadCheck.${map}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/RunPersistence.sh restart $<TARGET_FILE:Vastrel> ${map})
  set_tests_properties(E2E.Persistence.SeedThenLoadCheck.${map} PROPERTIES TIMEOUT 300)
endforeach()

# The default-space package run on a fresh saved folder: the start-up load installs the package first, then the
# run counts its artwork (also with every photo taken from the copies beside the package).
foreach(variant Installed ForceBundled)
  set(extra)
  if(variant STREQUAL ForceBundled)
    set(extra -CorvaneForceBundledFrameImages)
  endif()
  add_test(NAME E2E.Persistence.DefaultSpacePackage.${variant}
    COMMAND ${run_vastrel} --exit 0 --output "TRIMBAL_DEFAULT_SPACE_PACKAGE PASS" --file "TrimbalVerify/DefaultSpacePackageVerify.txt=^Result=PASS$"
      -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneDefaultSpacePackageVerify -CorvaneDefaultSpacePackageVerifyQuit ${extra})
  set_tests_properties(E2E.Persistence.DefaultSpacePackage.${variant} PROPERTIES TIMEOUT 180)
endforeach()

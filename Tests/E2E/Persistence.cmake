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

# The levels as content: the character mode's movement check climbs the garden's entry stairs and jumps on its
# terrace, as it does in the palace hall (CharacterRuns.cmake).
add_test(NAME E2E.Verify.Pellory.Movement.Garden
  COMMAND ${run_vastrel} --timeout 120 --exit 0 --output "PELLORY_VERIFY PASS:"
    -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -PelloryVerify -PelloryVerifyQuit)
set_tests_properties(E2E.Verify.Pellory.Movement.Garden PROPERTIES TIMEOUT 120)

# The unit runs on the garden, headless: each must print its PASS line and quit by its own quit switch.
set(unit_run_cases
  "Rts|-CorvaneRTSVerify -CorvaneRTSVerifyQuit|TRIMBAL_RTS_VERIFY PASS Units=4 "
  "RtsModel2|-CorvaneRTSVerify -CorvaneRTSVerifyQuit -CorvaneModel2Verify|TRIMBAL_RTS_VERIFY PASS Units=5 .* Model2=true Model3=true"
  "RtsModel3|-CorvaneRTSVerify -CorvaneRTSVerifyQuit -CorvaneModel3Verify|TRIMBAL_RTS_VERIFY PASS Units=5 .* Model2=true Model3=true"
  "Placement|-CorvaneUnitPlacementVerify -CorvaneUnitPlacementVerifyQuit|TRIMBAL_UNIT_PLACEMENT_VERIFY PASS .* Units=4->16 "
  "PlacementModel2|-CorvaneUnitPlacementVerify -CorvaneUnitPlacementVerifyQuit -CorvaneModel2Verify|TRIMBAL_UNIT_PLACEMENT_VERIFY PASS .* Model2Class=true Model3Class=true"
  "PlacementModel3|-CorvaneUnitPlacementVerify -CorvaneUnitPlacementVerifyQuit -CorvaneModel3Verify|TRIMBAL_UNIT_PLACEMENT_VERIFY PASS .* Model3Class=true"
  "Interaction|-CorvaneUnitInteractionVerify -CorvaneUnitInteractionVerifyQuit|TRIMBAL_UNIT_INTERACTION_VERIFY PASS "
  # The preview run writes no line: it must quit by its switch after its clean-up.
  "Preview|-CorvaneUnitPreviewVerify -CorvaneUnitPreviewVerifyQuit|Vastrel stopped"
)
add_vastrel_run_cases(E2E.UnitRuns ARGS ${headless} CASES ${unit_run_cases})

# Two runs of the RTS course, each in a fresh home, end alike: the units' wander before the order draws the
# same shared random sequence.
add_test(NAME E2E.UnitRuns.RtsRepeats
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/SameLineTwice.sh ${run_vastrel} "TRIMBAL_RTS_VERIFY PASS"
    $<TARGET_FILE:Vastrel> ${headless} -CorvaneRTSVerify -CorvaneRTSVerifyQuit)
set_tests_properties(E2E.UnitRuns.RtsRepeats PROPERTIES TIMEOUT 300)

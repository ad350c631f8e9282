# The creation run writes its line to its result file and quits by its switch: PASS on the garden and on the
# museum (which holds more than the 100 selectable meshes the component check asks for).
set(creation_line_fields "CInputStack=true .* Tutorial=true")
add_test(NAME E2E.CreationRun.Modular_Pellory_Map
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/CreationRunResult.sh ${run_vastrel} "TRIMBAL_CREATION_VERIFY PASS ${creation_line_fields}"
    $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvaneCreationVerify -CorvaneCreationVerifyQuit)
add_test(NAME E2E.CreationRun.ModernArtMuseum
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/CreationRunResult.sh ${run_vastrel} "TRIMBAL_CREATION_VERIFY PASS ${creation_line_fields}"
    $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneCreationVerify -CorvaneCreationVerifyQuit)
set_tests_properties(E2E.CreationRun.Modular_Pellory_Map E2E.CreationRun.ModernArtMuseum PROPERTIES TIMEOUT 180)

add_test(NAME E2E.FeatureRun
  COMMAND ${run_vastrel} --exit 0 --timeout 120 --output "TRIMBAL_PELLORY_FEATURE_VERIFY .* Stored=true Dropped=true" --
    $<TARGET_FILE:Vastrel> ${headless} -CorvanePelloryFeatureVerify -CorvanePelloryFeatureVerifyQuit)
set_tests_properties(E2E.FeatureRun PROPERTIES TIMEOUT 180)

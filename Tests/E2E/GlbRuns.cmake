# The GLB run in the museum, headless, on a packaged model: the full form (import, ghost, scale, turn, drop and the
# placed prop's checks), the ghost-only form and the preload form; each must print its PASS line and quit.
set(glb_run_model ${CMAKE_SOURCE_DIR}/Content/ModernArtMuseum/Meshes/SM_MuseumBench.glb)
set(glb_run_cases
  "Full||TRIMBAL_GLB_VERIFY PASS Import=true .* DirectDrop=true .* RuntimePbr=true .* ObjectFill=true"
  "GhostOnly|-CorvaneGlbGhostOnly|TRIMBAL_GLB_VERIFY PASS GhostOnly=true .* Ghost=true TranslucentGhost=true ProceduralGhost=true"
  "Preload|-CorvaneGlbVerifyPreload|TRIMBAL_GLB_VERIFY PASS Import=true .* DirectDrop=true"
)
foreach(glb_run_case ${glb_run_cases})
  string(REPLACE "|" ";" glb_run_fields "${glb_run_case}")
  list(GET glb_run_fields 0 glb_run_name)
  list(GET glb_run_fields 1 glb_run_switches)
  list(GET glb_run_fields 2 glb_run_pattern)
  separate_arguments(glb_run_switches)
  add_test(NAME E2E.GlbRun.${glb_run_name}
    COMMAND ${run_vastrel} --exit 0 --timeout 120 --output "${glb_run_pattern}" -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless}
      -CorvaneGlbVerifyFile=${glb_run_model} -CorvaneGlbVerifyQuit ${glb_run_switches})
  set_tests_properties(E2E.GlbRun.${glb_run_name} PROPERTIES TIMEOUT 180)
endforeach()

# The seed form saves the placed model into its own slot; a second process loads that slot and finds the model at
# its runtime id and its file in the inventory.
add_test(NAME E2E.GlbRun.PersistenceAcrossARestart
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/RunPersistence.sh glb-restart $<TARGET_FILE:Vastrel> ${glb_run_model})
set_tests_properties(E2E.GlbRun.PersistenceAcrossARestart PROPERTIES TIMEOUT 300)

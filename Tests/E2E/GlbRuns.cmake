# The GLB run in the museum, headless, on a packaged model: the full form (import, ghost, scale, turn, drop and the
# placed prop's checks), the ghost-only form and the preload form; each must print its PASS line and quit.
set(glb_run_model ${CMAKE_SOURCE_DIR}/Content/ModernArtMuseum/Meshes/SM_MuseumBench.glb)
set(glb_run_cases
  "Full||TRIMBAL_GLB_VERIFY PASS Import=true .* DirectDrop=true .* RuntimePbr=true .* ObjectFill=true"
  "GhostOnly|-CorvaneGlbGhostOnly|TRIMBAL_GLB_VERIFY PASS GhostOnly=true .* Ghost=true TranslucentGhost=true ProceduralGhost=true"
  "Preload|-CorvaneGlbVerifyPreload|TRIMBAL_GLB_VERIFY PASS Import=true .* DirectDrop=true"
)
add_vastrel_run_cases(E2E.GlbRun CASES ${glb_run_cases}
  ARGS ModernArtMuseum ${headless} -CorvaneGlbVerifyFile=${glb_run_model} -CorvaneGlbVerifyQuit)

# The seed form saves the placed model into its own slot; a second process loads that slot and finds the model at
# its runtime id and its file in the inventory.
add_test(NAME E2E.GlbRun.PersistenceAcrossARestart
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/RunPersistence.sh glb-restart $<TARGET_FILE:Vastrel> ${glb_run_model})
set_tests_properties(E2E.GlbRun.PersistenceAcrossARestart PROPERTIES TIMEOUT 300)

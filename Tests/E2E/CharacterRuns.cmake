# The character runs, the captures, the fox and the Pellory checks: each run ends the program itself through its
# quit switch, so no test passes -ExitAfterSeconds; a run that never quits fails on its timeout. A verdict is read
# from standard output, where the log writes every line (and, for the movement runs, also from the log file). Headless runs
# are judged by their result line; the picture runs render offscreen at a small size and a low frame rate (game
# time stays exact under -FixedFPS) and are judged by their files.
set(picture -Offscreen -ResX=320 -ResY=180)

function(vastrel_run_test name timeout)
  add_test(NAME E2E.Verify.${name} COMMAND ${run_vastrel} --timeout ${timeout} ${ARGN})
  set_tests_properties(E2E.Verify.${name} PROPERTIES TIMEOUT ${timeout})
endfunction()

foreach(map Demo_Voziruzadovar ModernArtMuseum Modular_Pellory_Map)
  vastrel_run_test(Movement.${map} 120 --exit 0 --output "TRIMBAL_CORVANE_VERIFY PASS" --log "TRIMBAL_CORVANE_VERIFY PASS"
    -- $<TARGET_FILE:Vastrel> ${map} ${headless} -CorvaneVerify -CorvaneVerifyQuit)
endforeach()

vastrel_run_test(Camera 120 --exit 0 --output "TRIMBAL_CAMERA_SMOOTH_VERIFY PASS"
  -- $<TARGET_FILE:Vastrel> Demo_Voziruzadovar ${headless} -CorvaneCameraVerify -CorvaneCameraVerifyQuit)

vastrel_run_test(Traversal.PalaceHall 120 --exit 0 --output "TRIMBAL_TRAVERSAL_PATROL PASS Waypoints=9/9" --output "TRIMBAL_FLOORA_GROUNDING PASS"
  -- $<TARGET_FILE:Vastrel> Demo_Voziruzadovar ${headless} -CorvaneTraversalVerify -CorvaneTraversalVerifyQuit)
vastrel_run_test(Traversal.GardenRefuses 120 --exit 0 --output "TRIMBAL_TRAVERSAL_PATROL FAIL Reason=NotPalaceHall"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvaneTraversalVerify -CorvaneTraversalVerifyQuit)

vastrel_run_test(Rescue.Garden 120 --exit 0 --reject "RESCUE_VERIFY FAIL"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvanePelloryRescueVerify -CorvanePelloryRescueVerifyQuit)
vastrel_run_test(Rescue.MuseumRefuses 120 --exit 0 --output "TRIMBAL_PELLORY_RESCUE_VERIFY FAIL Reason=NotGarden"
  -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvanePelloryRescueVerify -CorvanePelloryRescueVerifyQuit)

# Every one of the garden's four units reports, and none fails.
vastrel_run_test(Wander 120 --exit 0 --lines 4 "TRIMBAL_WANDER_VERIFY PASS" --reject "TRIMBAL_WANDER_VERIFY FAIL"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvaneWanderVerify -CorvaneWanderVerifyQuit)

vastrel_run_test(Pellory.Movement 120 --exit 0 --output "PELLORY_VERIFY PASS:"
  -- $<TARGET_FILE:Vastrel> Demo_Voziruzadovar ${headless} -PelloryVerify -PelloryVerifyQuit)
vastrel_run_test(Pellory.Camera 120 --exit 0 --output "TRIMBAL_PELLORY_CAMERA_VERIFY PASS"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -PelloryCameraVerify -PelloryCameraVerifyQuit)

vastrel_run_test(Fennec.MuseumRefuses 120 --exit 0 --output "TRIMBAL_FENNEC_VERIFY FAIL Reason=NoFox"
  -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneFennecVerify -CorvaneFennecVerifyQuit)
vastrel_run_test(Fennec.Picture 400 --exit 0 --file TrimbalVerify/FennecGreeting.png --reject "FENNEC_VERIFY FAIL"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${picture} -FixedFPS=5 -CorvaneFennecVerify -CorvaneFennecVerifyQuit)

vastrel_run_test(VisualCapture 240 --exit 0 --file TrimbalVisual/Corvane_Tavinne_Near.png --file TrimbalVisual/Corvane_Tavinne_Far.png
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${picture} -FixedFPS=20 -CorvaneVisualCapture -CorvaneVisualCaptureQuit)
vastrel_run_test(StartupCapture 240 --exit 0 --file TrimbalVerify/PelloryStartupState.txt --file TrimbalVerify/PelloryStartupLateState.txt
  --file TrimbalVerify/Corvane_PelloryStartup.png --file TrimbalVerify/Corvane_PelloryStartupLate.png
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${picture} -FixedFPS=10 -CorvaneStartupCapture -CorvaneStartupCaptureQuit)

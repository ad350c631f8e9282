# The frame runs in the museum, headless, each quitting by its own quit switch.
# The frame maker run must print its PASS line. The frame image run prints no verdict: it must leave its slot with
# the photo recorded.
set(frame_photo ${CMAKE_SOURCE_DIR}/Content/Corvane/DefaultSpace/FrameImages/Artwork_01.png)

add_test(NAME E2E.FrameRuns.FrameMaker
  COMMAND ${run_vastrel} --exit 0 --timeout 120 --output "TRIMBAL_FRAME_MAKER_VERIFY PASS Hotkey=G "
    --file "SaveGames/CorvaneSpace_FrameMakerAutomation_v1.sav=SM_Lable01"
    -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneFrameMakerVerify -CorvaneFrameMakerVerifyQuit)
set_tests_properties(E2E.FrameRuns.FrameMaker PROPERTIES TIMEOUT 180)

add_test(NAME E2E.FrameRuns.FrameImage
  COMMAND ${run_vastrel} --exit 0 --timeout 120 --output "Vastrel stopped"
    --file "SaveGames/CorvaneSpace_FrameImageAutomation_v3.sav=Artwork_01\\.png"
    -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneFrameImageVerifyFile=${frame_photo} -CorvaneFrameImageVerifyQuit)
set_tests_properties(E2E.FrameRuns.FrameImage PROPERTIES TIMEOUT 180)

# The interface runs: each quits by its own switch (a run that never quits fails on its timeout) and is judged by
# its result line; the picture runs render offscreen at a small size and are judged by their files too.
function(vastrel_interface_test name timeout)
  add_test(NAME E2E.Interface.${name} COMMAND ${run_vastrel} --timeout ${timeout} ${ARGN})
  set_tests_properties(E2E.Interface.${name} PROPERTIES TIMEOUT ${timeout})
endfunction()
set(interface_picture -Offscreen -ResX=320 -ResY=180 -FixedFPS=10)

vastrel_interface_test(SkillAndLighting 120 --exit 0 --output "TRIMBAL_SKILL_PANEL_VERIFY PASS .*MaxWalk=3510.0 MaxRun=8775.0"
  --output "TRIMBAL_LIGHTING_PANEL_VERIFY PASS" --lines 1 "TRIMBAL_SKILL_PANEL_VERIFY"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvaneSkillVerify -CorvaneInterfaceVerify -CorvaneInterfaceVerifyQuit)
vastrel_interface_test(SkillAndLightingPictures 240 --exit 0 --output "TRIMBAL_SKILL_PANEL_VERIFY PASS" --output "TRIMBAL_LIGHTING_PANEL_VERIFY PASS"
  --file TrimbalSkillPanel/Corvane_SkillPanel.png --file TrimbalSkillPanel/Corvane_LightingPanel.png
  -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${interface_picture} -CorvaneSkillVerify -CorvaneSkillVerifyQuit)

vastrel_interface_test(Bgm 120 --exit 0 --output "TRIMBAL_BGM_VERIFY PASS"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvaneBgmVerify -CorvaneBgmVerifyQuit)

vastrel_interface_test(Controls 120 --exit 0 --output "TRIMBAL_CONTROLS_VERIFY PASS InventoryKey=I CreationKey=C FrameMakerKey=G"
  --reject "QUICK_ACCESS_SLIDE"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvaneControlsVerify -CorvaneControlsVerifyQuit)
vastrel_interface_test(ControlsSlide 240 --exit 0 --output "TRIMBAL_CONTROLS_VERIFY PASS"
  --output "TRIMBAL_QUICK_ACCESS_SLIDE_VERIFY PASS SlidingOut=true Collapsed=true Expanded=true"
  --file TrimbalVerify/Corvane_ControlsGuide.png --file TrimbalVerify/Corvane_QuickAccessSlidingOut.png
  --file TrimbalVerify/Corvane_QuickAccessCollapsed.png --file TrimbalVerify/Corvane_QuickAccessExpanded.png
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${interface_picture} -CorvaneControlsVerify -CorvaneQuickAccessSlideVerify -CorvaneControlsVerifyQuit)

vastrel_interface_test(Screenshot 240 --exit 0 --output "TRIMBAL_SCREENSHOT_VERIFY PASS" --file-glob "home/Desktop/*_Screenshot_*.png"
  -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${interface_picture} -CorvaneScreenshotVerify -CorvaneScreenshotVerifyQuit)

vastrel_interface_test(SystemMenu 120 --exit 0 --output "TRIMBAL_SYSTEM_MENU_VERIFY PASS Slot=CorvaneSpace_SystemMenuVerify_v2 UnitPlacementKey=U"
  --file-glob "SaveGames/CorvaneSpace_SystemMenuVerify_v2.*"
  -- $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneSystemMenuVerify -CorvaneSystemMenuVerifyQuit)

# Without a display the picker cannot open; the run reports the frame it chose and the program goes on.
vastrel_interface_test(BrandingDialog 120 --exit 0 --output "TRIMBAL_BRANDING_DIALOG_VERIFY Frame=[^N].* PhotoApplied=false"
  -- ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY $<TARGET_FILE:Vastrel> ModernArtMuseum ${headless} -CorvaneBrandingDialogVerify -ExitAfterSeconds=4)
vastrel_interface_test(BrandingDialogWithoutFrames 120 --exit 0 --output "TRIMBAL_BRANDING_DIALOG_VERIFY Frame=None"
  -- $<TARGET_FILE:Vastrel> Demo_Voziruzadovar ${headless} -CorvaneBrandingDialogVerify -ExitAfterSeconds=4)

# The user's track is a copy of a packaged one under another name, so it is a file of its own.
set(interface_user_track ${CMAKE_CURRENT_BINARY_DIR}/Interface/UserTrack.mp3)
add_test(NAME E2E.Interface.PlaylistUserTrack
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/Content/Audio/Playlist/05_Magnolia_Rain.mp3 ${interface_user_track})
set_tests_properties(E2E.Interface.PlaylistUserTrack PROPERTIES FIXTURES_SETUP InterfaceUserTrack)
vastrel_interface_test(Playlist 180 --exit 0 --output "TRIMBAL_PLAYLIST_VERIFY PASS Tracks=11 UserIndex=10 "
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvanePlaylistVerifyFile=${interface_user_track} -CorvanePlaylistVerifyQuit)
set_tests_properties(E2E.Interface.Playlist PROPERTIES FIXTURES_REQUIRED InterfaceUserTrack)
# A file that is no MP3 is refused; every packaged track is still played.
vastrel_interface_test(PlaylistRefusesANonMp3 180 --exit 0 --output "TRIMBAL_PLAYLIST_VERIFY FAIL Tracks=10 UserIndex=-1 .*Failed=Added,UserPlay,"
  --reject "Failed=.*(PackagedOk|AllPackaged|PanelOpen)"
  -- $<TARGET_FILE:Vastrel> Modular_Pellory_Map ${headless} -CorvanePlaylistVerifyFile=${CMAKE_CURRENT_SOURCE_DIR}/RunVastrel.sh -CorvanePlaylistVerifyQuit)

# The window without a window manager and without -windowed: it fills the screen at the screen's size.
add_test(NAME E2E.Interface.FullScreenWithoutWindowManager COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/FullScreenWithoutWindowManager.sh $<TARGET_FILE:Vastrel>)
set_tests_properties(E2E.Interface.FullScreenWithoutWindowManager PROPERTIES TIMEOUT 150 SKIP_RETURN_CODE 77)

add_test(NAME E2E.Interface.GlbThroughTheFileDialog
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/GlbThroughTheFileDialog.sh $<TARGET_FILE:Vastrel>
    ${PROJECT_SOURCE_DIR}/Content/ModernArtMuseum/Meshes/SM_SculptureTwist.glb)
# The two runs that type into a window on a bare X server never run together: each renders in software and sends
# keys timed to the frames it sees, and side by side on a loaded machine their frames slow until keys are lost.
set_tests_properties(E2E.Interface.GlbThroughTheFileDialog PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK typing_in_a_window)

# Hangul through a Korean input method (nabi) while the game's environment names no locale.
add_test(NAME E2E.Interface.HangulWithoutLocale COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/HangulThroughAnInputMethod.sh $<TARGET_FILE:Vastrel>)
set_tests_properties(E2E.Interface.HangulWithoutLocale PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77
  RESOURCE_LOCK typing_in_a_window)

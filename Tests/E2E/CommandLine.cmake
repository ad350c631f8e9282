# Command-line values: an asset path names a map, an unusable value is reported and does not stop the run.
add_test(NAME E2E.CommandLine.MapGivenAsAnAssetPathStarts
  COMMAND ${run_vastrel} --exit 0 --output "Map ModernArtMuseum loaded" -- $<TARGET_FILE:Vastrel> /Game/Maps/ModernArtMuseum.ModernArtMuseum ${headless} -ExitAfterSeconds=1)

add_test(NAME E2E.CommandLine.AssetPathOutsideTheMapsIsRefused
  COMMAND ${run_vastrel} --exit 1 --output "Cannot start map \"/Game/Props/Chair.Chair\"" -- $<TARGET_FILE:Vastrel> /Game/Props/Chair.Chair ${headless} -ExitAfterSeconds=1)

add_test(NAME E2E.CommandLine.UnusableFrameRateIsReportedAndIgnored
  COMMAND ${run_vastrel} --exit 0 --output "-FixedFPS=nan cannot be used" -- $<TARGET_FILE:Vastrel> -nullrhi -FixedFPS=nan -ExitAfterSeconds=0.5)
set_tests_properties(E2E.CommandLine.MapGivenAsAnAssetPathStarts E2E.CommandLine.AssetPathOutsideTheMapsIsRefused
  E2E.CommandLine.UnusableFrameRateIsReportedAndIgnored PROPERTIES TIMEOUT 120)

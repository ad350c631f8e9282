# The garden under each time preset (in summer) and each season (by day), and the museum at night, rendered
# offscreen at 1280x720 and judged by how bright they look (PictureLuminance, mean grey of 0 to 255):
# - by day the metered exposure puts the average near mid grey (about 100 on these levels): 70 to 170 catches a
#   black or washed-out picture while leaving room for the levels to change;
# - at night the garden is held darker (its volume keeps the exposure at EV100 3 or more): 12 to 80, at least 15
#   levels below the same season by day, so it is dark but never black;
# - the museum at night is lit by its ceiling lights: 25 to 150;
# - nowhere more than 3 % of the picture clipped to white (the sun, lamp globes), nor more than half of it black
#   (70 % at night, outside the lamps' pools).
add_executable(PictureLuminance ${CMAKE_CURRENT_SOURCE_DIR}/PictureLuminance/PictureLuminance.cpp)
vastrel_link_engine(PictureLuminance)
set(run_lighting_shot ${CMAKE_CURRENT_SOURCE_DIR}/RunLightingShot.sh $<TARGET_FILE:Vastrel> $<TARGET_FILE:PictureLuminance>)

function(vastrel_lighting_test name)
  add_test(NAME E2E.Lighting.${name} COMMAND ${run_lighting_shot} ${ARGN})
  set_tests_properties(E2E.Lighting.${name} PROPERTIES TIMEOUT 300 PROCESSORS 2)
endfunction()

set(day_band --mean 70 170 --max-clipped 3 --max-black 50)
foreach(time 0 1 2)
  vastrel_lighting_test(Garden.Time${time} Modular_Pellory_Map ${time} 1 -- ${day_band})
endforeach()
foreach(season 0 1 2 3)
  vastrel_lighting_test(Garden.Season${season} Modular_Pellory_Map 1 ${season} -- ${day_band})
endforeach()
vastrel_lighting_test(Garden.Night Modular_Pellory_Map 3 1 --reference 1 1 -- --mean 12 80 --max-clipped 3 --max-black 70 --darker-than REFERENCE 15)
vastrel_lighting_test(Museum.Night ModernArtMuseum 3 1 -- --mean 25 150 --max-clipped 3 --max-black 50)

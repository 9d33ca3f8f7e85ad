# The engine's samples played as a user plays them: each replays a touch script of its keys and clicks
# headless, and two screenshots at moments the input sets apart are probed (included from
# CMakeLists.txt, which sets the samples' data folders).
set(sample_play_check "${CMAKE_CURRENT_SOURCE_DIR}/Replays/CheckTitleReplay.cmake")
set(sample_play_touches "${CMAKE_SOURCE_DIR}/Tests/Classes/TouchScripts")

# The courtyard (CourtyardPlay.touches). At 60 the mesh toggle is on (its green check) and the mesh is
# drawn in green over the yard, the crate's carved hole left bare (the yard's lit stone), the link in
# magenta; the click has sent the walker north and its planned path is drawn in yellow; the mud toggle is
# still off (grey). At 200 the mud toggle is on, the walker stands where Space stopped it, the jumper,
# warped back to its start by W after 2 selected it, heads for the platform again, and its new path goes
# round the south end of the mud strip (yellow below it) instead of across it (the strip's orange mesh
# where the path crossed before).
if(TARGET norvo_navmesh_bake)
  add_test(NAME player.app.sample_courtyard_answers_clicks_keys_and_toggles
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${courtyard_data_dir} --headless"
      "-DSCRIPT=${sample_play_touches}/CourtyardPlay.touches" -DFRAMES=202
      "-DSHOTS=60=60,120=51,204,77 60,200=153,153,153 600,500=51,230,102 350,470=253,253,212 310,300=255,255,51 300,180=255,255,51 575,250=255,51,255 327,425=255,32,31;200=60,200=51,204,77 460,434=255,255,51 460,228=230,153,26 306,266=31,93,255 317,324=255,31,30 327,425=51,230,102"
      "-DFORBID_LINES=Exception;NullReference;can only be called"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/PlayCourtyard" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${sample_play_check}")
endif()

# The valley (ValleyFly.touches). At 120 W has flown the camera 12 m north: the near row of trees stands
# across the screen's middle (a crown at 405, 350 where the sand lay), the sky where the hill's far side
# was (480, 250). At 220 the drag has turned it left over the meadow (its checker at 150, 520) and the
# click has raised a mound there with a new tree on it: its crown (478, 330) and trunk (480, 383).
if(TARGET norvo_terrainsystem)
  add_test(NAME player.app.sample_valley_answers_flying_turning_and_reshaping
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${valley_data_dir} --headless"
      "-DSCRIPT=${sample_play_touches}/ValleyFly.touches" -DFRAMES=222
      "-DSHOTS=120=405,350=31,93,25 480,250=51,76,128 600,480=123,95,57;220=478,330=31,93,25 480,383=93,62,31 150,520=28,76,19 300,200=51,76,128"
      "-DFORBID_LINES=Exception;NullReference;out-of-bounds"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/PlayValley" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${sample_play_check}")
endif()

# The procedural box (ProceduralPlay.touches). At 90 the tap on the red slider has made the showcase's
# green tint yellow (0.84 0.85 0.3): a lit square of the front face (430, 370) and the slider's red fill
# reaching past 190, 120, the Orange preset still chosen (its white check). At 140 the Violet preset's
# tint (0.6 0.2 0.9) is on the same square, the red slider has followed it back below 190 (its grey
# track there) and the Violet toggle holds the check.
if(TARGET norvo_proceduralmaterials)
  add_test(NAME player.app.sample_procedural_answers_its_sliders_and_presets
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${procedural_data_dir} --headless"
      "-DSCRIPT=${sample_play_touches}/ProceduralPlay.touches" -DFRAMES=142
      "-DSHOTS=90=430,370=198,201,71 190,120=230,51,51 60,440=255,255,255 60,560=89,89,89;140=430,370=142,47,213 190,120=89,89,89 60,440=89,89,89 60,560=255,255,255"
      "-DFORBID_LINES=Exception;NullReference;ProceduralControls:"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/PlayProcedural" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${sample_play_check}")
endif()

# The image effects room (ImageEffectsRoomPlay.touches). At 40 the height fog and the sepia filter are
# on (their toggles' green checks): the near red box brown (250, 470), the green box a fogged tan
# (640, 360). At 80 the filter's slider has picked the negative and the lens shading is on too: the red
# box shows cyan, the green box magenta, the back wall grey.
add_test(NAME player.app.sample_image_effects_room_answers_its_toggles_and_sliders
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${image_effects_room_data_dir} --headless"
    "-DSCRIPT=${sample_play_touches}/ImageEffectsRoomPlay.touches" -DFRAMES=82
    "-DSHOTS=40=250,470=92,70,50 640,360=147,115,84 13,272=77,230,102 793,235=77,230,102 13,494=89,89,89;80=250,470=46,106,97 640,360=173,94,158 480,250=131,133,131 13,494=77,230,102"
    "-DFORBID_LINES=Exception;NullReference;ImageEffectsRoom:;is not supported"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/PlayImageEffectsRoom" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${sample_play_check}")

# The two players (TwoPlayersHost.touches and TwoPlayersJoin.touches, run by CheckTwoPlayers.sh): each
# screen shows both cubes where their owners' keys moved them, then the joiner's cube gone from both once
# its button destroyed it.
if(TARGET norvo_legacynetworking)
  add_test(NAME player.app.sample_two_players_move_their_own_cubes_and_destroy_one
    COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/CheckTwoPlayers.sh" $<TARGET_FILE:norvo_player_app> "${two_players_data_dir}"
      "${sample_play_touches}" $<TARGET_FILE:norvo_screenshot_probe> "${CMAKE_CURRENT_BINARY_DIR}/PlayTwoPlayers")
  set_tests_properties(player.app.sample_two_players_move_their_own_cubes_and_destroy_one PROPERTIES TIMEOUT 120)
endif()

# The pause in the level, played by touch scripts on fresh save folders (included from CMakeLists.txt,
# which sets game_data_dir, replay_dir, replay_environment, title_replay_check and replay_save_tool).
# The pause buttons: the world HUD's at the left end of its frame (160, 51), the battle HUD bar's between
# the points and the end-turn button (695, 51); each a navy disc with two gold bars (153, 51 and 688, 51),
# hidden while paused. The pause menu: the veil darkens the screen (the floor at 800, 500 brown
# 140,102,64 becomes 59,44,35), its panel holds "Paused", the home (360, 310), restart (480, 310) and
# resume (600, 310; its green ring at 600, 280) buttons and the music (425, 425) and effects (535, 425)
# toggles, whose off faces cross their middle in red.
set(pause_forbid "Exception;NullReference;the pool has no")
set(pause_menu_shown "600,280=51,128,64 800,500=59,44,35 430,213=255,242,204")
# The same over the guard hall, whose floor is tinted (800, 500 darkened to 48,31,27).
set(pause_menu_over_hall "600,280=51,128,64 800,500=48,31,27 430,213=255,242,204")
# In the entrance, the way east open: before the pause the world's pause button stands at the frame's
# left end (1890); paused (1960) the menu covers the room, the button is hidden and the drag toward the
# hall at 1930 has moved nothing; resumed (2020) the room is back as it was, the hero where he stood and
# the button shown again, and the same drag then walks into the hall, where the battle's bar has brought
# its own pause button (2200, the slime on its stand).
add_test(NAME player.app.replay_pause_in_a_room_holds_the_party_and_resume_gives_the_room_back
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/PauseInRoom.touches" -DFRAMES=2210
    "-DSHOTS=1890=153,51=242,204,77 480,355=51,102,230 800,500=140,102,64;1960=${pause_menu_shown} 153,51=17,19,42;2020=153,51=242,204,77 480,355=51,102,230 640,312=77,77,89 800,500=140,102,64;2200=688,51=242,204,77 640,312=77,204,77"
    "-DFORBID_LINES=${pause_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayPauseInRoom" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
# In the guard hall's battle (HallBattle.touches), the turn ended: the slime's lunge on the mage opens its
# block window (0.35 s, its star from 2166) and the bar's pause button, pressed at 2170, pauses at 2172
# without answering it. Paused, the block star (pale blue, darkened by the veil) stays as large as it was
# at the pause long after the window would have closed (2300, 2390); a tap on the veil at 2320 reaches
# nothing. The resume button at 2402 lets the window run on: answered by a tap at 2406 the blow is halved
# (the mage's bar at 26 of 28: green at 320, 63; 2520), missed it lands whole (24 of 28: dark there).
set(pause_star_held "260,335=49,85,111 245,330=49,85,111")
set(pause_battle_start "2100 began 0 790 51" "2102 ended 0 790 51" "2170 began 0 695 51" "2172 ended 0 695 51")
set(pause_battle_answered_touches ${pause_battle_start} "2400 began 0 600 310" "2402 ended 0 600 310"
                                  "2406 began 0 100 600" "2408 ended 0 100 600")
set(pause_battle_answered_shots "2300=${pause_star_held} ${pause_menu_over_hall} 688,51=13,15,39" "2390=${pause_star_held}"
                                "2520=320,63=51,217,77 688,51=242,204,77")
set(pause_battle_missed_touches ${pause_battle_start} "2320 began 0 100 600" "2322 ended 0 100 600"
                                "2400 began 0 600 310" "2402 ended 0 600 310")
set(pause_battle_missed_shots "2390=${pause_star_held} ${pause_menu_over_hall}" "2520=320,63=64,13,13 688,51=242,204,77")
foreach(outcome answered missed)
  add_test(NAME player.app.replay_pause_in_a_battle_holds_the_open_tap_window_${outcome}_after_resume
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DSCRIPT=${replay_dir}/HallBattle.touches" "-DTOUCHES=${pause_battle_${outcome}_touches}"
      -DFRAMES=2530 "-DSHOTS=${pause_battle_${outcome}_shots}" "-DFORBID_LINES=${pause_forbid}"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayPauseBattle-${outcome}" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckBattleReplay.cmake")
  set_tests_properties(player.app.replay_pause_in_a_battle_holds_the_open_tap_window_${outcome}_after_resume
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 240)
endforeach()
# Restart, paused in the entrance with its door, key and lock done (1910): the level is loaded again at
# once, its fade-in over the entrance (2000) and then the entrance as its save keeps it (2100: the hero at
# the entry, the door's dark alcove, the lock's open way, the pause button back), and the save holds
# those marks.
set(pause_marks "marks door:entrance-puzzle-door event:4f1c8a52-9d3e-4b6a-8e27-5a0d3c9b1f64 key:entrance-key lock:entrance-lock")
if(NORVO_MONO)
  add_test(NAME player.app.replay_pause_restart_reloads_the_level_as_its_save_keeps_it
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DSCRIPT=${replay_dir}/PauseRestart.touches" -DFRAMES=2110
      "-DSHOTS=1910=${pause_menu_shown};2000=480,355=82,82,84;2100=480,355=51,102,230 200,300=51,26,5 740,306=20,15,13 153,51=242,204,77"
      "-DFORBID_LINES=${pause_forbid}" -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}"
      "-DMANAGED=${game_data_dir}/Managed" "-DSAVE_READ=${pause_marks}"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayPauseRestart" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckBattleReplay.cmake")
  set_tests_properties(player.app.replay_pause_restart_reloads_the_level_as_its_save_keeps_it
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 240)
endif()
# Home, paused in the entrance (1010: both toggles on, the music's navy middle, the effects' cream
# speaker): the title comes back with its level chooser (1290: its navy panel, the chapter's purple frame,
# the title's hero beside it on the title's wall).
add_test(NAME player.app.replay_pause_home_loads_the_title
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/PauseHome.touches" -DFRAMES=1300
    "-DSHOTS=1010=${pause_menu_shown} 425,425=26,31,77 535,425=255,242,204;1290=300,300=26,31,77 480,300=77,51,115 100,480=51,102,230 50,50=70,64,112"
    "-DFORBID_LINES=${pause_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayPauseHome" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
# The sound toggles: the music's turned off at 1022 shows its off face (1030: red across its middle, the
# effects still on), then the effects' (1058: both off); the preferences hold both groups muted. A second
# run on the same save folder, paused in the entrance, shows both toggles off (1038).
add_test(NAME player.app.replay_pause_toggles_mute_and_a_second_run_shows_them_off
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/PauseToggles.touches" -DFRAMES=1060
    "-DSHOTS=1030=425,425=230,51,51 535,425=255,242,204;1058=425,425=230,51,51 535,425=230,51,51"
    "-DPREFS=i SoundGroup.Music.Mute 1" "-DPREFS_LINES=i SoundGroup.Effects.Mute 1"
    "-DSECOND_SCRIPT=${replay_dir}/PauseOnly.touches" -DSECOND_FRAMES=1040
    "-DSECOND_SHOTS=1038=${pause_menu_shown} 425,425=230,51,51 535,425=230,51,51"
    "-DFORBID_LINES=${pause_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayPauseToggles" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${replay_dir}/CheckPauseTwoRuns.cmake")
set_tests_properties(player.app.replay_pause_in_a_room_holds_the_party_and_resume_gives_the_room_back
  player.app.replay_pause_home_loads_the_title player.app.replay_pause_toggles_mute_and_a_second_run_shows_them_off
  PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 240)

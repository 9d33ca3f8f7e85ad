# The achievements the chapter's content earns, shown by the toast (Prefabs/AchievementToast.part) and
# kept in the preferences (included from this folder's CMakeLists.txt, which sets game_data_dir,
# replay_dir, replay_environment and replay_save_tool).
# The toast's band sits near the foot of the screen, clear of the room's sign at the top: in the view
# drawn back with the level-complete panel its frame's gold edges stand at x 328 and 632 (y 495), its
# icon's cup (gold) and the cup's ring (navy inside) at (355, 495) and (355, 483), its gold title over
# (500, 486), and the sign's band shows beside the toast where the toast once covered it (328, 131).
if(NORVO_MONO)
  set(achievement_forbid "Exception;NullReference;###;no text table;no toast prefab;cannot be loaded")
  set(achievement_toast "328,495=242,204,77 632,495=242,204,77 355,495=242,204,77 355,483=26,31,77 500,486=216,185,76")
  # Every level done: on a save whose hall is completed and whose entrance's last chest is taken, the
  # entrance played from the splash to its end (PlayToExit.touches) completes it, and with it every level
  # (3184): the toast slides in and shows the cup, "Completionist" and its line (3240, after the slide,
  # below the level-complete panel, the sign beside it). The preferences keep the unlock, the save both
  # levels completed. A second start on the same save, with those preferences, plays the same and shows
  # no toast: the floor where the toast's edges and its cup stood (3240).
  add_test(NAME player.app.replay_completing_every_level_shows_the_achievement_once
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      -DSAVE_KIND=hall-done "-DFIRST_SCRIPT=${replay_dir}/PlayToExit.touches" -DFIRST_FRAMES=3250
      "-DFIRST_SHOTS=3240=${achievement_toast} 328,131=32,38,81"
      -DSECOND_ON_START_SAVE=1 "-DSECOND_SCRIPT=${replay_dir}/PlayToExit.touches" -DSECOND_FRAMES=3250
      "-DSECOND_SHOTS=3240=328,495=105,82,54 632,495=105,82,54 355,495=105,82,54"
      "-DFORBID_LINES=${achievement_forbid}" "-DPREFS=i norvo.all_levels 1"
      -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DSAVE_READ=completed:level1;completed:level2"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayAchievement" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckSettingsReplay.cmake")
  set_tests_properties(player.app.replay_completing_every_level_shows_the_achievement_once
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 900)
  # The toast goes on real time: the same play paused as the toast has slid in (3204, the HUD's pause
  # button, AchievementWhilePaused.touches) shows it undimmed over the pause menu's veil, beside the
  # menu's cream resume arrow (3300), and it has slid away 3.5 s after it came while the game is still
  # paused: the floor dimmed where it stood, the menu still up (3420).
  add_test(NAME player.app.replay_the_achievement_toast_shows_and_goes_on_real_time_while_paused
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      -DSAVE_KIND=hall-done "-DFIRST_SCRIPT=${replay_dir}/AchievementWhilePaused.touches" -DFIRST_FRAMES=3430
      "-DFIRST_SHOTS=3300=${achievement_toast} 564,313=255,242,204;3420=328,495=45,36,31 632,495=45,36,31 355,495=45,36,31 564,313=255,242,204"
      "-DFORBID_LINES=${achievement_forbid}" "-DPREFS=i norvo.all_levels 1"
      -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayAchievementPaused" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckSettingsReplay.cmake")
  set_tests_properties(player.app.replay_the_achievement_toast_shows_and_goes_on_real_time_while_paused
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 900)
endif()

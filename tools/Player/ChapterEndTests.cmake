# The way out of the first level (the exit gate and the level-complete panel of Prefabs/ExitGate.part in
# the room past the keep's end), played with --replay on a save folder of its own (included from this folder's
# CMakeLists.txt, which sets game_data_dir, replay_dir, replay_environment and replay_save_tool). On the
# 960 x 640 screen, in the view drawn back with the panel: the panel's frame from (330, 176), its continue
# button at (480, 292), the gate at (718, 330); in the chooser's map: the keep's entrance at (310, 310),
# the keep's hall at (650, 310).
if(NORVO_MONO)
  set(chapter_end_forbid "Exception;NullReference;###;no text table;the pool has no;the object pool holds no;cannot be loaded")
  # The map with the keep's entrance done (its gold star) and the keep's hall open: its frame's blue and
  # its red flag where the locked look is grey.
  set(chapter_end_map "347,268=255,217,51 650,280=89,140,217 620,330=89,140,217 668,294=242,77,64")
  # The level played from the splash: the chest in the keep's end opened, arriving at the exit gate past
  # it completes the level (3791: the panel's green and gold frame, its navy continue button, the gate's
  # green doorway and its star, in the view drawn back), the continue button takes the party out through
  # the gate and the title comes back on its chooser, whose map shows the hall open (4477). The save holds the level completed,
  # the chest opened and both levels. A second start on the same folder shows the same map (640).
  add_test(NAME player.app.replay_level_exit_completes_the_level_and_the_chooser_opens_the_next
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DFIRST_SCRIPT=${replay_dir}/PlayToExit.touches" -DFIRST_FRAMES=4537
      "-DFIRST_SHOTS=3791=340,320=28,64,40 330,176=242,204,77 420,292=26,34,73 718,340=77,230,153 718,302=255,230,77;4477=${chapter_end_map}"
      "-DSECOND_SCRIPT=${replay_dir}/ChooserMap.touches" -DSECOND_FRAMES=680 "-DSECOND_SHOTS=640=${chapter_end_map}"
      "-DEXPECT_LINES=Level chosen: none;Loading: Title" "-DFORBID_LINES=${chapter_end_forbid}"
      -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DSAVE_LEVELS=levels level1 level2" "-DSAVE_READ=completed:level1;opened:keep-end-chest"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayLevelExit" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckSettingsReplay.cmake")
  set_tests_properties(player.app.replay_level_exit_completes_the_level_and_the_chooser_opens_the_next
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 900)
endif()

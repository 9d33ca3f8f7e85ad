# The second level's way out (the exit gate and the level-complete panel of Prefabs/ExitGate.part at the
# roost's far end) and the chapter it ends, played with --replay from the title on a save that holds the
# second level open (ReplaySave.exe's "progress": the first level done, the second open), on a save folder
# of its own (included from this folder's CMakeLists.txt, which sets game_data_dir, replay_dir,
# replay_environment and replay_save_tool). On the 960 x 640 screen, in the view drawn back with the
# panel: the panel's frame from (330, 176), its continue button at (480, 292), the gate at (760, 330); in
# the chooser's map: the keep's entrance at (310, 310), the keep's hall at (650, 310).
if(NORVO_MONO)
  set(level_two_exit_forbid "Exception;NullReference;###;no text table;the pool has no;the object pool holds no;cannot be loaded;is not in the progress")
  # The map with both levels done: each node's gold star (the hall's frame blue beside it) and the
  # chapter's completion, 100, in gold.
  set(level_two_exit_map "347,268=255,217,51 687,268=255,217,51 650,280=89,140,217 678,198=251,185,23")
  # The whole second level from the title: the spring, the roost's battle won, the drag east walks the
  # party to the roost's far end, whose gate completes the level (2700: the panel's green and gold frame,
  # its navy continue button, the gate's green doorway and its star, in the view drawn back), the
  # continue button takes the party out through the gate and the title comes back on its chooser, its
  # chapter at 100 in gold (3150: the chapter's gold frame, its percent), whose map shows both levels
  # done (3280). The save holds both levels completed and the roost's battle won. A second start on the
  # same folder shows the same map (640).
  add_test(NAME player.app.replay_level_two_exit_completes_the_chapter_and_the_chooser_shows_it_done
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DFIRST_SCRIPT=${replay_dir}/PlayLevelTwoToExit.touches" -DFIRST_FRAMES=3340
      "-DFIRST_SHOTS=2700=340,320=28,64,39 330,176=242,204,77 420,292=26,34,73 760,340=77,230,153 760,302=255,230,77;3150=415,290=242,204,77 468,423=251,185,23;3280=${level_two_exit_map}"
      "-DSECOND_SCRIPT=${replay_dir}/ChooserMap.touches" -DSECOND_FRAMES=680 "-DSECOND_SHOTS=640=${level_two_exit_map}"
      "-DEXPECT_LINES=Loading: level2;Level chosen: none;Loading: Title" "-DFORBID_LINES=${level_two_exit_forbid}"
      -DSAVE_KIND=progress -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DSAVE_LEVELS=levels level1 level2"
      "-DSAVE_READ=completed:level1;completed:level2;event:5d82b6e1-0f47-4c3a-9e15-b3a8c6d70e42"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayLevelTwoExit" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckSettingsReplay.cmake")
  set_tests_properties(player.app.replay_level_two_exit_completes_the_chapter_and_the_chooser_shows_it_done
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 900)
endif()

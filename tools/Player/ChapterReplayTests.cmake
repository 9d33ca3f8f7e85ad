# The whole chapter from the splash through both levels (Replays/PlayChapter.touches), played with --replay
# twice, each time on a fresh home and save folder, by CheckChapterReplay.cmake (included from this
# folder's CMakeLists.txt, which sets game_data_dir, replay_dir, replay_environment and replay_save_tool).
# Its checkpoints are screenshots at fixed frames, each of which both plays must draw byte for byte alike,
# as they must leave the same save.
if(NORVO_MONO)
  set(chapter_forbid "Exception;NullReference;###;no text table;the pool has no;the object pool holds no;cannot be loaded;is not in the progress")
  # The map with both levels done: each node's gold star (the hall's frame blue beside it) and the
  # chapter's completion, 100, in gold.
  set(chapter_done_map "347,268=255,217,51 687,268=255,217,51 650,280=89,140,217 678,198=251,185,23")
  # The checkpoints: the first level's panel in the keep's end (3250: its green and gold frame, its navy
  # continue button, the gate's green doorway); the chooser's map after it, the hall open beside the
  # finished entrance (3850: the entrance's gold star, the hall's blue frame and red flag); the spring
  # healing in the second level's chamber (4142: its light's green over the basin, the hero below it);
  # the roost's battle waiting for the party's first turn (4442: the slime's green, the bats' purple, the
  # end-turn button's orange); the second level's panel at the roost's far end with the toast of the
  # achievement for every level done sliding in below it (5922: the toast's gold frame and navy band);
  # the chooser's map at the end with both levels done (6502).
  set(chapter_shots
    "3250=340,320=28,64,40 330,176=242,204,77 420,292=26,34,73"
    "3850=347,268=255,217,51 650,280=89,140,217 668,294=242,77,64"
    "4142=520,220=113,241,127 480,355=51,102,230"
    "4442=640,315=77,204,77 770,212=89,51,115 760,382=89,51,115 770,40=217,115,26"
    "5922=340,320=28,64,39 330,176=242,204,77 420,292=26,34,73 760,340=77,230,153 328,450=242,204,77 400,458=25,31,76"
    "6502=${chapter_done_map}")
  # The save the chapter leaves: both levels completed with every door, key, lock, chest and event of
  # them, the party's levels and the potions carried from the first level through the second; a new start
  # on it shows the chooser's map with both levels done (640).
  set(chapter_save "marks completed:level1 completed:level2 door:entrance-puzzle-door event:4f1c8a52-9d3e-4b6a-8e27-5a0d3c9b1f64 event:5d82b6e1-0f47-4c3a-9e15-b3a8c6d70e42 event:9b4e2d17-5c3a-4f08-a6e1-2d7c5b8f0a94 event:c41e7a03-6b2d-4f95-8a3e-71d0f5b29c68 key:entrance-key lock:entrance-lock opened:keep-end-chest"
    "Hero level 4 (80 experience)" "Sage level 3 (52 experience)" "inventory currency=0 currency_cap=100 item1=5")
  add_test(NAME player.app.replay_chapter_plays_through_both_levels_alike_twice
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DSCRIPT=${replay_dir}/PlayChapter.touches" -DFRAMES=6562 "-DSHOTS=${chapter_shots}"
      "-DEXPECT_LINES=Loading: level1;Loading: level2;Loading: Title" "-DFORBID_LINES=${chapter_forbid}"
      -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DSAVE_LEVELS=levels level1 level2"
      "-DSAVE_READ=${chapter_save}"
      "-DAGAIN_SCRIPT=${replay_dir}/ChooserMap.touches" -DAGAIN_FRAMES=680 "-DAGAIN_SHOTS=640=${chapter_done_map}"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayChapter" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckChapterReplay.cmake")
  set_tests_properties(player.app.replay_chapter_plays_through_both_levels_alike_twice
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 1200)
endif()

# The chapter's second level (GameLevel2.scene, the level table's "level2"), played with --replay from the
# title on a save that holds it open (ReplaySave.exe's "progress": the first level done, the second open,
# the hero and the mage at level 2), each on a save folder of its own (included from this folder's
# CMakeLists.txt, which sets game_data_dir, replay_dir, replay_environment and replay_save_tool). On the
# 960 x 640 screen: the chooser's chapter at (480, 310) and its hall node at (650, 310); in the chamber
# the spring's light at (480, 220) over its basin, the party gathering below it (the hero at (480, 355));
# the drag from (768, 304) to (608, 304) walks into the roost, where the slime stands at (640, 315), the
# bats at (770, 212) and (760, 382); the hero at (300, 365), his sweep on his ring's lower left
# (244, 396), the end-turn button at (790, 51).
if(NORVO_MONO)
  set(level_two_forbid "Exception;NullReference;###;cannot be loaded;is not in the progress;the pool has no;LocalizedTextMesh:")
  # The chooser's second node loads the level through the loading scene ("Loading: level2"); the party
  # starts at the chamber's entry and gathers at the spring (920: the hero below it), whose light swells
  # over the basin as the mage is healed (920: the light's green reaching (520, 220)) and settles again
  # (1000: the wall there); the spring is kept done in the level's record. Started again on that save the
  # party walks in as ever but the spring does not play (920: the wall beside its small light) and the
  # record still holds it.
  add_test(NAME player.app.replay_level_two_loads_from_the_chooser_and_its_spring_heals_once
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DSCRIPT=${replay_dir}/LevelTwoEnter.touches" -DFRAMES=1100 -DSAVE_KIND=progress -DMONO=${NORVO_MONO}
      "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DFIRST_SHOTS=920=520,220=113,241,127 480,355=51,102,230 430,260=114,178,229;1000=520,220=96,108,126"
      "-DAGAIN_SHOTS=920=520,220=96,108,126 430,260=114,178,229"
      "-DEXPECT_LINES=Loading: level2" "-DFORBID_LINES=${level_two_forbid}"
      "-DSAVE_READ=event:c41e7a03-6b2d-4f95-8a3e-71d0f5b29c68"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayLevelTwoSpring" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckHealedOnce.cmake")
  # The roost's battle: the slime and both bats stand facing the party, its first turn waits with the HUD
  # bar in (1220: the slime's green, the bats' purple, the end-turn button's orange, the mage's full bar).
  # won: the turn ended at once (1240), the three strike the mage (19 of 28 left); in the second turn
  # (from about 1800) the hero's ring opens (1815), his sweep (1835) strikes all three and a tap in its
  # star's window (1859) brings the final blow: no enemy stands (2000), the victory's count and the
  # mage's level-up follow and the party stands in the roost again (2500: the hero at (444, 355), and the
  # roost's sign tells the way on, two strokes of its letters where the old line's frame showed); the
  # save holds the battle done with the spring.
  set(level_two_battle_won_touches "1240 began 0 790 51" "1242 ended 0 790 51" "1815 began 0 300 365"
                                   "1817 ended 0 300 365" "1835 began 0 244 396" "1837 ended 0 244 396"
                                   "1859 began 0 100 600" "1861 ended 0 100 600")
  set(level_two_battle_won_frames 2510)
  set(level_two_battle_won_shots "1220=640,315=77,204,77 770,212=89,51,115 760,382=89,51,115 770,40=217,115,26 260,63=51,217,77"
                                 "2000=640,315=54,62,58 760,382=54,62,58 770,40=25,31,76" "2500=444,355=51,102,230 695,52=255,242,204 611,55=255,242,204")
  set(level_two_battle_won_read "event:5d82b6e1-0f47-4c3a-9e15-b3a8c6d70e42" "event:c41e7a03-6b2d-4f95-8a3e-71d0f5b29c68")
  # lost: a passive party, which only ends its turns (1240, 1815, 2411) and lets the block star's hint go
  # with a touch beside the stars (1929), falls in the third round, every blow on the mage (the enemies
  # never aim at the hero, the party's leader): the battle still shows (2480: the wall where the panel's
  # border and face will stand), then the defeat screen stands in front of everything (2520: the panel's
  # red face and its border, the Retry and Leave buttons' navy faces in their gold frames, the HUD bar
  # darkened behind its veil).
  set(level_two_battle_lost_touches "1240 began 0 790 51" "1242 ended 0 790 51" "1815 began 0 790 51"
                                    "1817 ended 0 790 51" "1929 began 0 100 600" "1931 ended 0 100 600"
                                    "2411 began 0 790 51" "2413 ended 0 790 51")
  set(level_two_battle_lost_frames 2530)
  set(level_two_battle_lost_shots "2480=183,300=89,102,91 480,300=89,102,91"
                                  "2520=480,300=76,21,27 183,300=242,128,102 245,440=242,204,77 300,420=30,30,72 660,420=30,30,72 480,50=17,15,36")
  set(level_two_battle_lost_read "event:c41e7a03-6b2d-4f95-8a3e-71d0f5b29c68")
  foreach(level_two_case won lost)
    add_test(NAME player.app.replay_level_two_battle_${level_two_case}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
        "-DSCRIPT=${replay_dir}/LevelTwoRoost.touches" "-DTOUCHES=${level_two_battle_${level_two_case}_touches}"
        -DSAVE_KIND=progress -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
        -DFRAMES=${level_two_battle_${level_two_case}_frames} "-DSHOTS=${level_two_battle_${level_two_case}_shots}"
        "-DFORBID_LINES=${level_two_forbid}" "-DSAVE_READ=${level_two_battle_${level_two_case}_read}"
        "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayLevelTwo-${level_two_case}" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
        -P "${replay_dir}/CheckBattleReplay.cmake")
  endforeach()
  set_tests_properties(player.app.replay_level_two_loads_from_the_chooser_and_its_spring_heals_once
    player.app.replay_level_two_battle_won player.app.replay_level_two_battle_lost PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 300)
endif()

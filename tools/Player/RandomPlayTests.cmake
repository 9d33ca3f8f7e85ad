# Seeded random play (scripts/random-play, included from this folder's CMakeLists.txt, which sets
# replay_environment): taps and drags anywhere on the screen from a fresh save, with the watchdog that
# fails when the game stops answering (no frame for 10 s, or one picture for 10 s of game time and a long
# run of touches) and names the seed and the touch. Both on a small screen, so they are quick: one from
# the title, dense enough to pass through its pages, menus, settings and resets many times; one from the
# first level's entrance (rooms, pause, the battle). The long runs are scripts/random-play's.
find_program(NORVO_RANDOM_PLAY_PYTHON3 python3)
if(NORVO_RANDOM_PLAY_PYTHON3)
  set(random_play "${CMAKE_SOURCE_DIR}/scripts/random-play")
  add_test(NAME player.app.random_play_from_the_title_never_stops_answering
    COMMAND ${NORVO_RANDOM_PLAY_PYTHON3} "${random_play}" --build "${CMAKE_BINARY_DIR}" --seed 7 --events 1200 --gap 8
      --screen-size 480x320 --work "${CMAKE_CURRENT_BINARY_DIR}/RandomPlayTitle")
  add_test(NAME player.app.random_play_in_the_level_never_stops_answering
    COMMAND ${NORVO_RANDOM_PLAY_PYTHON3} "${random_play}" --build "${CMAKE_BINARY_DIR}" --seed 11 --events 800 --gap 10
      --screen-size 480x320 --start level --work "${CMAKE_CURRENT_BINARY_DIR}/RandomPlayLevel")
  # The watchdog itself: a player that shows its first frames and then hangs is reported as a freeze
  # with the seed, within the hang time and not at the run's end.
  set(random_play_hang "${CMAKE_CURRENT_BINARY_DIR}/RandomPlayHang")
  file(MAKE_DIRECTORY "${random_play_hang}/Classes" "${random_play_hang}/tools/Player/GameData/Data")
  file(WRITE "${random_play_hang}/Classes/norvo_player_app"
    "#!/bin/sh\n# the shots folder follows --screenshot-dir\nwhile [ \"$1\" != --screenshot-dir ]; do shift; done\n"
    "for f in $(seq 30 30 600); do : > \"$2/screenshot-$(printf %05d $f).png\"; done\nexec sleep 300\n")
  file(CHMOD "${random_play_hang}/Classes/norvo_player_app" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME player.app.random_play_watchdog_reports_a_hang_with_its_seed
    COMMAND ${CMAKE_COMMAND} -DPYTHON=${NORVO_RANDOM_PLAY_PYTHON3} "-DSCRIPT=${random_play}"
      "-DBUILD=${random_play_hang}" "-DWORK=${random_play_hang}/Work" -P "${CMAKE_CURRENT_SOURCE_DIR}/CheckRandomPlayHang.cmake")
  set_tests_properties(player.app.random_play_from_the_title_never_stops_answering
    player.app.random_play_in_the_level_never_stops_answering player.app.random_play_watchdog_reports_a_hang_with_its_seed
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 200)
endif()

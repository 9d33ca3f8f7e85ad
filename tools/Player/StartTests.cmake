# Starts of the game on a save whose whole chapter is done (the save tool's "finished" kind), as a player
# who comes back to a finished game starts it: each must reach the title (frame 420: the wall, its
# heading, the Play button's green, the hero and the star button below them) and end by itself, each
# start within 90 s. Included from this folder's CMakeLists.txt, which sets game_data_dir, replay_dir,
# replay_environment and replay_save_tool. The single start is the one the thread-checking stage runs;
# fifty in a row, two at a time, catch a start that freezes now and then.
if(NORVO_MONO)
  set(start_cases "start_on_a_finished_save_reaches_the_title=1")
  if(NOT NORVO_SANITIZE)
    list(APPEND start_cases "fifty_starts_on_a_finished_save_all_reach_the_title=50")
  endif()
  foreach(start_case IN LISTS start_cases)
    string(REGEX MATCH "^([a-z_]+)=([0-9]+)$" matched "${start_case}")
    set(start_name "player.app.${CMAKE_MATCH_1}")
    set(start_runs ${CMAKE_MATCH_2})
    set(start_at_once 1)
    if(start_runs GREATER 1)
      set(start_at_once 2)
    endif()
    add_test(NAME ${start_name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
        -DSAVE_KIND=finished -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
        -DRUNS=${start_runs} -DAT_ONCE=${start_at_once} -DFRAMES=430 -DSHOT=420 -DTIME_LIMIT=90
        "-DPOINTS=740,470=38,140,64 480,130=158,155,155 230,480=51,102,230 300,300=128,128,140 200,590=255,230,51"
        "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/Starts-${CMAKE_MATCH_1}" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
        -P "${replay_dir}/CheckStartsReachTitle.cmake")
    math(EXPR start_timeout "${start_runs} * 90 / ${start_at_once} + 60")
    set_tests_properties(${start_name} PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT ${start_timeout}
      PROCESSORS ${start_at_once})
  endforeach()
endif()

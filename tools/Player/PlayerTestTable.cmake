# Registers the player's tests from a table (Replays/PlayerTests.table), one row a test:
#
#   name | needs | check | data | flags | touches | frames | shots | expect | forbid | environment | work | more...
#
# Cells are separated by " | "; "-" is an empty cell; ${VARIABLE}s in a cell are this build's. Lines that
# are empty or start with "#" are comments.
#   name         the test's name.
#   needs        targets (or variables) the test needs, space-separated; without all of them it is left out.
#                "!VARIABLE" needs the variable false (e.g. "!NORVO_SANITIZE").
#   check        the script that runs the player and judges its run: "exit" (Classes/CheckExit.cmake,
#                exit code 0), "output" (the same, any exit code), "shot" (CheckScreenshot.cmake: the one
#                shot must show its colours), a cmake script (relative to tools/Player or absolute), or
#                "run": the cells from "more" on are the test's whole command.
#   data         the data folder under the build's tools/Player (e.g. "GameData/Data"); "-": the sample's.
#   flags        the player's other options ("--headless --replay", "--load-level 3", ...).
#   touches      the touch script: a file of Game/TouchScripts, Game/Replays, Tests/Classes/TouchScripts or
#                else of tools/Player/Replays, or a path.
#   frames       the frames the player runs.
#   shots        the screenshots and the colours expected in them: "FRAME=x,y=r,g,b[/tolerance] ..." entries,
#                ";"-separated ("FRAME" alone for a screenshot without probes).
#   expect       output lines that must be printed, ";"-separated.
#   forbid       output lines that must not be printed, ";"-separated.
#   environment  the test's environment, ";"-separated NAME=VALUE entries.
#   work         the folder of its own under the build's tools/Player that the check works in (a shot's
#                folder, the replay's saves).
#   more         one item a cell: "-DNAME=VALUE" for the check, or "PROPERTY=VALUE" for the test
#                (TIMEOUT=900, PROCESSORS=2, COST=4000, ...); a row without COST costs its frames,
#                so that the longest runs start first.
#
# The replay checks (norvo_player_replay_checks) take the touch script, the frames and the shots apart
# from the player's options (SCRIPT, FRAMES, SHOTS) and run the player with --replay themselves; every
# other check gets them in ARGS.
set(norvo_player_replay_checks CheckBattleReplay.cmake CheckTitleReplay.cmake CheckTermsDialog.cmake
  CheckQuitDuringCloudWrite.cmake CheckDamageNumber.cmake CheckDamagedSave.cmake CheckDamagedCloudCopy.cmake
  CheckChapterReplay.cmake CheckSettingsReplay.cmake CheckPauseTwoRuns.cmake CheckHealedOnce.cmake)

# The cell's text with the table's stand-in for ";" turned back and ${VARIABLE}s expanded.
function(norvo_player_test_cell out text)
  string(ASCII 1 semi)
  string(REPLACE "${semi}" ";" text "${text}")
  string(CONFIGURE "${text}" text)
  if(text STREQUAL "-")
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(norvo_player_test_table table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(READ "${table}" text)
  # The cells hold ";"-lists: a stand-in keeps them whole while the rows and cells are split.
  string(ASCII 1 semi)
  string(REPLACE ";" "${semi}" text "${text}")
  string(REPLACE "\n" ";" rows "${text}")
  set(fields name needs check data flags touches frames shots expect forbid environment work)
  foreach(row IN LISTS rows)
    if(row MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    string(REPLACE " | " ";" cells "${row}")
    list(LENGTH cells count)
    if(count LESS 12)
      message(FATAL_ERROR "${table}: a row of ${count} cells, not 12 or more: ${row}")
    endif()
    set(index 0)
    foreach(field IN LISTS fields)
      list(GET cells ${index} cell)
      norvo_player_test_cell(${field} "${cell}")
      math(EXPR index "${index} + 1")
    endforeach()
    set(more)
    set(properties)
    set(program TRUE)
    while(index LESS count)
      list(GET cells ${index} cell)
      norvo_player_test_cell(item "${cell}")
      string(REPLACE ";" "\\;" item "${item}")
      if(item MATCHES "^-DPROGRAM=")
        set(program FALSE)
      endif()
      if(item MATCHES "^([A-Z_]+)=(.*)$")
        list(APPEND properties ${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      elseif(check STREQUAL "run" OR item MATCHES "^-D")
        list(APPEND more "${item}")
      else()
        message(FATAL_ERROR "${table}: ${name}: '${item}' is neither -DNAME=VALUE nor PROPERTY=VALUE")
      endif()
      math(EXPR index "${index} + 1")
    endwhile()

    set(skip FALSE)
    separate_arguments(needs)
    foreach(need IN LISTS needs)
      if(need MATCHES "^!(.+)$")
        if(${CMAKE_MATCH_1})
          set(skip TRUE)
        endif()
      elseif(NOT TARGET ${need} AND NOT ${need})
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()

    if(check STREQUAL "run")
      add_test(NAME ${name} COMMAND ${more})
    else()
      if(check STREQUAL "exit" OR check STREQUAL "output")
        set(script "${CMAKE_SOURCE_DIR}/Classes/CheckExit.cmake")
      elseif(check STREQUAL "shot")
        set(script "${CMAKE_CURRENT_SOURCE_DIR}/CheckScreenshot.cmake")
      elseif(IS_ABSOLUTE "${check}")
        set(script "${check}")
      else()
        set(script "${CMAKE_CURRENT_SOURCE_DIR}/${check}")
      endif()
      get_filename_component(script_name "${script}" NAME)
      set(replay FALSE)
      if(script_name IN_LIST norvo_player_replay_checks)
        set(replay TRUE)
      endif()
      if(touches AND NOT touches MATCHES "/")
        set(found "${CMAKE_CURRENT_SOURCE_DIR}/Replays/${touches}")
        foreach(folder "${CMAKE_SOURCE_DIR}/Game/TouchScripts" "${CMAKE_SOURCE_DIR}/Game/Replays"
            "${CMAKE_SOURCE_DIR}/Tests/Classes/TouchScripts")
          if(EXISTS "${folder}/${touches}")
            set(found "${folder}/${touches}")
            break()
          endif()
        endforeach()
        set(touches "${found}")
      endif()

      set(args)
      if(data)
        list(APPEND args "${CMAKE_CURRENT_BINARY_DIR}/${data}")
      endif()
      if(flags)
        list(APPEND args "${flags}")
      endif()
      set(command)
      if(replay)
        if(touches)
          list(APPEND command "-DSCRIPT=${touches}")
        endif()
        if(frames)
          list(APPEND command "-DFRAMES=${frames}")
        endif()
        if(shots)
          string(REPLACE ";" "\\;" escaped "${shots}")
          list(APPEND command "-DSHOTS=${escaped}")
        endif()
      else()
        if(frames)
          list(APPEND args --frames ${frames})
        endif()
        foreach(shot IN LISTS shots)
          string(REGEX MATCH "^[0-9]+" frame "${shot}")
          list(APPEND args --screenshot-at ${frame})
        endforeach()
        if(touches)
          list(APPEND args --touches "${touches}")
        endif()
      endif()
      if(args)
        string(REPLACE ";" " " args "${args}")
        list(APPEND command "-DARGS=${args}")
      endif()
      if(program)
        list(APPEND command -DPROGRAM=$<TARGET_FILE:norvo_player_app>)
      endif()
      if(check STREQUAL "shot")
        list(LENGTH shots shot_count)
        if(NOT shot_count EQUAL 1 OR NOT shots MATCHES "^([0-9]+)=(.+)$")
          message(FATAL_ERROR "${table}: ${name}: a shot check takes one FRAME=points entry, not '${shots}'")
        endif()
        set(frame "${CMAKE_MATCH_1}")
        string(REPLACE " " "\\;" points "${CMAKE_MATCH_2}")
        string(LENGTH "0000${frame}" length)
        math(EXPR start "${length} - 5")
        string(SUBSTRING "0000${frame}" ${start} 5 padded)
        # The check empties its folder before the run, so two tests sharing one would delete each
        # other's shots when ctest runs them side by side.
        get_property(dirs GLOBAL PROPERTY NORVO_PLAYER_SCREENSHOT_DIRS)
        if("${CMAKE_CURRENT_BINARY_DIR}/${work}" IN_LIST dirs)
          message(FATAL_ERROR "${table}: ${name}: another test already writes to ${work}")
        endif()
        set_property(GLOBAL APPEND PROPERTY NORVO_PLAYER_SCREENSHOT_DIRS "${CMAKE_CURRENT_BINARY_DIR}/${work}")
        list(APPEND command "-DDIR=${CMAKE_CURRENT_BINARY_DIR}/${work}" "-DSHOT=screenshot-${padded}.png"
          "-DPOINTS=${points}")
        if(NOT more MATCHES "-DTOLERANCE=")
          list(APPEND command -DTOLERANCE=3)
        endif()
      elseif(work)
        list(APPEND command "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/${work}")
      endif()
      if(check STREQUAL "exit")
        list(APPEND command -DEXPECT_CODE=0)
      endif()
      foreach(lines IN ITEMS expect forbid)
        if(${lines})
          string(TOUPPER "${lines}" key)
          string(REPLACE ";" "\\;" escaped "${${lines}}")
          list(APPEND command "-D${key}_LINES=${escaped}")
        endif()
      endforeach()
      list(APPEND command -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>)
      add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${command} ${more} -P "${script}")
    endif()
    # The longest runs start first: a row's frames are its cost unless it names one.
    if(NOT properties MATCHES "(^|;)COST(;|$)" AND frames MATCHES "^[0-9]+$")
      list(APPEND properties COST ${frames})
    endif()
    # The chapter's runs note the game's classes that ran, for the class count's figures
    # (tools/GameContent/GameClassRuns.h): those on a prepared save apart from those of a fresh start.
    if(data STREQUAL "GameData/Data")
      set(group fresh)
      if(more MATCHES "-DSAVE_KIND=[^;]")
        set(group saves)
      endif()
      list(APPEND environment "NORVO_RAN_CLASSES=${norvo_game_ran_classes_dir}/${group}/${name}.txt")
      list(APPEND properties FIXTURES_SETUP norvo_game_classes_ran FIXTURES_REQUIRED norvo_game_ran_classes_cleared)
    endif()
    if(environment)
      string(REPLACE ";" "\\;" escaped "${environment}")
      list(APPEND properties ENVIRONMENT "${escaped}")
    endif()
    if(properties)
      set_tests_properties(${name} PROPERTIES ${properties})
    endif()
  endforeach()
endfunction()

# The share of the game's classes that ran in the chapter's replays and that its scenes name, printed
# (included from this folder's CMakeLists.txt, which sets game_scenes, game_content_dir and
# norvo_game_ran_classes_dir): ctest -V -R class_reach shows the figures. The replays of the chapter note
# the classes that ran (PlayerTestTable.cmake), so the count runs after all of them, into a folder
# emptied before the first.
add_test(NAME game_content.ran_classes_cleared_before_the_replays
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${norvo_game_ran_classes_dir}")
add_test(NAME game_content.ran_classes_folders_made
  COMMAND ${CMAKE_COMMAND} -E make_directory "${norvo_game_ran_classes_dir}/fresh" "${norvo_game_ran_classes_dir}/saves")
set_tests_properties(game_content.ran_classes_cleared_before_the_replays PROPERTIES
  FIXTURES_SETUP norvo_game_ran_classes_cleared)
set_tests_properties(game_content.ran_classes_folders_made PROPERTIES
  FIXTURES_SETUP norvo_game_ran_classes_cleared DEPENDS game_content.ran_classes_cleared_before_the_replays)
add_test(NAME game_content.class_reach_prints_how_many_game_classes_the_chapter_names
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:norvo_player_sample_data_tool> "-DMANAGED=${sample_data_dir}/Managed"
    "-DCONTENT=${game_content_dir}" "-DLIST=${game_content_dir}/GameClassReach.list"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ClassReach" "-DSCENES=${game_scenes}" "-DRAN=${norvo_game_ran_classes_dir}"
    -P "${CMAKE_SOURCE_DIR}/tools/GameContent/CheckClassReach.cmake")
# The data tool builds all the chapter's scenes and reads the game's compiled code: seconds, slower on a
# busy machine and under ThreadSanitizer, so the time-out scales.
math(EXPR class_reach_timeout "240 * ${NORVO_TIMEOUT_SCALE}")
set_tests_properties(game_content.class_reach_prints_how_many_game_classes_the_chapter_names
  PROPERTIES TIMEOUT ${class_reach_timeout} FIXTURES_REQUIRED norvo_game_classes_ran)

# The count on a fixture game whose scene names one class: the classes its code reaches are counted with
# how (a base through an abstract class, types added directly, through a helper, a generic helper and a
# coroutine, a singleton's accessor, a plain state made with new), those only looked up or made by an
# unplaced class are not, and a made-by or used-by line counts only for a reached creator or caller. A
# made-by line for a class the code reaches, or whose creator nothing reaches, fails the check, and so does
# a used-by line whose caller's code calls none of the class's static members.
set(class_reach_fixture "${CMAKE_SOURCE_DIR}/Tests/tools/GameContent/ClassReach")
norvo_managed_assembly(norvo_class_reach_fixture_assembly OUTPUT Assembly-CSharp.dll
  OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}/ClassReachFixture" SOURCES "${class_reach_fixture}/ReachFixture.cs"
  REFERENCES "${sample_data_dir}/Managed/NorvoEngine.dll" DEPENDS norvo_player_sample_engine_assembly)
set(class_reach_fixture_expect
  "reached 9 of 13 game classes (69 %)"
  "reached through the code of reached classes, not named by the data (8):"
  "  Reach.Fighter: base of Reach.Striker, base of Reach.Hero\n"
  "  Reach.Burn: made by Reach.Hero\n" "  Reach.Chill: made by Reach.Hero\n" "  Reach.Daze: made by Reach.Hero\n"
  "  Reach.Keeper: made by Reach.Hero\n" "  Reach.PhaseMarker: made by Reach.Phase, made by Reach.Hero\n"
  "  Reach.Ledger: listed as used by Reach.Hero\n" "  Reach.Tabled: listed as made by Reach.Hero\n"
  "not reached, no scene, prefab, table or level-up names them (3):\n  Reach.Lookup\n  Reach.Unplaced\n  Reach.Orphan\n"
  "left out, with the reason (1):\n  Reach.Compared: unused, only compared with\n")
set(class_reach_stale_expect
  "Stale.list:2: Reach.Burn is listed as made by Reach.Hero but is reached without the line"
  "Stale.list:3: Reach.Orphan is listed as made by Reach.Unplaced, which nothing reaches"
  "Stale.list:4: Reach.Lookup is listed as used by Reach.Hero but that code calls none of its static members")
# With the classes the fixture's replays noted: the hero is a move (the list's moves line names its base),
# so its waking in the fresh play does not count and its performing in the forged save does, for its base
# too; a class the list leaves out that a replay ran fails the check.
set(class_reach_ran_expect
  "ran in the chapter 1, in prepared saves 3, named by data 5 of 13\n"
  "ran only in replays from prepared saves (3):\n  Reach.Fighter: ran in Forged\n  Reach.Hero: ran in Forged\n"
  "  Reach.Chill: ran in Forged\n"
  "reached by the data or its code, never ran in a replay (5):\n  Reach.Daze: made by Reach.Hero\n"
  "  Reach.Tabled: listed as made by Reach.Hero\n"
  "reached 9 of 13 game classes (69 %)")
set(class_reach_ran_stale_expect "Reach.list:3: Reach.Compared is listed as unused but ran in Start")
foreach(case fixture stale ran ran_stale)
  set(list "${class_reach_fixture}/Reach.list")
  set(fails "")
  set(ran "")
  if(case STREQUAL "stale")
    set(list "${class_reach_fixture}/Stale.list")
    set(fails -DFAILS=1)
  elseif(case STREQUAL "ran")
    set(ran "-DRAN=${class_reach_fixture}/Ran")
  elseif(case STREQUAL "ran_stale")
    set(ran "-DRAN=${class_reach_fixture}/RanStale")
    set(fails -DFAILS=1)
  endif()
  add_test(NAME game_content.class_reach_counts_what_reached_code_makes_${case}
    COMMAND ${CMAKE_COMMAND} "-DCHECK=${CMAKE_SOURCE_DIR}/tools/GameContent/CheckClassReach.cmake"
      -DTOOL=$<TARGET_FILE:norvo_player_sample_data_tool> "-DMANAGED=${sample_data_dir}/Managed"
      "-DFIXTURE=${CMAKE_CURRENT_BINARY_DIR}/ClassReachFixture/Assembly-CSharp.dll" "-DLIST=${list}"
      "-DSCENE=${class_reach_fixture}/Reach.scene" "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ClassReachFixture/${case}"
      "-DEXPECT=${class_reach_${case}_expect}" ${ran} ${fails} -P "${class_reach_fixture}/CheckReachFixture.cmake")
endforeach()

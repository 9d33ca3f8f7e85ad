# The share of the game's classes the chapter's scenes name, printed (included from this folder's
# CMakeLists.txt, which sets game_scenes and game_content_dir): ctest -V -R class_reach shows the figure.
add_test(NAME game_content.class_reach_prints_how_many_game_classes_the_chapter_names
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:norvo_player_sample_data_tool> "-DMANAGED=${sample_data_dir}/Managed"
    "-DCONTENT=${game_content_dir}" "-DLIST=${game_content_dir}/GameClassReach.list"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ClassReach" "-DSCENES=${game_scenes}"
    -P "${game_content_dir}/CheckClassReach.cmake")
# The data tool builds six scenes on one thread: under a sanitizer that takes several times as long, as
# long as the sanitizer stage gives every test.
if(NORVO_SANITIZE)
  set(class_reach_timeout 900)
else()
  set(class_reach_timeout 300)
endif()
set_tests_properties(game_content.class_reach_prints_how_many_game_classes_the_chapter_names PROPERTIES
  TIMEOUT ${class_reach_timeout})

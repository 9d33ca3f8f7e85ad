# The UI menu scene by keys: its name field edited with every key it takes, and the menu walked with the
# arrows, Return, Escape and the wheel (included from CMakeLists.txt where the scene's data folder is known).
set(ui_menu_edit_touches "${CMAKE_SOURCE_DIR}/Tests/Classes/TouchScripts/UiMenuEditKeys.touches")
# At frame 45 Home, one step right and shift+End have selected all of "John Si" but its first letter: the tint
# (light blue) lies over the "o", not left of the "J", nor past the text. At frame 56 ctrl+left and
# shift+ctrl+right have selected the last word of "John Siohn Si": the tint lies over the closing "Si" only.
norvo_player_screenshot_test(player.app.sample_ui_menu_selects_with_shift_home_and_end
  ARGS "${ui_menu_data_dir} --headless --replay --frames 47 --screenshot-at 45 --touches ${ui_menu_edit_touches}"
  DIR "${CMAKE_CURRENT_BINARY_DIR}/UiMenuShiftEndScreenshot" SHOT screenshot-00045.png
  TOLERANCE 6 POINTS "260,380=183,212,249;236,392=232,232,232;368,380=232,232,232")
norvo_player_screenshot_test(player.app.sample_ui_menu_selects_the_last_word_with_control
  ARGS "${ui_menu_data_dir} --headless --replay --frames 58 --screenshot-at 56 --touches ${ui_menu_edit_touches}"
  DIR "${CMAKE_CURRENT_BINARY_DIR}/UiMenuWordScreenshot" SHOT screenshot-00056.png
  TOLERANCE 6 POINTS "368,380=183,212,249;260,380=232,232,232;330,380=232,232,232")
# Typed "john smith", two Backspaces, Delete two steps left ("John Si"), the copy pasted at the end, the last
# word typed over, cut whole and pasted back: Return submits "John Siohn Kim"; the second edit's Escape gives
# the same name back, and its submit says so again.
add_test(NAME player.app.sample_ui_menu_edits_the_name_with_every_key
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app>
    "-DARGS=${ui_menu_data_dir} --headless --replay --frames 130 --touches ${ui_menu_edit_touches}"
    -DEXPECT_CODE=0 "-DEXPECT_LINES=UI menu: name 'John Siohn Kim';UI menu: name 'John Siohn Kim';Ran 130 frames"
    "-DFORBID_LINES=Exception;name 'John Siohn Kimmore'"
    -P "${CMAKE_SOURCE_DIR}/Classes/CheckExit.cmake")

set(ui_menu_keys_touches "${CMAKE_SOURCE_DIR}/Tests/Classes/TouchScripts/UiMenuKeysWalk.touches")
# The arrows click "Options", switch the sound on, step the volume up; Escape closes the open list choosing
# nothing, and Return opens it again for "Medium".
add_test(NAME player.app.sample_ui_menu_walks_by_arrows_return_and_escape
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app>
    "-DARGS=${ui_menu_data_dir} --headless --replay --frames 130 --touches ${ui_menu_keys_touches}"
    -DEXPECT_CODE=0
    "-DEXPECT_LINES=UI menu: clicked Options;UI menu: Sound on;UI menu: Volume 0.30;UI menu: list closed;UI menu: list chose 'Medium';Ran 130 frames"
    "-DFORBID_LINES=Exception;UI menu: clicked Play;list chose 'Easy'"
    -P "${CMAKE_SOURCE_DIR}/Classes/CheckExit.cmake")
# At frame 120 two wheel steps over the grid have scrolled it a row (cell 5, yellow, where cell 1, cyan, began;
# cell 9, cyan, below it), the sound's check (green) is on and the list's button is labelled with the choice.
norvo_player_screenshot_test(player.app.sample_ui_menu_wheel_scrolls_the_grid
  ARGS "${ui_menu_data_dir} --headless --replay --frames 122 --screenshot-at 120 --touches ${ui_menu_keys_touches}"
  DIR "${CMAKE_CURRENT_BINARY_DIR}/UiMenuWheelScreenshot" SHOT screenshot-00120.png
  TOLERANCE 3 POINTS "260,230=255,230,26;260,300=26,204,230;250,144=51,204,77;447,429=255,255,255")

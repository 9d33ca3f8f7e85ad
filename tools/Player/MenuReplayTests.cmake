# The title's menus as a player meets them, played with --replay on save folders of their own (included
# from this folder's CMakeLists.txt, which sets game_data_dir, replay_dir, replay_environment,
# replay_save_tool and title_replay_check). On the 960 x 640 screen: Play at (740, 450), the settings
# button at (425, 588), the Game Center button at (315, 588); the settings menu's effects toggle at
# (370, 235), its reset bar at (480, 480), its grey panel at (480, 300); the chooser's navy at (300, 300),
# its chapter's purple frame at (480, 310); the map's green ground at (600, 420).
set(menu_forbid "Exception;NullReference;###;no text table;the pool has no")
set(menu_settings "370,235=255,242,204 480,480=140,31,31")
# Home from the pause menu brings the title back on its chooser (1300: its navy); a swipe to the right
# reaches the main page again (1380: the title's name and the wall where the chooser stood), and its
# settings button opens the settings menu (1460: the effects toggle's face, the reset bar).
add_test(NAME player.app.replay_menus_home_then_a_swipe_reaches_the_main_page_and_its_settings
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/MenusHomeToMainSettings.touches" -DFRAMES=1470
    "-DSHOTS=1300=300,300=26,31,77;1380=301,140=255,242,204 480,290=128,128,140;1460=${menu_settings} 480,300=38,38,51"
    "-DFORBID_LINES=${menu_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayMenusHomeToMain" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
# The settings button pressed under the chapter's open map (590: the map's green) opens the settings in
# front of the map (680: the toggle's face, the reset bar, the panel's own solid grey where the map's
# green was).
add_test(NAME player.app.replay_menus_settings_open_in_front_of_the_chapter_map
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/MenusSettingsOverMap.touches" -DFRAMES=690
    "-DSHOTS=590=600,420=56,92,61;680=${menu_settings} 600,420=38,38,51"
    "-DFORBID_LINES=${menu_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayMenusSettingsOverMap" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
# A first start: Play under the terms dialog opens no chooser (500: the dialog's window and its Accept,
# the shaded wall where the chooser would stand); accepted, Play opens it (660: its navy, the chapter).
add_test(NAME player.app.replay_menus_play_waits_for_the_terms
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless"
    "-DSCRIPT=${replay_dir}/MenusPlayBeforeAccept.touches" -DFRAMES=670
    "-DSHOTS=500=480,290=42,44,61 643,383=77,97,158 300,300=42,44,61;660=300,300=26,31,77 480,310=77,51,115"
    "-DFORBID_LINES=${menu_forbid}" "-DPREFS=i TitleTermsAccepted 1"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayMenusPlayBeforeAccept" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
# The Game Center button shows the achievements panel over the title (480: its window, its Close bar)
# and its Close puts it away; the panel took that press, so Play under it opened no chooser (560: the
# title's wall where the chooser would stand, and under the Close bar again).
add_test(NAME player.app.replay_menus_game_center_shows_the_achievements_panel_until_closed
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/MenusGameCenter.touches" -DFRAMES=570
    "-DSHOTS=480=480,300=41,43,61 480,478=77,97,158;560=480,300=128,128,140 480,478=77,77,89"
    "-DEXPECT_LINES=Game Center: showing the achievements" "-DFORBID_LINES=${menu_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayMenusGameCenter" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
# The swipe hint goes when the chooser opens and stays away while it is open: its hand on the main page
# (590: the hand's cream at (499, 419)), then the chooser's plain navy there and beside it (690), where
# the hand would show through.
add_test(NAME player.app.replay_menus_the_swipe_hint_goes_when_the_chooser_opens
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DSCRIPT=${replay_dir}/MenusHintUnderChooser.touches" -DFRAMES=700
    "-DSHOTS=590=499,419=255,217,179;690=499,419=26,31,77 470,370=26,31,77"
    "-DFORBID_LINES=${menu_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayMenusHintUnderChooser" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${title_replay_check}")
set_tests_properties(player.app.replay_menus_home_then_a_swipe_reaches_the_main_page_and_its_settings
  player.app.replay_menus_settings_open_in_front_of_the_chapter_map player.app.replay_menus_play_waits_for_the_terms
  player.app.replay_menus_game_center_shows_the_achievements_panel_until_closed
  player.app.replay_menus_the_swipe_hint_goes_when_the_chooser_opens
  PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 240)
if(NORVO_MONO)
  # A reset with the map open behind the settings, on a game played on (ReplaySave.exe's "progress": the
  # first level done, the second open): the map shows the entrance's complete star and the hall open
  # (590); after the reset and the settings' close the same map shows no star and the hall locked (940).
  add_test(NAME player.app.replay_menus_reset_under_the_open_map_shows_it_at_zero
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DFIRST_SCRIPT=${replay_dir}/MenusResetUnderMap.touches" -DFIRST_FRAMES=950
      "-DFIRST_SHOTS=590=348,268=255,217,51 650,280=89,140,217;940=348,268=56,92,61 650,280=77,77,84 620,330=77,77,84"
      "-DEXPECT_LINES=SettingsMenu: progress reset" "-DFORBID_LINES=${menu_forbid}"
      -DSAVE_KIND=progress -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplayMenusResetUnderMap" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${replay_dir}/CheckSettingsReplay.cmake")
  set_tests_properties(player.app.replay_menus_reset_under_the_open_map_shows_it_at_zero
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 300)
endif()
# The play-through to the mage's level-up (GamePlayToVictory.touches) in Arabic: the card of her reward
# shows its title, "تعلم شرارة", in the Arabic font's gold strokes (2925: a stroke at (274, 465) on her
# purple card, whose plain purple shows at (250, 420)).
set(menu_arabic_card_dir "${CMAKE_CURRENT_BINARY_DIR}/GameArabicLevelUpCard")
add_test(NAME player.app.game_level_up_card_in_arabic_shows_its_title
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app>
    "-DARGS=${game_data_dir} --accept-terms --headless --replay --frames 2927 --screenshot-at 2925 --touches ${CMAKE_SOURCE_DIR}/Tests/Classes/TouchScripts/GamePlayToVictory.touches"
    "-DDIR=${menu_arabic_card_dir}/Shots" -DSHOT=screenshot-02925.png "-DWORK=${menu_arabic_card_dir}/Program"
    -DPROBE=$<TARGET_FILE:norvo_screenshot_probe> -DTOLERANCE=3 "-DPOINTS=274,465=254,215,76;250,420=79,33,104"
    -P "${CMAKE_CURRENT_SOURCE_DIR}/CheckScreenshot.cmake")
set_tests_properties(player.app.game_level_up_card_in_arabic_shows_its_title PROPERTIES
  ENVIRONMENT "HOME=${menu_arabic_card_dir}/Home;LANGUAGE=ar" TIMEOUT 300)

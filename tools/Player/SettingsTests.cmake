# The title's settings menu (Menus/SettingsMenu.part) and its reset's confirmation popup
# (Prefabs/ConfirmationPopup.part), played with --replay on save folders of their own (included from
# this folder's CMakeLists.txt, which sets game_data_dir, replay_dir, replay_environment and
# replay_save_tool). On the 960 x 640 screen, the menu open: its title at (480, 146), the effects toggle
# at (370, 235) and the music toggle at (590, 235) with their labels below, the language's name at
# (480, 385) between the arrows (310, 380) and (650, 380), the reset bar at (480, 480), the close cross at
# (745, 125); the popup: its confirm button at (370, 395), its cancel button at (590, 395), its close
# cross at (695, 215).
set(settings_check "${replay_dir}/CheckSettingsReplay.cmake")
set(settings_forbid "Exception;NullReference;###;no text table;the pool has no;the object pool holds no")
# The language: the right arrow switches the menu to Arabic at once (530: the title, the name, the
# effects label and the reset bar's text in their Arabic strokes, where the English ones stood only the
# panel's grey), the left arrow back to English (600: the English strokes, the Arabic gone); switched to
# Arabic again and the menu closed, the title's own name is Arabic (710: its stroke at 612, the wall
# where the English "p" stood), and so is the chooser opened after it (970: the chapter's name and the
# first level's in their Arabic strokes, the map's green where the English ones stood). The choice is
# stored ("s Language AR") and a second start shows the menu in Arabic from the first frame it is open
# (478).
set(settings_arabic "529,149=255,216,114 466,390=255,242,204 393,301=255,242,204 470,489=255,242,204 466,142=40,40,53 449,383=40,39,49")
set(settings_arabic_chooser "455,203=255,242,204 297,396=255,242,204 432,198=56,92,61 320,391=56,92,61")
set(settings_english "466,142=255,216,114 449,383=255,242,204 373,306=255,242,204 462,481=255,242,204 529,149=42,41,52 466,390=38,38,51")
add_test(NAME player.app.replay_settings_language_switches_the_texts_at_once_and_holds_in_a_second_start
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DFIRST_SCRIPT=${replay_dir}/SettingsLanguage.touches" -DFIRST_FRAMES=1000
    "-DFIRST_SHOTS=530=${settings_arabic};600=${settings_english};710=612,139=255,242,204 652,142=77,77,89;970=${settings_arabic_chooser}"
    "-DSECOND_SCRIPT=${replay_dir}/SettingsOpen.touches" -DSECOND_FRAMES=480 "-DSECOND_SHOTS=478=${settings_arabic}"
    "-DPREFS=s Language AR" "-DFORBID_LINES=${settings_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplaySettingsLanguage" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${settings_check}")
# The sound toggles: both switched off show their struck-through faces (520) and are stored; a second
# start opens the menu with both still off (478).
add_test(NAME player.app.replay_settings_mute_toggles_are_stored_and_shown_off_in_a_second_start
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
    "-DFIRST_SCRIPT=${replay_dir}/SettingsMute.touches" -DFIRST_FRAMES=600
    "-DFIRST_SHOTS=520=370,235=230,51,51 590,235=230,51,51"
    "-DSECOND_SCRIPT=${replay_dir}/SettingsOpen.touches" -DSECOND_FRAMES=480
    "-DSECOND_SHOTS=478=370,235=230,51,51 590,235=230,51,51"
    "-DPREFS=i SoundGroup.Music.Mute 1;i SoundGroup.Effects.Mute 1" "-DFORBID_LINES=${settings_forbid}"
    "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplaySettingsMute" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
    -P "${settings_check}")
set_tests_properties(player.app.replay_settings_language_switches_the_texts_at_once_and_holds_in_a_second_start
  player.app.replay_settings_mute_toggles_are_stored_and_shown_off_in_a_second_start
  PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 300)
if(NORVO_MONO)
  # The reset on a game played on (ReplaySave.exe's "progress": the first level done with a door opened,
  # the second open, both members at level 2, 40 coins), the music muted first. Confirmed, the popup is
  # gone with the menu left in front (560: the effects toggle's face); the chooser opened afterwards in
  # the same run holds the first level only (880: the keep's hall locked grey), whose node starts the
  # level. Left behind: a save of a new game (no marks, only the first level, no member records), the
  # cloud's copy the same bytes, and of the preferences the terms' acceptance only (the mute is gone).
  add_test(NAME player.app.replay_settings_reset_confirmed_clears_the_progress_and_keeps_the_terms
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DFIRST_SCRIPT=${replay_dir}/SettingsResetConfirmed.touches" -DFIRST_FRAMES=1100
      "-DFIRST_SHOTS=560=370,235=255,242,204;880=650,280=77,77,84 620,330=77,77,84"
      "-DEXPECT_LINES=SettingsMenu: progress reset;Loading: level1" "-DFORBID_LINES=${settings_forbid}"
      -DSAVE_KIND=progress -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      "-DPREFS=i TitleTermsAccepted 1" "-DNO_PREFS=SoundGroup.Music.Mute" "-DSAVE_LEVELS=levels level1"
      "-DSAVE_READ=save.dat: marks none" "-DSAVE_READ_NOT=level 2;Hero;Sage" -DCLOUD_SAME=1
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplaySettingsResetConfirmed" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${settings_check}")
  # The reset dismissed, once by the popup's cancel button and once by its close cross: the menu stays
  # (550: the effects toggle's face, the panel's grey), the popup comes back when asked again (590: its
  # confirm and cancel bars), the menu closes (690: the title's name on the wall). The save keeps the
  # bytes the game started on, and save and preferences are those of a play that only opened and closed
  # the menu.
  add_test(NAME player.app.replay_settings_reset_dismissed_changes_neither_the_save_nor_the_preferences
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${game_data_dir} --headless --accept-terms"
      "-DFIRST_SCRIPT=${replay_dir}/SettingsResetDismissed.touches" -DFIRST_FRAMES=700
      "-DFIRST_SHOTS=550=370,235=255,242,204 480,300=38,38,51;590=300,380=51,128,64 620,380=64,69,102;690=652,142=255,242,204"
      "-DFORBID_LINES=${settings_forbid};SettingsMenu: progress reset"
      -DSAVE_KIND=progress -DMONO=${NORVO_MONO} "-DSAVE_TOOL=${replay_save_tool}" "-DMANAGED=${game_data_dir}/Managed"
      -DSAVE_KEPT=1 "-DCONTROL_SCRIPT=${replay_dir}/SettingsOpenClose.touches"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/ReplaySettingsResetDismissed" -DPROBE=$<TARGET_FILE:norvo_screenshot_probe>
      -P "${settings_check}")
  set_tests_properties(player.app.replay_settings_reset_confirmed_clears_the_progress_and_keeps_the_terms
    player.app.replay_settings_reset_dismissed_changes_neither_the_save_nor_the_preferences
    PROPERTIES ENVIRONMENT "${replay_environment}" TIMEOUT 300)
endif()

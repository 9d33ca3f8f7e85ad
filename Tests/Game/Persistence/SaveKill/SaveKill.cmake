# The kill test: the headless player saving every frame is killed at random moments and restarted; each
# time the save file, the cloud document and the preferences must read whole, with the old or the new
# counter, and a start that only syncs must leave the file and the cloud document alike. Its sixty kills
# run in four lanes side by side, each lane's rounds in a home of its own. Its data folders hold the save
# scene, the start scene and the sample's assemblies.
if(TARGET norvo_player_app AND TARGET norvo_player_sample_data_tool)
  find_program(NORVO_PYTHON3 python3)
  find_program(NORVO_MONO mono)
  set(save_kill_dir "${CMAKE_CURRENT_BINARY_DIR}/SaveKill")
  set(save_kill_data "${save_kill_dir}/Data")
  set(save_kill_managed "${save_kill_data}/Managed")
  set(save_kill_scene "${CMAKE_CURRENT_LIST_DIR}/Saves.scene")
  include("${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SampleScripts.cmake")
  norvo_engine_assembly(save_kill_engine_assembly "${save_kill_managed}")
  norvo_tween_assembly(save_kill_tween_assembly "${save_kill_managed}" save_kill_engine_assembly)
  include("${CMAKE_SOURCE_DIR}/Managed/UiSystem/UiSystem.cmake")
  norvo_ui_assembly(save_kill_ui_assembly "${save_kill_managed}" save_kill_engine_assembly)
  norvo_sample_scripts_assembly(save_kill_scripts_assembly "${save_kill_managed}" save_kill_engine_assembly
    save_kill_tween_assembly save_kill_ui_assembly)
  add_custom_command(OUTPUT "${save_kill_data}/mainData"
    COMMAND norvo_player_sample_data_tool "${save_kill_data}" "${save_kill_scene}"
    DEPENDS norvo_player_sample_data_tool "${save_kill_scene}" save_kill_scripts_assembly
    COMMENT "Writing the save kill test's data")
  # The start after a kill: a second data folder with the same assemblies and a scene that only syncs.
  set(save_start_data "${save_kill_dir}/StartData")
  set(save_start_scene "${CMAKE_CURRENT_LIST_DIR}/Starts.scene")
  add_custom_command(OUTPUT "${save_start_data}/mainData"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${save_start_data}"
    COMMAND ${CMAKE_COMMAND} -E create_symlink "${save_kill_managed}" "${save_start_data}/Managed"
    COMMAND norvo_player_sample_data_tool "${save_start_data}" "${save_start_scene}"
    DEPENDS norvo_player_sample_data_tool "${save_start_scene}" save_kill_scripts_assembly
    COMMENT "Writing the save kill test's start data")
  set(save_check "${save_kill_managed}/SaveCheck.exe")
  add_custom_command(OUTPUT "${save_check}"
    COMMAND mcs -nologo -warnaserror+ -out:${save_check} -r:${save_kill_managed}/Assembly-CSharp.dll
      "${CMAKE_CURRENT_SOURCE_DIR}/Support/SaveCheck/SaveCheck.cs"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Support/SaveCheck/SaveCheck.cs" save_kill_scripts_assembly
    COMMENT "Compiling the save checker")
  add_custom_target(save_kill_data ALL DEPENDS "${save_kill_data}/mainData" "${save_start_data}/mainData" "${save_check}")
  if(NORVO_PYTHON3 AND NORVO_MONO)
    add_test(NAME game.save_survives_being_killed
      COMMAND ${NORVO_PYTHON3} "${CMAKE_CURRENT_LIST_DIR}/kill_test.py" $<TARGET_FILE:norvo_player_app>
        "${save_kill_data}" "${save_check}" "${save_kill_dir}/Home" 60 "${save_start_data}" 4)
    set_tests_properties(game.save_survives_being_killed PROPERTIES TIMEOUT 600 PROCESSORS 4)
    norvo_runs_without_collections(game.save_survives_being_killed)
  endif()
endif()

# A data folder of its own for one or more sample scenes: the sample's managed assemblies copied in,
# then the scenes written as its levels (the first loaded at start-up), rewritten whenever the data
# tool, a scene, an extra dependency or the scripts' assembly changes.
#
#   norvo_sample_scene_data_folder(<name> <dir var> FOLDER <folder> SCENES <scene>...
#     [EXTRA_ARGS <arg>...] [DEPENDS <file>...] [TIMED] COMMENT <text>)
#
# Writes "${CMAKE_CURRENT_BINARY_DIR}/<folder>/Data", sets <dir var> to it in the caller's scope and
# adds the target norvo_player_<name>_data_folder. EXTRA_ARGS go to the data tool before the scenes.
# TIMED: the build prints how long the data tool took.
# Needs sample_data_dir (the sample's data folder, whose Managed folder is copied).
function(norvo_sample_scene_data_folder name dir_var)
  cmake_parse_arguments(PARSE_ARGV 2 arg "TIMED" "FOLDER;COMMENT" "SCENES;EXTRA_ARGS;DEPENDS")
  if(NOT arg_FOLDER OR NOT arg_SCENES OR NOT arg_COMMENT OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "norvo_sample_scene_data_folder(${name}): needs FOLDER, SCENES and COMMENT"
      " (unparsed: ${arg_UNPARSED_ARGUMENTS})")
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${arg_FOLDER}/Data")
  set(timer)
  if(arg_TIMED)
    set(timer ${CMAKE_COMMAND} -E time)
  endif()
  add_custom_command(OUTPUT "${dir}/mainData"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${sample_data_dir}/Managed" "${dir}/Managed"
    COMMAND ${timer} $<TARGET_FILE:norvo_player_sample_data_tool> "${dir}" ${arg_EXTRA_ARGS} ${arg_SCENES}
    DEPENDS norvo_player_sample_data_tool ${arg_SCENES} ${arg_DEPENDS}
      "${sample_data_dir}/Managed/Assembly-CSharp.dll"
    COMMENT "${arg_COMMENT}")
  add_custom_target(norvo_player_${name}_data_folder ALL DEPENDS "${dir}/mainData")
  set(${dir_var} "${dir}" PARENT_SCOPE)
endfunction()

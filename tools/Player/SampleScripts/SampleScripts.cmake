# The sample's script assembly "Assembly-CSharp.dll", built against the engine assembly in the same folder.
# Its tweens come from "Lerpwork.dll" and its UI components from "NorvoEngine.UI.dll" in the same folder;
# the game's folders are compiled into it too.
# norvo_sample_scripts_assembly(<target> <managed folder> <engine assembly target> <tweening assembly target>
#                               <UI assembly target>)
include(NorvoManaged)
include("${CMAKE_SOURCE_DIR}/Game/GameAssembly.cmake")
function(norvo_sample_scripts_assembly target managed_dir engine_target tween_target ui_target)
  norvo_game_sources(game_sources)
  # Each scene's scripts sit in a folder of their own: Engine/<scene> for the engine's showcases,
  # Game/<scene> for the game's sample scenes, Game/Shared for what several of those share.
  file(GLOB_RECURSE sample_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/*.cs")
  norvo_arabic_support_assembly(${target}_arabic "${managed_dir}")
  # The camera image effects beside it, for the scenes that put them on cameras; the data folders are
  # copied once the scripts are built, so the scripts wait for them.
  norvo_image_effects_assembly(${target}_image_effects "${managed_dir}" ${engine_target})
  norvo_managed_assembly(${target} OUTPUT Assembly-CSharp.dll OUTPUT_DIR "${managed_dir}"
    SOURCES ${sample_sources}
            ${game_sources}
    REFERENCES "${managed_dir}/NorvoEngine.dll" "${managed_dir}/Lerpwork.dll" "${managed_dir}/ArabicSupport.dll"
      "${managed_dir}/NorvoEngine.UI.dll"
    DEPENDS ${engine_target} ${tween_target} ${ui_target} ${target}_arabic ${target}_image_effects)
endfunction()

# The sample's script assembly "Assembly-CSharp.dll", built against the engine assembly in the same folder.
# Its tweens come from "Lerpwork.dll" in the same folder.
# norvo_sample_scripts_assembly(<target> <managed folder> <engine assembly target> <tweening assembly target>)
include(NorvoManaged)
function(norvo_sample_scripts_assembly target managed_dir engine_target tween_target)
  norvo_managed_assembly(${target} OUTPUT Assembly-CSharp.dll OUTPUT_DIR "${managed_dir}"
    SOURCES "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/HeroMover.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/Gatekeeper.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/TouchReporter.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/RuntimeBanner.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/StaticBatchRoot.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CampSigns.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/OptionsPanel.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/BannerTween.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CrateTint.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/TowerTint.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CampfireTint.cs"
    REFERENCES "${managed_dir}/NorvoEngine.dll" "${managed_dir}/Lerpwork.dll" DEPENDS ${engine_target} ${tween_target})
endfunction()

# The sample's script assembly "Assembly-CSharp.dll", built against the engine assembly in the same folder.
# Its tweens come from "Lerpwork.dll" in the same folder; the game's folders are compiled into it too.
# norvo_sample_scripts_assembly(<target> <managed folder> <engine assembly target> <tweening assembly target>)
include(NorvoManaged)
include("${CMAKE_SOURCE_DIR}/Game/GameAssembly.cmake")
function(norvo_sample_scripts_assembly target managed_dir engine_target tween_target)
  norvo_game_sources(game_sources)
  norvo_arabic_support_assembly(${target}_arabic "${managed_dir}")
  norvo_managed_assembly(${target} OUTPUT Assembly-CSharp.dll OUTPUT_DIR "${managed_dir}"
    SOURCES "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/HeroMover.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/Gatekeeper.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/TouchReporter.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/RuntimeBanner.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/MusicMeter.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/StaticBatchRoot.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CampSigns.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/OptionsPanel.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/LogWindow.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/ButtonGridSwatches.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/BannerTween.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CrateTint.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/TowerTint.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CampfireTint.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SpriteShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/DroppedCrateTint.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/TextShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/GameRoomShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/PrimitiveShelf.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CanvasShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/AnimationShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SaveEveryFrame.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SaveOnKey.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/BeaconTimer.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/UiListShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/ConversationShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/StoryShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/ActionsShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkillsShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishPoison.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishStrike.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishBattle.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishHud.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishKinds.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SkirmishTintPart.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/DialogueShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/CloudShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/StartupShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/PoolShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/ExplorationShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/RoomsShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SampleSprites.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/BattlePresentation.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/SplashShowcase.cs"
            "${CMAKE_SOURCE_DIR}/tools/Player/SampleScripts/TitleShowcase.cs"
            ${game_sources}
    REFERENCES "${managed_dir}/NorvoEngine.dll" "${managed_dir}/Lerpwork.dll" "${managed_dir}/ArabicSupport.dll"
    DEPENDS ${engine_target} ${tween_target} ${target}_arabic)
endfunction()

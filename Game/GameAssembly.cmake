# The game's assembly "Assembly-CSharp.dll": the C# sources of the game folders listed in
# NORVO_GAME_ASSEMBLY_FOLDERS (each folder under Game/ adds its name as it lands), compiled against the
# engine assembly in the same output folder.
# norvo_game_assembly(<target> <output dir> <target that builds NorvoEngine.dll there>)
# The game's fades come from "Lerpwork.dll" in the same folder: the one norvo_tween_assembly built there,
# else one built here.
include(NorvoManaged)
include("${CMAKE_SOURCE_DIR}/Managed/Tween/Tween.cmake")
set(NORVO_GAME_ASSEMBLY_FOLDERS
  SpriteToolkit
  World
  Persistence
  Flow
  TimelineAnimation
  Battle
)
# The Arabic shaper is an assembly of its own, "ArabicSupport.dll", which the game's assembly references.
# norvo_arabic_support_assembly(<target> <output dir>)
function(norvo_arabic_support_assembly target output_dir)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Game/ArabicSupport/*.cs")
  norvo_managed_assembly(${target} OUTPUT ArabicSupport.dll OUTPUT_DIR "${output_dir}" SOURCES ${sources})
endfunction()
# The second scripting module, "Assembly-NorvoScript.dll": its two Arabic text components, on the shaper.
# norvo_norvoscript_assembly(<target> <output dir> <target that builds NorvoEngine.dll there>)
function(norvo_norvoscript_assembly target output_dir engine_target arabic_target)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Game/NorvoScript/*.cs")
  norvo_managed_assembly(${target} OUTPUT Assembly-NorvoScript.dll OUTPUT_DIR "${output_dir}" SOURCES ${sources}
    REFERENCES "${output_dir}/NorvoEngine.dll" "${output_dir}/ArabicSupport.dll"
    DEPENDS ${engine_target} ${arabic_target})
endfunction()
# The camera image effects, "Assembly-NorvoScript-firstpass.dll": plain C# on the engine assembly alone,
# which scenes attach to cameras.
# norvo_image_effects_assembly(<target> <output dir> <target that builds NorvoEngine.dll there>)
function(norvo_image_effects_assembly target output_dir engine_target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Game/ImageEffects/*.cs")
  norvo_managed_assembly(${target} OUTPUT Assembly-NorvoScript-firstpass.dll OUTPUT_DIR "${output_dir}"
    SOURCES ${sources} REFERENCES "${output_dir}/NorvoEngine.dll" DEPENDS ${engine_target})
endfunction()
# The C# sources of those folders, into <out var>; the sample's script assembly compiles them too.
function(norvo_game_sources out_var)
  set(sources "")
  foreach(folder IN LISTS NORVO_GAME_ASSEMBLY_FOLDERS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Game/${folder}/*.cs")
    list(APPEND sources ${folder_sources})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
function(norvo_game_assembly target output_dir engine_target)
  norvo_game_sources(sources)
  norvo_arabic_support_assembly(${target}_arabic "${output_dir}")
  string(MD5 folder_id "${output_dir}")
  get_property(tween_target GLOBAL PROPERTY NORVO_TWEEN_TARGET_${folder_id})
  if(NOT tween_target)
    set(tween_target ${target}_lerpwork)
    norvo_tween_assembly(${tween_target} "${output_dir}" ${engine_target})
  endif()
  norvo_managed_assembly(${target} OUTPUT Assembly-CSharp.dll OUTPUT_DIR "${output_dir}" SOURCES ${sources}
    REFERENCES "${output_dir}/NorvoEngine.dll" "${output_dir}/ArabicSupport.dll" "${output_dir}/Lerpwork.dll"
    DEPENDS ${engine_target} ${target}_arabic ${tween_target})
  norvo_norvoscript_assembly(${target}_norvoscript "${output_dir}" ${engine_target} ${target}_arabic)
  norvo_image_effects_assembly(${target}_image_effects "${output_dir}" ${engine_target})
endfunction()

# The tweening library "Lerpwork.dll", compiled against the engine assembly in the same folder.
# norvo_tween_assembly(<target> <output dir> <target that builds <output dir>/NorvoEngine.dll>)
include(NorvoManaged)
function(norvo_tween_assembly target output_dir engine_target)
  file(GLOB_RECURSE tween_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/Tween/*.cs")
  norvo_managed_assembly(${target} OUTPUT Lerpwork.dll OUTPUT_DIR "${output_dir}" SOURCES ${tween_sources}
    REFERENCES "${output_dir}/NorvoEngine.dll" DEPENDS ${engine_target})
  # The game's assembly in the same folder compiles against this one (Game/GameAssembly.cmake).
  string(MD5 folder_id "${output_dir}")
  set_property(GLOBAL PROPERTY NORVO_TWEEN_TARGET_${folder_id} ${target})
endfunction()

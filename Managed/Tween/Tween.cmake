# The tweening library "Lerpwork.dll", compiled against the engine assembly in the same folder.
# norvo_tween_assembly(<target> <output dir> <target that builds <output dir>/NorvoEngine.dll>)
include(NorvoManaged)
function(norvo_tween_assembly target output_dir engine_target)
  file(GLOB_RECURSE tween_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/Tween/*.cs")
  norvo_managed_assembly(${target} OUTPUT Lerpwork.dll OUTPUT_DIR "${output_dir}" SOURCES ${tween_sources}
    REFERENCES "${output_dir}/NorvoEngine.dll" DEPENDS ${engine_target})
endfunction()

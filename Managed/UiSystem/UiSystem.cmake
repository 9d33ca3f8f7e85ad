# The UI system "NorvoEngine.UI.dll", compiled against the engine assembly in the same folder.
# norvo_ui_assembly(<target> <output dir> <target that builds <output dir>/NorvoEngine.dll>)
include(NorvoManaged)
function(norvo_ui_assembly target output_dir engine_target)
  file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/UiSystem/*.cs")
  norvo_managed_assembly(${target} OUTPUT NorvoEngine.UI.dll OUTPUT_DIR "${output_dir}" SOURCES ${ui_sources}
    REFERENCES "${output_dir}/NorvoEngine.dll" DEPENDS ${engine_target})
endfunction()

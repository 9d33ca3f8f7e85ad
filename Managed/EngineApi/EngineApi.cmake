# The engine assembly "NorvoEngine.dll": the engine API under this folder, plus stand-ins of the
# classes the engine looks up at start-up, until the engine API has its own.
# norvo_engine_assembly(<target> <output dir>)
include(NorvoManaged)
function(norvo_engine_assembly target output_dir)
  file(GLOB_RECURSE api_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/EngineApi/*.cs")
  set(stand_in "${CMAKE_SOURCE_DIR}/Managed/TestFixture")
  set(sample "${CMAKE_SOURCE_DIR}/tools/Player/SampleEngine")
  norvo_managed_assembly(${target} OUTPUT NorvoEngine.dll OUTPUT_DIR "${output_dir}"
    SOURCES ${api_sources} "${stand_in}/EngineSerializationStandIns.cs"
            "${sample}/SampleEngineApi.cs" UNSAFE)
endfunction()

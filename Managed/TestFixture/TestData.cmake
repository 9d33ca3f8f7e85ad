# The test data folder of the scripting bridge: <dir>/Managed/{NorvoEngine.dll, Assembly-CSharp.dll,
# Assembly-CSharp-firstpass.dll}: the engine API with the test fixtures beside this file, and scripts that
# carry stand-ins of the classes the engine looks up which the API lacks.
# norvo_mono_test_data(<prefix> <data dir> [DECLARE_ENGINE_TYPES]) defines the targets <prefix>_engine,
# <prefix>_scripts and <prefix>_firstpass.
# With DECLARE_ENGINE_TYPES the engine assembly also declares every class the engine looks up when it
# loads (the sample player's stand-ins), so nothing is reported missing.
function(norvo_mono_test_data prefix data_dir)
  cmake_parse_arguments(ARG "DECLARE_ENGINE_TYPES" "" "" ${ARGN})
  set(src "${CMAKE_SOURCE_DIR}/Managed/TestFixture")
  file(GLOB_RECURSE api_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/EngineApi/*.cs")
  set(engine_sources ${api_sources} "${src}/Fixtures.cs"
    "${src}/GUIValueStandIns.cs" "${src}/LivenessFixtures.cs" "${src}/BuiltinResourceFixtures.cs")
  set(shared_sources "${src}/EngineSerializationStandIns.cs")
  set(script_sources "${src}/Scripts/PlayerScript.cs" "${src}/Behaviours/BehaviourScripts.cs"
    "${src}/Behaviours/SearchScripts.cs"
    "${src}/Behaviours/CollectorScripts.cs"
    "${src}/Behaviours/AudioFilterScripts.cs"
    "${src}/Behaviours/AnimationEventScripts.cs"
    "${src}/Behaviours/RpcScripts.cs"
    "${src}/Behaviours/AnimatedFieldScripts.cs"
    "${src}/EngineSerializationStandIns.cs"
    "${src}/Serialization/SerializationScripts.cs")
  if(ARG_DECLARE_ENGINE_TYPES)
    list(REMOVE_ITEM script_sources ${shared_sources})
    list(APPEND engine_sources ${shared_sources} "${CMAKE_SOURCE_DIR}/tools/Player/SampleEngine/SampleEngineApi.cs")
  else()
    # The social API needs the texture class and the fonts folder declares the font class, which this
    # engine assembly leaves to its scripts; the text generator lays out with fonts.
    list(FILTER engine_sources EXCLUDE REGEX "/Managed/EngineApi/Social/")
    list(FILTER engine_sources EXCLUDE REGEX "/Managed/EngineApi/Rendering/Fonts/")
    list(FILTER engine_sources EXCLUDE REGEX "/Managed/EngineApi/GUI/Text/")
  endif()
  norvo_managed_assembly(${prefix}_engine OUTPUT NorvoEngine.dll OUTPUT_DIR "${data_dir}/Managed"
    SOURCES ${engine_sources} UNSAFE)
  norvo_managed_assembly(${prefix}_scripts OUTPUT Assembly-CSharp.dll OUTPUT_DIR "${data_dir}/Managed"
    SOURCES ${script_sources} REFERENCES "${data_dir}/Managed/NorvoEngine.dll"
    DEPENDS ${prefix}_engine)
  norvo_managed_assembly(${prefix}_firstpass OUTPUT Assembly-CSharp-firstpass.dll OUTPUT_DIR "${data_dir}/Managed"
    SOURCES "${src}/FirstPass/FirstPassScript.cs")
endfunction()

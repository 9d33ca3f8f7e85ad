# The test data folder of the scripting bridge: <dir>/Managed/{NorvoEngine.dll, Assembly-CSharp.dll,
# Assembly-CSharp-firstpass.dll}, built from the stand-in sources beside this file.
# norvo_mono_test_data(<prefix> <data dir>) defines the targets <prefix>_engine, <prefix>_scripts, <prefix>_firstpass.
function(norvo_mono_test_data prefix data_dir)
  set(src "${CMAKE_SOURCE_DIR}/Managed/TestFixture")
  norvo_managed_assembly(${prefix}_engine OUTPUT NorvoEngine.dll OUTPUT_DIR "${data_dir}/Managed"
    SOURCES "${src}/EngineStandIn.cs" "${src}/Fixtures.cs" "${src}/EngineBuiltinValues.cs")
  norvo_managed_assembly(${prefix}_scripts OUTPUT Assembly-CSharp.dll OUTPUT_DIR "${data_dir}/Managed"
    SOURCES "${src}/Scripts/PlayerScript.cs" "${src}/Behaviours/BehaviourScripts.cs" "${src}/Behaviours/YieldStandIns.cs" "${src}/Behaviours/SearchScripts.cs" "${src}/EngineValueTypes.cs"
      "${src}/Serialization/SerializationScripts.cs" REFERENCES "${data_dir}/Managed/NorvoEngine.dll"
    DEPENDS ${prefix}_engine)
  norvo_managed_assembly(${prefix}_firstpass OUTPUT Assembly-CSharp-firstpass.dll OUTPUT_DIR "${data_dir}/Managed"
    SOURCES "${src}/FirstPass/FirstPassScript.cs")
endfunction()

#include "tools/Player/SampleScriptingData.h"

#include <vector>

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"

namespace
{
const char* const kGameAssembly = "Assembly-CSharp.dll";

// The tweening library, the Arabic shaper and the UI system before the scripts that use them: the engine
// loads them with its checks, where the runtime's own reference lookup would open a damaged or special file
// unchecked. The camera image effects stand on the engine assembly alone.
std::vector<std::string> SampleAssemblyNames()
{
    return {"NorvoEngine.dll",
            "Assembly-CSharp-firstpass.dll",
            "Assembly-NorvoScript-firstpass.dll",
            "Lerpwork.dll",
            "ArabicSupport.dll",
            "NorvoEngine.UI.dll",
            kGameAssembly};
}

bool s_RuntimeStarted = false;
} // namespace

void PrepareSampleScriptingManager(Object* manager)
{
    if (manager && manager->GetClassID() == MonoManager::kClassID)
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = SampleAssemblyNames();
}

bool StartSampleScripting(const std::string& dataFolder)
{
    const std::string managed = AppendPathName(dataFolder, "Managed");
    if (!IsRegularFile(AppendPathName(managed, kGameAssembly)))
        return false;
    // Assemblies are found under the data folder, as the player finds them.
    SetBasePath(dataFolder);
    InstallObjectScriptingInterface();
    // Script constructors call into the engine assembly's bindings.
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    s_RuntimeStarted = InitializeScriptingRuntime({managed}, managed);
    return s_RuntimeStarted;
}

void LoadSampleScriptAssemblies()
{
    if (!s_RuntimeStarted)
        return;
    // Outside the object map, like the player's own manager; it binds itself to its context slot and
    // lives as long as the process.
    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = SampleAssemblyNames();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void BindSampleScript(Object& object)
{
    if (object.GetClassID() == MonoScript::kClassID)
        static_cast<MonoScript&>(object).Rebuild();
}

void BindSampleScriptComponent(Object& component, Object& script)
{
    if (Object::IsDerivedFromClassID(component.GetClassID(), MonoBehaviour::kClassID) &&
        script.GetClassID() == MonoScript::kClassID)
        static_cast<MonoBehaviour&>(component).SetScript(PPtr<MonoScript>(static_cast<MonoScript*>(&script)));
}

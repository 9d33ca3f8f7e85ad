#include "tools/Player/SampleScriptingData.h"

#include <vector>

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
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
MonoManager* s_Manager = nullptr;
std::set<std::string> s_BoundClasses;
// Type attributes of a class that no scene can name.
const unsigned kTypeAttributeInterface = 0x20, kTypeAttributeAbstract = 0x80;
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
    s_Manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    s_Manager->GetAssemblyNames() = SampleAssemblyNames();
    s_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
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
    {
        MonoScript& monoScript = static_cast<MonoScript&>(script);
        static_cast<MonoBehaviour&>(component).SetScript(PPtr<MonoScript>(&monoScript));
        s_BoundClasses.insert(monoScript.GetNameSpace().empty()
                                  ? monoScript.GetScriptClassName()
                                  : monoScript.GetNameSpace() + "." + monoScript.GetScriptClassName());
    }
}

const std::set<std::string>& GetBoundSampleScriptClasses()
{
    return s_BoundClasses;
}

namespace
{
// The engine's script and data asset bases, and the loaded image of the assembly named: null when missing.
bool FindSampleImage(const std::string& assemblyName, ScriptingClass*& behaviour, ScriptingClass*& asset,
                     ScriptingImage*& found)
{
    ScriptingImage* engine = s_Manager ? s_Manager->GetEngineImage() : nullptr;
    behaviour = engine ? Scripting::GetClassByName(engine, "NorvoEngine", "MonoBehaviour") : nullptr;
    asset = engine ? Scripting::GetClassByName(engine, "NorvoEngine", "ScriptableObject") : nullptr;
    found = nullptr;
    if (!behaviour || !asset)
        return false;
    // Image names leave the extension out.
    const std::string imageName = assemblyName.substr(0, assemblyName.rfind(".dll"));
    for (ScriptingImage* image : s_Manager->GetLoadedImages())
        if (image && imageName == mono_image_get_name(image))
            found = image;
    return found != nullptr;
}
} // namespace

GameClassCode ReadSampleScriptClassCode(const std::string& assemblyName)
{
    ScriptingClass *behaviour = nullptr, *asset = nullptr;
    ScriptingImage* image = nullptr;
    return FindSampleImage(assemblyName, behaviour, asset, image) ? ReadScriptClassCode(image, behaviour, asset)
                                                                  : GameClassCode();
}

std::vector<std::string> ListSampleScriptClasses(const std::string& assemblyName)
{
    std::vector<std::string> names;
    ScriptingClass *behaviour = nullptr, *asset = nullptr;
    ScriptingImage* image = nullptr;
    if (!FindSampleImage(assemblyName, behaviour, asset, image))
        return names;
    for (ScriptingClass* klass : Scripting::GetTopLevelClasses(image))
    {
        const std::string name = Scripting::GetClassName(klass);
        if (name.find('`') != std::string::npos ||
            (Scripting::GetClassFlags(klass) & (kTypeAttributeInterface | kTypeAttributeAbstract)) ||
            !(Scripting::IsSubclassOf(klass, behaviour) || Scripting::IsSubclassOf(klass, asset)))
            continue;
        const std::string nameSpace = Scripting::GetClassNamespace(klass);
        names.push_back(nameSpace.empty() ? name : nameSpace + "." + name);
    }
    return names;
}

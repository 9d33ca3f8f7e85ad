#include "tools/Player/SampleScriptingData.h"

#include "Runtime/Mono/ScriptClasses/MonoManager.h"

void PrepareSampleScriptingManager(Object* manager)
{
    if (manager && manager->GetClassID() == MonoManager::kClassID)
        // The tweening library before the scripts that use it: the engine loads it with its checks, where
        // the runtime's own reference lookup would open a damaged or special file unchecked.
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"NorvoEngine.dll", "Assembly-CSharp-firstpass.dll",
                                                                  "Lerpwork.dll", "Assembly-CSharp.dll"};
}

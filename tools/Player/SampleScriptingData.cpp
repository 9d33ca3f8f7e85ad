#include "tools/Player/SampleScriptingData.h"

#include "Runtime/Mono/ScriptClasses/MonoManager.h"

void PrepareSampleScriptingManager(Object* manager)
{
    if (manager && manager->GetClassID() == MonoManager::kClassID)
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"NorvoEngine.dll", "Assembly-CSharp-firstpass.dll",
                                                                  "Assembly-CSharp.dll"};
}

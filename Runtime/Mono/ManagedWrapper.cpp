#include "Runtime/Mono/ManagedWrapper.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"

namespace Scripting
{
ScriptingObject* ConnectManagedWrapper(ScriptingObject* wrapper, Object* object)
{
    ObjectMapAutoLock lock;
    if (ScriptingObject* existing = object->GetCachedScriptingObject())
        return existing;
    SetInstanceIDInWrapper(wrapper, object->GetInstanceID());
    SetCachedPtrInWrapper(wrapper, object);
    object->SetCachedScriptingObject(wrapper);
    return wrapper;
}

ScriptingObject* GetOrCreateManagedWrapper(Object* object)
{
    if (!object)
        return nullptr;
    {
        ObjectMapAutoLock lock;
        if (ScriptingObject* existing = object->GetCachedScriptingObject())
            return existing;
    }
    int classID = object->GetClassID();
    if (classID == 114)
        return nullptr;
    ScriptingObject* wrapper = CreateObjectForClassID(classID);
    return wrapper ? ConnectManagedWrapper(wrapper, object) : nullptr;
}
} // namespace Scripting

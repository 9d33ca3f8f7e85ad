// The instance-id map, the run-time id counter, registration and lookup of objects.
#include "Runtime/Objects/Core/InstanceIDMap.h"

#include <algorithm>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectInternal.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

InstanceIDMap* g_InstanceIDMap = nullptr;

namespace
{
enum : int
{
    kInitialRunTimeInstanceIDCounter = -10,
};

// Guarded by the object-map lock.
int s_RunTimeInstanceIDCounter = kInitialRunTimeInstanceIDCounter;
bool s_ForbidImmediateDestroy = false;

Mutex& ObjectMapMutex()
{
    static Mutex mutex;
    return mutex;
}

InstanceIDMap& Map()
{
    if (!g_InstanceIDMap)
        Object::StaticInitialize();
    return *g_InstanceIDMap;
}
} // namespace

InstanceIDMap* GetInstanceIDMap()
{
    return g_InstanceIDMap;
}

void CreateInstanceIDMap()
{
    if (g_InstanceIDMap)
        return;
    g_InstanceIDMap = NORVO_NEW(InstanceIDMap, kMemBaseObject, kInstanceIDMapInitialBuckets);
}

void DestroyInstanceIDMap()
{
    Mutex::AutoLock lock(ObjectMapMutex());
    NORVO_DELETE(g_InstanceIDMap, kMemBaseObject);
    g_InstanceIDMap = nullptr;
}

void ResetRunTimeInstanceIDCounter()
{
    Mutex::AutoLock lock(ObjectMapMutex());
    s_RunTimeInstanceIDCounter = kInitialRunTimeInstanceIDCounter;
}

int TakeNextRunTimeInstanceIDNoLock()
{
    s_RunTimeInstanceIDCounter -= 2;
    return s_RunTimeInstanceIDCounter;
}

void LockObjectMap()
{
    ObjectMapMutex().Lock();
}

void UnlockObjectMap()
{
    ObjectMapMutex().Unlock();
}

void Object::BumpRunTimeInstanceIDCounter()
{
    Mutex::AutoLock lock(ObjectMapMutex());
    if (s_RunTimeInstanceIDCounter >= -9999)
        s_RunTimeInstanceIDCounter = -10000;
}

Object* Object::AssignNewInstanceID(Object* object)
{
    if (!object)
        return nullptr;
    Mutex::AutoLock lock(ObjectMapMutex());
    object->SetInstanceID(TakeNextRunTimeInstanceIDNoLock());
    object->SetCachedClassID(object->GetClassID());
    RegisterInstanceIDNoLock(object);
    return object;
}

void Object::RegisterInstanceID(Object* object)
{
    Mutex::AutoLock lock(ObjectMapMutex());
    RegisterInstanceIDNoLock(object);
}

void Object::RegisterInstanceIDNoLock(Object* object)
{
    if (!object)
        return;
    // insert keeps an entry that is already there.
    Map().insert(InstanceIDMap::value_type(object->GetInstanceID(), object));
}

void Object::RegisterLoadedObject(Object* object)
{
    if (!object)
        return;
    object->SetCachedClassID(object->GetClassID());
    RegisterInstanceIDNoLock(object);
}

Object* Object::IDToPointerThreadSafe(int instanceID)
{
    Mutex::AutoLock lock(ObjectMapMutex());
    return Object::IDToPointer(instanceID);
}

Object* Object::IDToPointerOrLoadThreadSafe(int instanceID)
{
    if (IsMainThread())
        return PPtrDereference(instanceID);
    Object* object = IDToPointerThreadSafe(instanceID);
    if (object || instanceID == 0)
        return object;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    return hooks.readObjectThreaded ? hooks.readObjectThreaded(instanceID) : nullptr;
}

bool Object::IsObjectAvailable(int instanceID)
{
    if (Object::IDToPointer(instanceID))
        return true;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    return hooks.isObjectAvailable ? hooks.isObjectAvailable(instanceID) : false;
}

void Object::ClearLoadedInstanceIDs(int* instanceIDs, int count)
{
    if (!g_InstanceIDMap)
        return;
    for (int i = 0; i < count; ++i)
        if (g_InstanceIDMap->find(instanceIDs[i]) != g_InstanceIDMap->end())
            instanceIDs[i] = 0;
}

// The class searches walk the whole map under its lock: the loading thread registers the objects it
// loads meanwhile, and an insert that grows the map moves every entry.
int Object::FindAllDerivedObjects(int classID, std::vector<int>* instanceIDs, bool sort)
{
    Mutex::AutoLock lock(ObjectMapMutex());
    if (!g_InstanceIDMap)
        return 0;
    int found = 0;
    for (InstanceIDMap::const_iterator it = g_InstanceIDMap->begin(); it != g_InstanceIDMap->end(); ++it)
    {
        if (!it->second || !IsDerivedFromClassID(it->second->GetCachedClassID(), classID))
            continue;
        if (instanceIDs)
            instanceIDs->push_back(it->first);
        ++found;
    }
    if (sort && instanceIDs && found)
        std::sort(instanceIDs->begin(), instanceIDs->end());
    return found;
}

int Object::FindObjectsOfType(int classID, std::vector<Object*>* objects, bool sort)
{
    int found = 0;
    {
        Mutex::AutoLock lock(ObjectMapMutex());
        if (!g_InstanceIDMap)
            return 0;
        for (InstanceIDMap::const_iterator it = g_InstanceIDMap->begin(); it != g_InstanceIDMap->end(); ++it)
        {
            if (!it->second || !IsDerivedFromClassID(it->second->GetCachedClassID(), classID))
                continue;
            if (objects)
                objects->push_back(it->second);
            ++found;
        }
    }
    if (sort && objects && found)
        std::sort(objects->begin(), objects->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return found;
}

bool Object::IsScriptingReferenceAlive(ScriptingObject* reference)
{
    if (!reference)
        return false;
    const ScriptingRuntimeInterface& runtime = GetScriptingRuntimeInterface();
    if (runtime.getCachedPtr && runtime.getCachedPtr(reference))
        return true;
    int instanceID = runtime.getInstanceID ? runtime.getInstanceID(reference) : 0;
    Object* object = PPtrDereference(instanceID);
    if (!object)
        return false;
    int classID = object->GetCachedClassID();
    return GetClassInfo(classID) != nullptr && classID != ClassID::kMonoBehaviour;
}

bool Object::CompareBaseObjects(ScriptingObject* a, ScriptingObject* b)
{
    bool deadA = !IsScriptingReferenceAlive(a);
    bool deadB = !IsScriptingReferenceAlive(b);
    if (deadA || deadB)
        return deadA && deadB;
    const ScriptingRuntimeInterface& runtime = GetScriptingRuntimeInterface();
    if (!runtime.getInstanceID)
        return a == b;
    return runtime.getInstanceID(a) == runtime.getInstanceID(b);
}

void SetForbidImmediateDestroy(bool forbid)
{
    s_ForbidImmediateDestroy = forbid;
}

bool IsImmediateDestroyForbidden()
{
    return s_ForbidImmediateDestroy;
}

/*
 * Takes objects out of the instance-id map and destroys them, and settles which copy stands when a
 * loaded object's id is already taken. The destroy paths come down to the same two steps,
 * UnregisterObject and then DestructAndFreeObject. Where a path also involves the persistent
 * manager, that call comes before the path takes the object-map lock.
 */
#include "Runtime/Objects/Core/ObjectLifetime.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"

void UnregisterObject(Object* object)
{
    if (!object)
        return;
    if (object->HasEvents())
    {
        object->InvokeEvent(kObjectEventWillDestroy);
        object->RemoveAllEvents();
    }
    if (InstanceIDMap* map = GetInstanceIDMap())
    {
        // Only the entry that names this very object goes: a stray unregistered object must not take
        // another object's entry with it.
        InstanceIDMap::iterator it = map->find(object->GetInstanceID());
        if (it != map->end() && it->second == object)
            map->erase(it);
    }
    object->SetInstanceID(0);
}

void DestructAndFreeObject(Object* object)
{
    if (!object)
        return;
    MemLabel label = object->GetMemoryLabel();
    object->~Object();
    NORVO_FREE(label, object);
}

void DeleteObjectInternal(Object* object)
{
    if (!object)
        return;
    UnregisterObject(object);
    DestructAndFreeObject(object);
}

Object* RegisterLoadedObjectOrDropCopy(Object* object)
{
    if (!object)
        return nullptr;
    const int instanceID = object->GetInstanceID();
    Object::RegisterLoadedObject(object);
    Object* registered = Object::IDToPointer(instanceID);
    if (!registered || registered == object)
        return object;
    // The map entry names the other object, so the identity check in UnregisterObject leaves that
    // entry in place while this copy is destroyed.
    DeleteObjectInternal(object);
    return registered;
}

void DeleteObjectLocked(Object* object)
{
    if (!object)
        return;
    ObjectMapAutoLock lock;
    DeleteObjectInternal(object);
}

void DetachFromFileBeforeDelete(Object* object)
{
    if (!object || !object->IsPersistent())
        return;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (hooks.makeObjectUnpersistent)
        hooks.makeObjectUnpersistent(object->GetInstanceID(), 1);
}

void DestroySingleObject(Object* object)
{
    if (!object)
        return;
    DetachFromFileBeforeDelete(object);
    DeleteObjectLocked(object);
}

void DestroyObjectFromInstanceID(int instanceID)
{
    if (instanceID == 0)
        return;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    // Mode 0 does not ask for the file entry to be marked destroyed, unlike the 1 passed by
    // DetachFromFileBeforeDelete.
    if (hooks.makeObjectUnpersistent)
        hooks.makeObjectUnpersistent(instanceID, 0);
    // Held across both the lookup and the delete, so no other thread can remove the object in
    // between. DeleteObjectLocked takes the lock again, which works because it is recursive.
    ObjectMapAutoLock lock;
    DeleteObjectLocked(Object::IDToPointerThreadSafe(instanceID));
}

void DeleteObjectBatch(const std::vector<Object*>& objects)
{
    ObjectMapAutoLock lock;
    for (Object* object : objects)
    {
        if (!object)
            continue;
        UnregisterObject(object);
        DestructAndFreeObject(object);
    }
}

void AwakeLoadedObject(Object& object, AwakeFromLoadMode mode)
{
    object.AwakeFromLoad(mode);
    object.CheckConsistency();
}

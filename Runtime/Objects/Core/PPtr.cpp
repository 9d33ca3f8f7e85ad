/*
 * Turns an instance id into an object pointer, trying loaded objects before the persistent
 * manager.
 */
#include "Runtime/Objects/Core/PPtr.h"

#include "Runtime/Objects/Core/ObjectLifetime.h"

Object* PPtrDereference(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = Object::IDToPointer(instanceID))
        return object;
    return ReadObjectFromPersistentManager(instanceID);
}

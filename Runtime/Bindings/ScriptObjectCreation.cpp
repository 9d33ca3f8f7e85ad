#include "Runtime/Bindings/ScriptObjectCreation.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Objects/Core/Object.h"

Object* NewObjectForScript(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object)
        object->ResetToDefaults();
    return object;
}

void ConnectAndAwake(ScriptingObject* wrapper, Object* object)
{
    Scripting::ConnectManagedWrapper(wrapper, object);
    object->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

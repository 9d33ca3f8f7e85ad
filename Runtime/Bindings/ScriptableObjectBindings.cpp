// The native side of NorvoEngine.ScriptableObject: creation by class name or type, and the constructor,
// which gives an instance made with `new` its native object (with the warning the creation logs).
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/ScriptableObjectCreation.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
void ScriptableObject_INTERNAL_CALL_SetDirty(ScriptingObject* self)
{
    ScriptingObjectToObjectOrThrow<MonoBehaviour>(self);
}

ScriptingObject* ScriptableObject_CreateInstance(ScriptingString* className)
{
    return CreateScriptableObjectFromName(MonoStringToCpp(className).c_str());
}

const InternalCall kScriptableObjectCalls[] = {
    {"NorvoEngine.ScriptableObject::Internal_CreateScriptableObject", NORVO_BINDING(CreateScriptableObjectForManaged)},
    {"NorvoEngine.ScriptableObject::INTERNAL_CALL_SetDirty", NORVO_BINDING(ScriptableObject_INTERNAL_CALL_SetDirty)},
    {"NorvoEngine.ScriptableObject::CreateInstance", NORVO_BINDING(ScriptableObject_CreateInstance)},
    {"NorvoEngine.ScriptableObject::CreateInstanceFromType", NORVO_BINDING(CreateScriptableObjectFromType)},
};
} // namespace

void RegisterScriptableObjectBindings()
{
    RegisterInternalCalls(kScriptableObjectCalls);
}

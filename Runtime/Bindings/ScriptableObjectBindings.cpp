// The native side of NorvoEngine.ScriptableObject's constructor: an instance made with `new` gets its
// native object (with the warning the creation logs).
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/ScriptClasses/ScriptableObjectCreation.h"

namespace
{
const InternalCall kScriptableObjectCalls[] = {
    {"NorvoEngine.ScriptableObject::Internal_CreateScriptableObject", NORVO_BINDING(CreateScriptableObjectForManaged)},
};
} // namespace

void RegisterScriptableObjectBindings()
{
    RegisterInternalCalls(kScriptableObjectCalls);
}

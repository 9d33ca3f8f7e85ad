#include "Runtime/Mono/Embedding/ScriptingThunks.h"

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"

namespace
{
// The runtime's element types of void and bool.
const int kMonoTypeVoid = 0x01;
const int kMonoTypeBoolean = 0x02;

// The runtime's thunk of an instance method without parameters whose result is of that element type;
// null for any other method.
void* InstanceThunkReturning(const ScriptingMethod& method, int resultType)
{
    if (method.IsNull() || !method.isInstance)
        return nullptr;
    MonoMethodSignature* signature = mono_method_signature(method.method);
    if (!signature || mono_signature_get_param_count(signature) != 0)
        return nullptr;
    MonoType* result = mono_signature_get_return_type(signature);
    if (!result || mono_type_get_type(result) != resultType)
        return nullptr;
    return mono_method_get_unmanaged_thunk(method.method);
}
} // namespace

namespace Scripting
{
ScriptingVoidThunk GetVoidInstanceThunk(const ScriptingMethod& method)
{
    return reinterpret_cast<ScriptingVoidThunk>(InstanceThunkReturning(method, kMonoTypeVoid));
}

ScriptingBoolThunk GetBoolInstanceThunk(const ScriptingMethod& method)
{
    return reinterpret_cast<ScriptingBoolThunk>(InstanceThunkReturning(method, kMonoTypeBoolean));
}

void LogThunkException(ScriptingObject* exception, int logObject)
{
    LogException(exception, logObject, "");
}
} // namespace Scripting

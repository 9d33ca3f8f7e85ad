#include "Runtime/Mono/Embedding/ScriptingThunks.h"

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"

namespace
{
// The runtime's element type of void.
const int kMonoTypeVoid = 0x01;
} // namespace

namespace Scripting
{
ScriptingVoidThunk GetVoidInstanceThunk(const ScriptingMethod& method)
{
    if (method.IsNull() || !method.isInstance)
        return nullptr;
    MonoMethodSignature* signature = mono_method_signature(method.method);
    if (!signature || mono_signature_get_param_count(signature) != 0)
        return nullptr;
    MonoType* result = mono_signature_get_return_type(signature);
    if (!result || mono_type_get_type(result) != kMonoTypeVoid)
        return nullptr;
    return reinterpret_cast<ScriptingVoidThunk>(mono_method_get_unmanaged_thunk(method.method));
}

void LogThunkException(ScriptingObject* exception, int logObject)
{
    LogException(exception, logObject, "");
}
} // namespace Scripting

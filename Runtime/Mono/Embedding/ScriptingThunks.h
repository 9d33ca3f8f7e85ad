#pragma once
// Direct native entries into managed methods (the runtime's unmanaged thunks), for the messages sent
// to many scripts every frame: a call skips the runtime invoke's per-call wrapper lookup and
// bookkeeping. The thunk catches the exception that escapes the method and hands it back, so a
// caller logs it and goes on exactly as with an invocation. Main thread only.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// An instance method without parameters that returns nothing.
typedef void (*ScriptingVoidThunk)(ScriptingObject* self, ScriptingObject** exception);
// An instance method without parameters that returns a bool, handed back unboxed (an invocation boxes
// it: one managed allocation a call, as for a coroutine's step every frame).
typedef unsigned char (*ScriptingBoolThunk)(ScriptingObject* self, ScriptingObject** exception);

namespace Scripting
{
// Null when the method is not of that shape (static, with parameters or a result) or the runtime
// made no thunk; such a method is called through an invocation instead.
ScriptingVoidThunk GetVoidInstanceThunk(const ScriptingMethod& method);
// The same for an instance method without parameters that returns a bool.
ScriptingBoolThunk GetBoolInstanceThunk(const ScriptingMethod& method);
// Logs an exception that escaped a thunk, with logObject as context.
void LogThunkException(ScriptingObject* exception, int logObject);
// Calls it on self; an escaping exception is logged once with logObject as context. False after an
// exception.
inline bool CallVoidThunk(ScriptingVoidThunk thunk, ScriptingObject* self, int logObject)
{
    ScriptingObject* exception = nullptr;
    thunk(self, &exception);
    if (!exception)
        return true;
    LogThunkException(exception, logObject);
    return false;
}
} // namespace Scripting

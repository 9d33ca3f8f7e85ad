/*
 * Carries calls from native code into managed methods and turns exceptions that escape them into
 * log records. A call object gets its method, target and arguments first, may then be tested with
 * Check, and is run by Invoke; both Invoke overrides meet in InvokeWithArguments, which stores and
 * logs the exception. Check is a separate step that Invoke does not perform, apart from
 * InvokeChecked. The free functions serve static methods without a call object: they find the
 * method and pass it to InvokeLogged, which tests the thread before calling.
 */
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <cstring>

// Slot i of values, arguments and types describes the same argument. After AddInt(7) and
// AddFloat(0.5f), arguments[0] and arguments[1] point at values[0] and values[1], types holds 1
// and 2, and count is 2. Because those pointers lead into this very object, a memberwise copy
// would still refer to the original's values.
ScriptingArguments::ScriptingArguments()
{
    std::memset(values, 0, sizeof(values));
    std::memset(arguments, 0, sizeof(arguments));
    std::memset(types, 0, sizeof(types));
    count = 0;
}

void ScriptingArguments::AddBoolean(bool value)
{
    // The runtime expects a pointer to the value for value types, so the flag is stored in the
    // slot and its address is passed.
    int32_t word = value ? 1 : 0;
    std::memcpy(&values[count], &word, sizeof(word));
    arguments[count] = &values[count];
    types[count++] = kBoolean;
}

void ScriptingArguments::AddInt(int value)
{
    std::memcpy(&values[count], &value, sizeof(value));
    arguments[count] = &values[count];
    types[count++] = kInt;
}

void ScriptingArguments::AddFloat(float value)
{
    std::memcpy(&values[count], &value, sizeof(value));
    arguments[count] = &values[count];
    types[count++] = kFloat;
}

void ScriptingArguments::AddString(const char* utf8)
{
    // Reference types are passed as the object pointer itself, not as the address of a slot. No GC
    // handle is taken here for the new string.
    arguments[count] = Scripting::StringToManaged(utf8);
    types[count++] = kString;
}

void ScriptingArguments::AddObject(ScriptingObject* object)
{
    arguments[count] = object;
    types[count++] = kObject;
}

// Keeps the caller's pointer without copying, so the data must stay alive and in place until the
// invocation has finished.
void ScriptingArguments::AddStruct(void* data)
{
    arguments[count] = data;
    types[count++] = kStruct;
}

void ScriptingArguments::AddArray(ScriptingArray* array)
{
    arguments[count] = array;
    types[count++] = kArray;
}

void ScriptingArguments::AddInt64(int64_t value)
{
    // Takes up the full eight bytes of a slot; the narrower types fill the first four.
    std::memcpy(&values[count], &value, sizeof(value));
    arguments[count] = &values[count];
    types[count++] = kInt64;
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs() = default;

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(ScriptingMethodHandle* methodHandle, bool isInstance)
{
    method.method = methodHandle;
    method.isInstance = isInstance ? 1 : 0;
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(const ScriptingMethod& scriptingMethod) : method(scriptingMethod)
{
}

// Common end of both Invoke versions. outException must point to a variable, as it is written
// before the call. The method handle and target are used as they are, so callers that are unsure
// of them run Check first.
ScriptingObject* ScriptingInvocationNoArgs::InvokeWithArguments(void** arguments, ScriptingObject** outException)
{
    *outException = nullptr;
    ScriptingObject* result = Scripting::InvokeMethod(method.method, object, arguments, outException);
    if (*outException)
    {
        exception = *outException;
        if (logException)
            Scripting::LogException(exception, logObject, "");
        return nullptr;
    }
    // A call object can be used again; a success clears the exception left by an earlier call.
    exception = nullptr;
    return result;
}

ScriptingObject* ScriptingInvocationNoArgs::Invoke(ScriptingObject** outException)
{
    // Gives the runtime a real array of null entries instead of a null array pointer.
    void* none[ScriptingArguments::kMaxArguments] = {};
    return InvokeWithArguments(none, outException);
}

// Tests that handle and target fit together: an instance method needs an object and a static one
// must have none. Whether the object's class declares the method is not tested.
bool ScriptingInvocationNoArgs::Check()
{
    if (method.IsNull())
    {
        NORVO_ERROR("Failed to call function because it was null");
        return false;
    }
    if (method.isInstance && !object)
    {
        NORVO_ERROR_OBJECT(Format("Failed to call instance function %s because the no object was provided",
                                  Scripting::GetMethodName(method.method)),
                           logObject);
        return false;
    }
    if (!method.isInstance && object)
    {
        NORVO_ERROR_OBJECT(Format("Failed to call static function %s because an object was provided",
                                  Scripting::GetMethodName(method.method)),
                           logObject);
        return false;
    }
    return true;
}

// The exception is dropped for the caller's out parameter alone: it still lands in the exception
// member and is logged if logException is set. Invoke is virtual, so a ScriptingInvocation passes
// its arguments here too.
ScriptingObject* ScriptingInvocationNoArgs::InvokeDiscardingException()
{
    ScriptingObject* local = nullptr;
    return Invoke(&local);
}

bool ScriptingInvocationNoArgs::InvokeBool()
{
    ScriptingObject* local = nullptr;
    return InvokeBool(&local);
}

bool ScriptingInvocationNoArgs::InvokeBool(ScriptingObject** outException)
{
    ScriptingObject* result = Invoke(outException);
    // The exception is tested first because the result is null after one and there would be
    // nothing to unbox.
    return !*outException && Scripting::UnboxBoolean(result);
}

ScriptingObject* ScriptingInvocationNoArgs::InvokeChecked()
{
    if (!Check())
        return nullptr;
    ScriptingObject* local = nullptr;
    return Invoke(&local);
}

ScriptingInvocation::ScriptingInvocation() = default;

ScriptingInvocation::ScriptingInvocation(ScriptingMethodHandle* methodHandle, bool isInstance)
    : ScriptingInvocationNoArgs(methodHandle, isInstance)
{
}

ScriptingInvocation::ScriptingInvocation(const ScriptingMethod& scriptingMethod)
    : ScriptingInvocationNoArgs(scriptingMethod)
{
}

// Looks the method up by name with any parameter count, so among overloads the first one found is
// taken. A failed lookup leaves an empty method, which Check reports.
ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className,
                                         const char* methodName)
    : ScriptingInvocationNoArgs(Scripting::GetMethodByNames(assemblyName, nameSpace, className, methodName))
{
}

ScriptingInvocation::ScriptingInvocation(ScriptingClass* klass, const char* methodName)
    : ScriptingInvocationNoArgs(Scripting::FindMethod(klass, methodName, -1, 0))
{
}

ScriptingObject* ScriptingInvocation::Invoke(ScriptingObject** outException)
{
    return InvokeWithArguments(arguments.GetArgumentPointers(), outException);
}

bool ScriptingInvocation::Check()
{
    // Has to come first: the tests below query the method handle, which may still be null before
    // this.
    if (!ScriptingInvocationNoArgs::Check())
        return false;
    if (Scripting::GetMethodParameterCount(method.method) != arguments.count)
        return false;
    for (int i = 0; i < arguments.count; ++i)
    {
        // Class matching covers non-null object arguments. Null fits without a test, and the other
        // kinds are accepted whatever the parameter's type is.
        if (arguments.types[i] != ScriptingArguments::kObject || !arguments.arguments[i])
            continue;
        ScriptingClass* parameterClass =
            Scripting::GetClassFromType(Scripting::GetMethodParameterType(method.method, i));
        ScriptingClass* argumentClass =
            Scripting::GetObjectClass(static_cast<ScriptingObject*>(arguments.arguments[i]));
        if (!parameterClass || !Scripting::IsSubclassOf(argumentClass, parameterClass))
            return false;
    }
    return true;
}

// Drops surplus trailing arguments so that one caller can serve methods declaring fewer
// parameters. With three arguments added and one parameter declared, count becomes 1 and the count
// test in Check passes. Missing arguments are not made up, so a count of 0 stays 0. Call it after
// the last Add and before Check.
void ScriptingInvocation::AdjustArgumentCount()
{
    int parameters = Scripting::GetMethodParameterCount(method.method);
    if (arguments.count > parameters)
        arguments.count = parameters;
}

namespace Scripting
{
ScriptingObject* InvokeLogged(ScriptingMethodHandle* method, void** arguments, ScriptingObject** outException)
{
    *outException = nullptr;
    // The call objects above make no such test; it belongs to this path alone.
    if (!IsCurrentThreadAttached())
    {
        ReportThreadNotAttached();
        return nullptr;
    }
    ScriptingObject* result = InvokeMethod(method, nullptr, arguments, outException);
    if (*outException)
    {
        LogException(*outException, 0, "");
        return nullptr;
    }
    return result;
}

ScriptingObject* CallStaticMethod(ScriptingClass* klass, const char* methodName, void** arguments,
                                  ScriptingObject** outException)
{
    *outException = nullptr;
    MonoMethod* method = klass ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (!method)
    {
        NORVO_ERROR(Format("Couldn't call method %s in class %s because it wasn't found.", methodName,
                           klass ? mono_class_get_name(klass) : "(null)"));
        return nullptr;
    }
    return InvokeLogged(method, arguments, outException);
}

// For callers that don't need the exception. They get null for a failed lookup, an exception and a
// void method alike.
ScriptingObject* CallStaticMethod(ScriptingClass* klass, const char* methodName, void** arguments)
{
    ScriptingObject* local = nullptr;
    return CallStaticMethod(klass, methodName, arguments, &local);
}

ScriptingObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments,
                                        ScriptingObject** outException)
{
    *outException = nullptr;
    ScriptingMethodHandle* method = FindStaticMethodInEngineNamespaces(className, methodName);
    if (!method)
    {
        NORVO_ERROR(
            Format("Couldn't call method %s because the class %s or method couldn't be found.", methodName, className));
        return nullptr;
    }
    return InvokeLogged(method, arguments, outException);
}

ScriptingObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments)
{
    ScriptingObject* local = nullptr;
    return CallStaticMethodByName(className, methodName, arguments, &local);
}

void LogException(ScriptingObject* exception, int instanceID, const char* prefix)
{
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception, info);
    // The prefix is joined without a separator: "Load: " and "boom" give "Load: boom". A null
    // prefix counts as empty.
    std::string message = (prefix && *prefix) ? prefix + info.message : info.message;
    // A record is written even if the extraction gave up, with info as its constructor left it.
    EmitManagedExceptionRecord(message, info.processedStackTrace, info.rawStackTrace, info.file, info.line, instanceID);
}
} // namespace Scripting

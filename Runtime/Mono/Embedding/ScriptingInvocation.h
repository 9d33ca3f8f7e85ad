#pragma once
// The only way native code calls a managed method. A call object lives on its caller's stack for
// one call; it catches the managed exception that escapes the method, keeps it in `exception` and,
// unless `logException` is cleared, logs it once with `logObject` as context.
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// Up to ten arguments; callers add at most ten (not checked).
struct ScriptingArguments
{
    enum : int
    {
        kMaxArguments = 10
    };
    enum ArgumentType : int
    {
        kBoolean = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kStruct = 5,
        kArray = 6,
        kInt64 = 8,
    };

    ScriptingArguments();

    void AddBoolean(bool value);
    void AddInt(int value);
    void AddFloat(float value);
    void AddString(const char* utf8);
    void AddObject(ScriptingObject* object);
    void AddStruct(void* data);
    void AddArray(ScriptingArray* array);
    void AddInt64(int64_t value);

    void** GetArgumentPointers() { return arguments; }

    uint64_t values[kMaxArguments];
    void* arguments[kMaxArguments];
    int types[kMaxArguments];
    int count;
};

class ScriptingInvocationNoArgs
{
  public:
    ScriptingInvocationNoArgs();
    ScriptingInvocationNoArgs(ScriptingMethodHandle* method, bool isInstance);
    explicit ScriptingInvocationNoArgs(const ScriptingMethod& method);
    virtual ~ScriptingInvocationNoArgs() = default;

    // Returns the method's result; null for void methods, failures and after an exception.
    virtual ScriptingObject* Invoke(ScriptingObject** outException);
    virtual bool Check();

    ScriptingObject* InvokeDiscardingException();
    bool InvokeBool();
    bool InvokeBool(ScriptingObject** outException);
    ScriptingObject* InvokeChecked();

    ScriptingMethod method;
    ScriptingObject* object = nullptr;
    int logObject = 0;
    bool logException = true;
    ScriptingObject* exception = nullptr;

  protected:
    ScriptingObject* InvokeWithArguments(void** arguments, ScriptingObject** outException);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
  public:
    ScriptingInvocation();
    ScriptingInvocation(ScriptingMethodHandle* method, bool isInstance);
    explicit ScriptingInvocation(const ScriptingMethod& method);
    ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className, const char* methodName);
    ScriptingInvocation(ScriptingClass* klass, const char* methodName);

    ScriptingObject* Invoke(ScriptingObject** outException) override;
    bool Check() override;
    void AdjustArgumentCount();

    ScriptingArguments arguments;
};

namespace Scripting
{
ScriptingObject* CallStaticMethod(ScriptingClass* klass, const char* methodName, void** arguments,
                                  ScriptingObject** outException);
ScriptingObject* CallStaticMethod(ScriptingClass* klass, const char* methodName, void** arguments);
ScriptingObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments,
                                        ScriptingObject** outException);
ScriptingObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments);
// Static call from any thread: refused with a report when the thread is not attached; an
// exception is logged without context and the result is then null.
ScriptingObject* InvokeLogged(ScriptingMethodHandle* method, void** arguments, ScriptingObject** outException);
// The one conversion of a managed exception into a log record (type exception).
void LogException(ScriptingObject* exception, int instanceID, const char* prefix);
} // namespace Scripting

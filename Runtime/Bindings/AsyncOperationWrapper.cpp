#include "Runtime/Bindings/AsyncOperationWrapper.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Async/AsyncOperation.h"

namespace
{
char* FieldAddress(ScriptingObject* managed, const char* name)
{
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(managed), name);
    return field ? reinterpret_cast<char*>(managed) + Scripting::GetFieldOffset(field) : nullptr;
}
} // namespace

ScriptingObject* NewManagedAsyncOperation(ScriptingClass* klass, AsyncOperation* operation)
{
    ScriptingObject* managed = klass && operation ? Scripting::NewObject(klass) : nullptr;
    if (!managed || !FieldAddress(managed, "m_Ptr"))
    {
        if (operation)
            operation->Release();
        return nullptr;
    }
    SetManagedAsyncOperationPtr(managed, operation);
    return managed;
}

AsyncOperation* ManagedAsyncOperationPtr(ScriptingObject* managed)
{
    char* address = managed ? FieldAddress(managed, "m_Ptr") : nullptr;
    return address ? *reinterpret_cast<AsyncOperation**>(address) : nullptr;
}

void SetManagedAsyncOperationPtr(ScriptingObject* managed, AsyncOperation* operation)
{
    if (char* address = FieldAddress(managed, "m_Ptr"))
        *reinterpret_cast<AsyncOperation**>(address) = operation;
}

void SetManagedRequestField(ScriptingObject* managed, const char* name, ScriptingObject* value)
{
    // The runtime's collector is Boehm's, which needs no write barrier for a plain store.
    if (char* address = FieldAddress(managed, name))
        *reinterpret_cast<ScriptingObject**>(address) = value;
}

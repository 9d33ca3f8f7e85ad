#include "Runtime/Bindings/AsyncOperationWrapper.h"

#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Async/AsyncOperation.h"

ScriptingObject* NewManagedAsyncOperation(ScriptingClass* klass, AsyncOperation* operation)
{
    ScriptingObject* managed = klass && operation ? Scripting::NewObject(klass) : nullptr;
    if (!managed || !ManagedFieldAddress(managed, "m_Ptr"))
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
    return static_cast<AsyncOperation*>(GetManagedPtrField(managed));
}

void SetManagedAsyncOperationPtr(ScriptingObject* managed, AsyncOperation* operation)
{
    SetManagedPtrField(managed, operation);
}

void SetManagedRequestField(ScriptingObject* managed, const char* name, ScriptingObject* value)
{
    // The runtime's collector is Boehm's, which needs no write barrier for a plain store.
    if (char* address = ManagedFieldAddress(managed, name))
        *reinterpret_cast<ScriptingObject**>(address) = value;
}

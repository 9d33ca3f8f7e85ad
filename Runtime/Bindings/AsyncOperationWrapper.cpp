/*
 * Ties native asynchronous operations to the managed objects that own a reference to them.
 * Creation stores the pointer in the object's m_Ptr field and records it in a multiset shared
 * under a lock. The finaliser's side takes one record out and learns from the result whether the
 * reference is still its own to release. At the runtime's end the remaining records are released
 * together, so whichever side removes a record decides who releases.
 */
#include "Runtime/Bindings/AsyncOperationWrapper.h"

#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Async/AsyncOperation.h"

#include <mutex>
#include <unordered_set>

namespace
{
// The operations whose reference a managed wrapper owns, once per wrapper. Never destroyed: a
// finaliser may run while static destructors do.
struct HeldOperations
{
    std::mutex lock;
    std::unordered_multiset<AsyncOperation*> operations;
};
HeldOperations& Held()
{
    static auto* held = new HeldOperations();
    return *held;
}
} // namespace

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
    std::lock_guard<std::mutex> guard(Held().lock);
    Held().operations.insert(operation);
    return managed;
}

bool ForgetManagedAsyncOperation(AsyncOperation* operation)
{
    std::lock_guard<std::mutex> guard(Held().lock);
    auto found = Held().operations.find(operation);
    if (found == Held().operations.end())
        return false;
    // Erased by iterator, because erasing by value would also drop the records of other wrappers
    // on the same operation.
    Held().operations.erase(found);
    return true;
}

void ReleaseAsyncOperationsOfEndedRuntime()
{
    std::unordered_multiset<AsyncOperation*> operations;
    {
        std::lock_guard<std::mutex> guard(Held().lock);
        // Swapped out under the lock and released after it, so no Release in this loop runs with
        // the lock held.
        operations.swap(Held().operations);
    }
    for (AsyncOperation* operation : operations)
        operation->Release();
    ReleaseDeferredAsyncOperations();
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

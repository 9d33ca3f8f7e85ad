#pragma once
// One running coroutine of a script component. Owned by its references: each pending wait holds one and
// the step in progress one more; the last release frees it. Main thread only.
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingThunks.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class AsyncOperation;
class MonoBehaviour;
class Object;

struct Coroutine
{
    Coroutine* prev = nullptr; // links in the owner's list; both null when not in it
    Coroutine* next = nullptr;
    ScriptingObject* enumerator = nullptr;
    uint32_t handle = 0; // keeps the enumerator alive
    ScriptingMethodHandle* method = nullptr;
    ScriptingMethod moveNext;
    ScriptingBoolThunk moveNextThunk = nullptr; // null: each step goes through an invocation
    bool valueTypeEnumerator = false;           // a boxed struct: its methods take the unboxed value
    ScriptingMethod current;
    MonoBehaviour* behaviour = nullptr; // null once stopped
    int refCount = 0;
    bool isReferencedByManaged = false;
    bool doneRunning = false;
    Coroutine* waitingCoroutine = nullptr;
    Coroutine* waitingFor = nullptr;
    AsyncOperation* asyncOperation = nullptr; // retained while waited on

    MonoBehaviour* list = nullptr; // the behaviour whose list holds it

    void LinkInto(MonoBehaviour& owner);
    void Unlink();
    // Stops waiting for the asynchronous operation: its completion callback is cleared (without running
    // the clean-up) and the operation released. Nothing when none is awaited.
    void DropAsyncOperation();
    // What the enumerator's methods are invoked on: the object, or the value inside a boxed struct (the
    // runtime hands an invoked value-type method its value, so a box there would be read as the value).
    ScriptingObject* InvocationTarget() const;

    static void Run(Coroutine* coroutine);
    static void Release(Coroutine* coroutine);
    static void ReleaseCallback(void* coroutine) { Release(static_cast<Coroutine*>(coroutine)); }
    static void CleanupCoroutineGC(Coroutine* coroutine);

    // Records allocated and not yet freed.
    static int GetLiveCount();
    // Finalised managed Coroutine objects hand their record to the main thread; this frees the ones
    // handed over so far. Runs on its own at the next coroutine start or step. Main thread.
    static void ProcessFinalizedCoroutines();
    // The scripting runtime has ended: no managed object will be finalised any more, so the records
    // that only waited for one are freed, and the rest are freed by their behaviours alone. Main thread.
    static void FreeRecordsOfEndedRuntime();
    // Registers "NorvoEngine.Coroutine::ReleaseCoroutine", the finaliser binding of the managed object.
    static void RegisterFinalizerBinding();

    // The managed Coroutine object of a record: its first field "m_Ptr" holds the record's address.
    // A new record, counted as live until freed.
    static Coroutine* Create();
    static ScriptingObject* CreateManagedWrapper(Coroutine* coroutine);
    static Coroutine* FromManaged(ScriptingObject* wrapper);
};

// The callback of every wait.
void ContinueCoroutine(Object* object, void* coroutine);

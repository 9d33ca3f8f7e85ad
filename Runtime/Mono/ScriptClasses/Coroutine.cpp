/*
 * Steps script coroutines and keeps their native records alive while something still needs them.
 * Run moves the enumerator on once; ProcessCurrent then turns the yielded value into a wait, and
 * each wait takes a reference and later calls ContinueCoroutine, which leads back to Run. Release
 * ends a record at zero references, but its memory stays while a managed Coroutine object still
 * points to it. That object's finaliser may run on another thread, so it queues the record under a
 * lock and the main thread frees it at a later start or step.
 */
#include "Runtime/Mono/ScriptClasses/Coroutine.h"

#include <atomic>
#include <unordered_set>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Player/Async/AsyncOperation.h"
#include "Runtime/Player/WWW/WWW.h"

namespace
{
// Moves together with LiveRecords in NewRecord and FreeRecord. Relaxed order is enough because no
// other data is published through the count.
std::atomic<int> s_LiveCoroutines{0};

// Records whose managed object was finalised, waiting for the main thread: the collector's finaliser
// thread must not touch records the main thread is stepping.
Mutex& FinalizedLock()
{
    static Mutex mutex;
    return mutex;
}
std::vector<Coroutine*>& FinalizedRecords()
{
    static std::vector<Coroutine*> records;
    return records;
}

// Every record not yet freed. A finished coroutine whose managed object is still alive waits here for
// that object's finaliser, or for the scripting runtime to end (FreeRecordsOfEndedRuntime).
std::unordered_set<Coroutine*>& LiveRecords()
{
    // Never destroyed: records may be freed by clean-up that runs after static destructors.
    static auto* records = new std::unordered_set<Coroutine*>();
    return *records;
}
// Once true, ReleaseCoroutineBinding leaves the managed object's pointer alone, since the record
// behind it may already be freed.
bool s_RuntimeEnded = false;

Coroutine* NewRecord()
{
    s_LiveCoroutines.fetch_add(1, std::memory_order_relaxed);
    Coroutine* coroutine = new Coroutine();
    LiveRecords().insert(coroutine);
    return coroutine;
}

// The one place that deletes a record. A delete elsewhere would leave a dangling address in
// LiveRecords, which FreeRecordsOfEndedRuntime reads through.
void FreeRecord(Coroutine* coroutine)
{
    LiveRecords().erase(coroutine);
    delete coroutine;
    s_LiveCoroutines.fetch_sub(1, std::memory_order_relaxed);
}

ScriptingField* RecordField(ScriptingClass* klass)
{
    return klass ? mono_class_get_field_from_name(klass, "m_Ptr") : nullptr;
}

// The native operation behind a managed AsyncOperation: its pointer field "m_Ptr".
AsyncOperation* NativeOperation(ScriptingObject* managed)
{
    ScriptingField* field = RecordField(Scripting::GetObjectClass(managed));
    return field ? *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managed) +
                                                       Scripting::GetFieldOffset(field))
                 : nullptr;
}

// The native request behind a managed WWW: its pointer field "m_Ptr" (null once disposed).
WWW* NativeRequest(ScriptingObject* managed)
{
    ScriptingField* field = RecordField(Scripting::GetObjectClass(managed));
    return field ? *reinterpret_cast<WWW**>(reinterpret_cast<char*>(managed) + Scripting::GetFieldOffset(field))
                 : nullptr;
}

// The address of the pointer field inside the managed object, so callers can both read and clear
// it: with a field offset of 16 it is wrapper + 16. Null for a null wrapper or a class without the
// field.
Coroutine** RecordSlot(ScriptingObject* wrapper)
{
    ScriptingField* field = wrapper ? RecordField(Scripting::GetObjectClass(wrapper)) : nullptr;
    return field ? reinterpret_cast<Coroutine**>(reinterpret_cast<char*>(wrapper) + Scripting::GetFieldOffset(field))
                 : nullptr;
}

// The finaliser of the managed Coroutine object (any thread).
void ReleaseCoroutineBinding(ScriptingObject* self)
{
    // After the runtime ended its records are gone; a late finaliser has nothing to hand over.
    if (s_RuntimeEnded)
        return;
    Coroutine** slot = RecordSlot(self);
    Coroutine* coroutine = slot ? *slot : nullptr;
    if (!coroutine)
        return;
    *slot = nullptr;
    // On the main thread no step can be running in parallel, so the record is cleaned up at once;
    // from another thread it is only queued.
    if (IsMainThread())
    {
        Coroutine::CleanupCoroutineGC(coroutine);
        return;
    }
    Mutex::AutoLock lock(FinalizedLock());
    FinalizedRecords().push_back(coroutine);
}

void ScheduleContinue(Coroutine* coroutine, float delay, int mode)
{
    // The reference of this wait. ReleaseCallback, passed as the call's clean-up, gives it back,
    // so the two must stay paired.
    coroutine->refCount += 1;
    CallDelayed(&ContinueCoroutine, coroutine->behaviour->GetInstanceID(), delay, coroutine, 0.0f,
                &Coroutine::ReleaseCallback, mode);
}

// A done operation, or one another coroutine already waits for, continues in the next frame.
void WaitForAsyncOperation(Coroutine* coroutine, AsyncOperation& operation)
{
    if (operation.IsDone())
    {
        ScheduleContinue(coroutine, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
        return;
    }
    // An operation has room for one callback; setting a second would cut off the coroutine that is
    // already waiting.
    if (operation.HasObjectCallback())
    {
        NORVO_ERROR("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                    "operation can only be yielded once.");
        ScheduleContinue(coroutine, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
        return;
    }
    // Two separate holds: the wait's reference keeps the record, and Retain keeps the operation
    // until DropAsyncOperation.
    coroutine->refCount += 1;
    operation.SetObjectCallback(&ContinueCoroutine, coroutine->behaviour, coroutine, &Coroutine::ReleaseCallback);
    coroutine->asyncOperation = &operation;
    operation.Retain();
}

// Needs a behaviour that is not null. A path that sets up no wait takes no reference, so the
// coroutine ends when the references still held are given back.
void ProcessCurrent(Coroutine* coroutine)
{
    MonoBehaviour* behaviour = coroutine->behaviour;
    ScriptingInvocationNoArgs current(coroutine->current);
    current.object = coroutine->InvocationTarget();
    current.logObject = behaviour->GetInstanceID();
    ScriptingObject* exception = nullptr;
    ScriptingObject* value = current.Invoke(&exception);
    if (exception)
        return;
    if (!value)
    {
        ScheduleContinue(coroutine, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
        return;
    }
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    ScriptingClass* klass = Scripting::GetObjectClass(value);
    // Accepts the class itself or one derived from it, and answers false for a well-known class
    // that was not found.
    auto is = [klass](ScriptingClass* candidate)
    { return candidate && (klass == candidate || Scripting::IsSubclassOf(klass, candidate)); };
    if (is(known.WaitForSeconds))
    {
        float seconds =
            *reinterpret_cast<float*>(reinterpret_cast<char*>(value) + Scripting::GetWrapperInstanceIDOffset());
        ScheduleContinue(coroutine, seconds, kRunDynamicFrameRate | kWaitForNextFrame);
    }
    else if (is(known.WaitForFixedUpdate))
        ScheduleContinue(coroutine, 0.0f, kRunFixedFrameRate);
    else if (is(known.WaitForEndOfFrame))
        ScheduleContinue(coroutine, -1.0f, kEndOfFrame);
    else if (is(known.Coroutine))
    {
        Coroutine* awaited = Coroutine::FromManaged(value);
        // If the awaited coroutine is already over, this one takes its next step right here,
        // without a frame in between. If it already has a waiter, the message is logged and no
        // wait is set up.
        if (!awaited || awaited->doneRunning)
            ContinueCoroutine(behaviour, coroutine);
        else if (awaited->waitingCoroutine)
            ReportLogMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                             "can wait for another coroutine!",
                             0, "", __LINE__, 4, behaviour->GetInstanceID());
        else
        {
            // The reference belongs to the pair of links below. Whoever clears the links, be it
            // Run, Release or StopCoroutineRecord, must also give it back.
            coroutine->refCount += 1;
            awaited->waitingCoroutine = coroutine;
            coroutine->waitingFor = awaited;
        }
    }
    else if (is(known.WWW))
    {
        // A disposed request is never done: the coroutine is not continued.
        if (WWW* request = NativeRequest(value))
        {
            coroutine->refCount += 1;
            WWW::CallWhenDone(request, &ContinueCoroutine, behaviour, coroutine, &Coroutine::ReleaseCallback);
        }
    }
    else if (AsyncOperation* operation = is(known.AsyncOperation) ? NativeOperation(value) : nullptr)
        WaitForAsyncOperation(coroutine, *operation);
    else
        ScheduleContinue(coroutine, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
}
} // namespace

// Appends at the tail, so a walk from the head meets the oldest coroutine first.
void Coroutine::LinkInto(MonoBehaviour& owner)
{
    list = &owner;
    next = nullptr;
    prev = owner.m_CoroutineHead;
    while (prev && prev->next)
        prev = prev->next;
    if (prev)
        prev->next = this;
    else
        owner.m_CoroutineHead = this;
}

void Coroutine::DropAsyncOperation()
{
    AsyncOperation* operation = asyncOperation;
    if (!operation)
        return;
    // Cleared first, so a nested call finds nothing to drop. The record's own reference for the
    // wait is not given back here; StopCoroutineRecord does that itself.
    asyncOperation = nullptr;
    operation->SetObjectCallback(nullptr, nullptr, nullptr, nullptr);
    operation->Release();
}

void Coroutine::Unlink()
{
    // A record outside any list is left alone, so calling this twice is harmless. Taking B out of
    // A, B, C sets A's next to C and C's prev to A.
    if (!list)
        return;
    if (prev)
        prev->next = next;
    else
        list->m_CoroutineHead = next;
    if (next)
        next->prev = prev;
    prev = next = nullptr;
    list = nullptr;
}

ScriptingObject* Coroutine::InvocationTarget() const
{
    // The enumerator is pinned by its handle, so the value inside it stays put.
    return valueTypeEnumerator ? static_cast<ScriptingObject*>(mono_object_unbox(enumerator)) : enumerator;
}

void Coroutine::Run(Coroutine* coroutine)
{
    ProcessFinalizedCoroutines();
    // A step runs when the wait is over, so an awaited operation is done with.
    coroutine->DropAsyncOperation();
    // Keeps the record alive while managed code runs, since the step may stop its own coroutine
    // and so drop the other references.
    coroutine->refCount += 1;
    const int logObject = coroutine->behaviour ? coroutine->behaviour->GetInstanceID() : 0;
    ScriptingObject* exception = nullptr;
    bool moved = false;
    if (coroutine->moveNextThunk)
    {
        moved = coroutine->moveNextThunk(coroutine->enumerator, &exception) != 0;
        if (exception)
        {
            Scripting::LogThunkException(exception, logObject);
            moved = false;
        }
    }
    else
    {
        ScriptingInvocationNoArgs moveNext(coroutine->moveNext);
        moveNext.object = coroutine->InvocationTarget();
        moveNext.logObject = logObject;
        moved = moveNext.InvokeBool(&exception) && !exception;
    }
    // Read before Release, which may free the record. A count of 1 means the step held the last
    // reference, so nothing of the record may be touched afterwards.
    int count = coroutine->refCount;
    Release(coroutine);
    if (count == 1 || exception)
        return;
    // A step that stopped its own coroutine has cleared behaviour; the yielded value is then
    // ignored.
    if (moved)
    {
        if (coroutine->behaviour)
            ProcessCurrent(coroutine);
        return;
    }
    // The enumerator is finished, so the waiter takes its next step in the same call. Both links
    // are cleared first, or the later Release of this record would release the waiter a second
    // time.
    if (Coroutine* waiter = coroutine->waitingCoroutine)
    {
        coroutine->waitingCoroutine = nullptr;
        waiter->waitingFor = nullptr;
        if (waiter->behaviour)
            Run(waiter);
        Release(waiter);
    }
}

void Coroutine::Release(Coroutine* coroutine)
{
    if (--coroutine->refCount > 0)
        return;
    coroutine->doneRunning = true;
    // A waiter still linked here means the coroutine was stopped or threw, because Run takes the
    // waiter away on a normal finish. It loses the wait's reference and is not continued.
    if (Coroutine* waiter = coroutine->waitingCoroutine)
    {
        coroutine->waitingCoroutine = nullptr;
        waiter->waitingFor = nullptr;
        Release(waiter);
    }
    if (coroutine->waitingFor)
    {
        coroutine->waitingFor->waitingCoroutine = nullptr;
        coroutine->waitingFor = nullptr;
    }
    coroutine->Unlink();
    coroutine->DropAsyncOperation();
    if (coroutine->handle)
        Scripting::FreeGCHandle(coroutine->handle);
    coroutine->handle = 0;
    // While a managed object points here the finished record is kept, so that FromManaged can
    // still read doneRunning from it; CleanupCoroutineGC frees it later.
    if (!coroutine->isReferencedByManaged)
        FreeRecord(coroutine);
}

void Coroutine::CleanupCoroutineGC(Coroutine* coroutine)
{
    if (!coroutine->isReferencedByManaged)
        return;
    // Still running: only the flag is dropped, and Release frees the record when the count reaches
    // zero.
    if (coroutine->refCount > 0)
    {
        coroutine->isReferencedByManaged = false;
        return;
    }
    if (coroutine->list)
    {
        NORVO_ERROR("coroutine->IsInList()");
        coroutine->Unlink();
    }
    FreeRecord(coroutine);
}

int Coroutine::GetLiveCount()
{
    return s_LiveCoroutines.load(std::memory_order_relaxed);
}

void Coroutine::ProcessFinalizedCoroutines()
{
    std::vector<Coroutine*> records;
    {
        Mutex::AutoLock lock(FinalizedLock());
        if (FinalizedRecords().empty())
            return;
        // Swapped out under the lock and cleaned up outside it, so a finaliser thread is held up
        // only briefly.
        records.swap(FinalizedRecords());
    }
    for (Coroutine* coroutine : records)
        CleanupCoroutineGC(coroutine);
}

void Coroutine::FreeRecordsOfEndedRuntime()
{
    // Drained first, or the queue would keep addresses of records that are freed below.
    ProcessFinalizedCoroutines();
    s_RuntimeEnded = true;
    // A copy, because FreeRecord erases from the set and would invalidate an iterator over it.
    std::vector<Coroutine*> records(LiveRecords().begin(), LiveRecords().end());
    for (Coroutine* coroutine : records)
    {
        // A finished one waits only for its managed object, which will never be finalised now. One
        // still running belongs to its behaviour, whose clean-up frees it.
        if (coroutine->doneRunning && coroutine->refCount == 0 && !coroutine->list)
            FreeRecord(coroutine);
        else
            coroutine->isReferencedByManaged = false;
    }
}

void Coroutine::RegisterFinalizerBinding()
{
    Scripting::RegisterInternalCall("NorvoEngine.Coroutine::ReleaseCoroutine",
                                    reinterpret_cast<const void*>(&ReleaseCoroutineBinding));
}

Coroutine* Coroutine::Create()
{
    return NewRecord();
}

ScriptingObject* Coroutine::CreateManagedWrapper(Coroutine* coroutine)
{
    // Null is what CreateCoroutine answers for a coroutine that ended in its first step, and the
    // script then gets null as well.
    if (!coroutine)
        return nullptr;
    ScriptingClass* klass = GetMonoManager().GetWellKnown().Coroutine;
    ScriptingObject* wrapper = klass ? Scripting::NewObject(klass) : nullptr;
    Coroutine** slot = RecordSlot(wrapper);
    if (!slot)
        return nullptr;
    // Set only once the slot is known to exist; otherwise the record would wait for a finaliser
    // that never comes.
    coroutine->isReferencedByManaged = true;
    *slot = coroutine;
    return wrapper;
}

Coroutine* Coroutine::FromManaged(ScriptingObject* wrapper)
{
    Coroutine** slot = RecordSlot(wrapper);
    return slot ? *slot : nullptr;
}

void ContinueCoroutine(Object* object, void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    // A stopped coroutine has a null behaviour and fails this test. The wait's reference is not
    // touched here, as the clean-up callback returns it.
    if (object != coroutine->behaviour)
    {
        NORVO_ERROR("Coroutine continue failure");
        return;
    }
    Coroutine::Run(coroutine);
}

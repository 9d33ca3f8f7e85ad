/*
 * Drives script coroutines by reference count. Run calls the enumerator's move-next; while it
 * yields, ProcessCurrent turns the yielded value into a delayed call or links the coroutine to
 * another one it waits for, and ContinueCoroutine leads back into Run. A pending call or wait
 * holds a reference, and Release tears the coroutine down at zero. The managed side is tracked
 * apart from the count, in isReferencedByManaged, so the memory is freed only when the count is
 * zero and that flag no longer stands in the way.
 */
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingUtility.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"

namespace
{
void ScheduleContinue(Coroutine* coroutine, float delay, int mode)
{
    // The pending call owns this reference, so the coroutine outlives the wait.
    coroutine->refCount += 1;
    CallDelayed(&ContinueCoroutine, coroutine->behaviour->GetInstanceID(), delay, coroutine, 0.0f,
                &Coroutine::ReleaseCallback, mode);
}

void ProcessCurrent(Coroutine* coroutine)
{
    MonoBehaviour* behaviour = coroutine->behaviour;
    ScriptingInvocationNoArgs current(coroutine->current);
    current.object = coroutine->enumerator;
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
    // A class missing from the well-known set is null and matches nothing, so its value falls to
    // the last branch and waits one frame.
    auto is = [klass](ScriptingClass* candidate)
    { return candidate && (klass == candidate || Scripting::IsSubclassOf(klass, candidate)); };
    if (is(known.WaitForSeconds))
    {
        // The number is read straight from the object's memory, so the managed class must keep its
        // float at this offset.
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
        Coroutine* awaited =
            *reinterpret_cast<Coroutine**>(reinterpret_cast<char*>(value) + Scripting::GetWrapperInstanceIDOffset());
        if (!awaited || awaited->doneRunning)
            ContinueCoroutine(behaviour, coroutine);
        else if (awaited->waitingCoroutine)
            ReportLogMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                             "can wait for another coroutine!",
                             0, "", __LINE__, 4, behaviour->GetInstanceID());
        else
        {
            // This reference belongs to awaited->waitingCoroutine; Run or Release of the awaited
            // coroutine gives it back.
            coroutine->refCount += 1;
            awaited->waitingCoroutine = coroutine;
            coroutine->waitingFor = awaited;
        }
    }
    else
        ScheduleContinue(coroutine, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
}
} // namespace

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

void Coroutine::Unlink()
{
    // A coroutine in no list is left alone, so a repeated call does nothing.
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

void Coroutine::Run(Coroutine* coroutine)
{
    // Script code may drop the other references during the call; this one keeps the coroutine in
    // memory until the result is in.
    coroutine->refCount += 1;
    ScriptingInvocationNoArgs moveNext(coroutine->moveNext);
    moveNext.object = coroutine->enumerator;
    moveNext.logObject = coroutine->behaviour ? coroutine->behaviour->GetInstanceID() : 0;
    ScriptingObject* exception = nullptr;
    bool moved = moveNext.InvokeBool(&exception) && !exception;
    // Read before Release: 1 means that only this call's reference was left, so Release may have
    // deleted the coroutine and no field may be touched afterwards.
    int count = coroutine->refCount;
    Release(coroutine);
    if (count == 1 || exception)
        return;
    if (moved)
    {
        if (coroutine->behaviour)
            ProcessCurrent(coroutine);
        return;
    }
    if (Coroutine* waiter = coroutine->waitingCoroutine)
    {
        // Both links are cut before the waiter runs, since it may begin a new wait in there.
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
    if (coroutine->handle)
        Scripting::FreeGCHandle(coroutine->handle);
    coroutine->handle = 0;
    // While the managed side still refers to it, the object stays, marked as done, until
    // CleanupCoroutineGC deletes it.
    if (!coroutine->isReferencedByManaged)
        delete coroutine;
}

void Coroutine::CleanupCoroutineGC(Coroutine* coroutine)
{
    if (!coroutine->isReferencedByManaged)
        return;
    if (coroutine->refCount > 0)
    {
        // Still in use natively: with the flag cleared, the last Release does the deleting.
        coroutine->isReferencedByManaged = false;
        return;
    }
    if (coroutine->list)
    {
        NORVO_ERROR("coroutine->IsInList()");
        coroutine->Unlink();
    }
    delete coroutine;
}

void ContinueCoroutine(Object* object, void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (object != coroutine->behaviour)
    {
        NORVO_ERROR("Coroutine continue failure");
        return;
    }
    Coroutine::Run(coroutine);
}

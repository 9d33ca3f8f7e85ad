/*
 * Supplies the collector of unused assets with functions that find which engine objects managed
 * code still refers to. A walk is begun, fed with roots from statics and script components, and
 * ended; the instance ids it finds flow in batches through ReportWrappers to the callback given at
 * the start. The walk's state lives in one heap object that the collector passes back to each
 * step. The remaining functions read a component's script id, notify a script object before
 * unloading and run a managed collection.
 */
#include "Runtime/Mono/ScriptClasses/UnusedAssetScripting.h"

#include "Runtime/Mono/Embedding/LivenessWalk.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/ScriptingManager.h"
#include "Runtime/Player/Services/ScriptingServices.h"

// One collector's walk: the runtime's walk and where the instance ids of what it finds go.
struct ManagedHeapWalk
{
    LivenessWalk* walk = nullptr;
    void (*report)(const int* instanceIDs, int count, void* user) = nullptr;
    void* user = nullptr;
};

namespace
{
// The cast is valid because the id must match exactly; null and objects of other classes give
// null, which the callers treat as nothing to do.
MonoBehaviour* AsScriptComponent(Object* object)
{
    return object && object->GetClassID() == MonoBehaviour::kClassID ? static_cast<MonoBehaviour*>(object) : nullptr;
}

// Runs while the world stands still: reads the wrappers' ids, allocates nothing managed.
void ReportWrappers(ScriptingObject** wrappers, int count, void* user)
{
    ManagedHeapWalk& heapWalk = *static_cast<ManagedHeapWalk*>(user);
    int ids[LivenessWalk::kBatchSize];
    int found = 0;
    // The id buffer is on the stack because nothing managed may be allocated here, and the second
    // condition keeps writes within it. Wrappers with id 0 have no engine object to report and are
    // left out, so `found` may be less than `count`.
    for (int i = 0; i < count && found < LivenessWalk::kBatchSize; ++i)
        if (const int id = Scripting::GetManagedInstanceID(wrappers[i]))
            ids[found++] = id;
    if (found)
        heapWalk.report(ids, found, heapWalk.user);
}

// Returns null when no walk is possible; the walking and ending functions accept that null, so the
// caller can go through the same steps.
ManagedHeapWalk* BeginWalk(int capacity, void (*report)(const int*, int, void*), void* user)
{
    if (!GetMonoManagerPtr() || !report)
        return nullptr;
    // Entry 0 is the base class that the walk looks for. It is null until the class table has been
    // built.
    ScriptingClass* objectClass = GetScriptingManager().GetCommonClass(0);
    if (!objectClass)
        return nullptr;
    ManagedHeapWalk* heapWalk = new ManagedHeapWalk;
    heapWalk->report = report;
    heapWalk->user = user;
    // The walk hands heapWalk back to ReportWrappers, so its callback fields are set before this
    // call.
    heapWalk->walk = LivenessWalk::Begin(objectClass, capacity, &ReportWrappers, heapWalk);
    return heapWalk;
}

void WalkStatics(ManagedHeapWalk* heapWalk)
{
    if (heapWalk && GetMonoManagerPtr())
        LivenessWalk::WalkStatics(heapWalk->walk, GetMonoManager().GetLoadedImages());
}

void WalkFromBehaviour(ManagedHeapWalk* heapWalk, Object* object)
{
    MonoBehaviour* behaviour = AsScriptComponent(object);
    if (!heapWalk || !behaviour)
        return;
    if (ScriptingObject* instance = behaviour->GetInstance())
        LivenessWalk::WalkFromRoot(instance, heapWalk->walk);
    // A running coroutine's enumerator may hold references that the component's instance does not,
    // so each one is a root of its own.
    for (Coroutine* coroutine = behaviour->m_CoroutineHead; coroutine; coroutine = coroutine->next)
        if (coroutine->enumerator)
            LivenessWalk::WalkFromRoot(coroutine->enumerator, heapWalk->walk);
}

void EndWalk(ManagedHeapWalk* heapWalk)
{
    if (!heapWalk)
        return;
    // The runtime's walk still has heapWalk as its callback data, so it ends before the memory is
    // freed.
    LivenessWalk::End(heapWalk->walk);
    delete heapWalk;
}

// 0 stands for an object that is not a script component.
int ScriptIDOf(Object* object)
{
    MonoBehaviour* behaviour = AsScriptComponent(object);
    return behaviour ? behaviour->GetScript().GetInstanceID() : 0;
}

void WillUnload(Object* object)
{
    // The result, whether the instance survived, is ignored: this call only notifies.
    if (MonoBehaviour* behaviour = AsScriptComponent(object))
        behaviour->WillUnloadScriptableObject();
}
} // namespace

namespace
{
// System.GC's Collect, then WaitForPendingFinalizers: the finalisers of what the collection freed run
// (on the runtime's finaliser thread) before the level's loading goes on. Called through the runtime's
// invoke, which puts the calling thread in the state the collector needs whatever native code it comes
// from.
void CollectManagedHeap()
{
    if (!GetMonoManagerPtr())
        return;
    ScriptingClass* gc = Scripting::GetClassByName(Scripting::GetCorlibImage(), "System", "GC");
    if (!gc)
        return;
    for (const char* step : {"Collect", "WaitForPendingFinalizers"})
    {
        // Each step is looked up and invoked independently: a missing method is skipped, and an
        // exception thrown by the first does not prevent the second.
        const ScriptingMethod method = Scripting::FindMethod(gc, step, 0, 0);
        if (!method.IsNull())
            ScriptingInvocationNoArgs(method).InvokeDiscardingException();
    }
}
} // namespace

// Stores function pointers only. BeginWalk, WalkStatics and CollectManagedHeap test for the script
// manager when called, so it need not exist yet at installation.
void InstallUnusedAssetScripting()
{
    ScriptingServices& scripting = GetScriptingServices();
    scripting.beginManagedHeapWalk = &BeginWalk;
    scripting.walkManagedStatics = &WalkStatics;
    scripting.walkManagedFromBehaviour = &WalkFromBehaviour;
    scripting.endManagedHeapWalk = &EndWalk;
    scripting.getBehaviourScriptID = &ScriptIDOf;
    scripting.willUnloadScriptObject = &WillUnload;
    scripting.collectManagedHeap = &CollectManagedHeap;
}

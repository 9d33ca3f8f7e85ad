// The native side of NorvoEngine.MonoBehaviour: delayed calls by method name, coroutines and the GUI
// layout switch, all on the behaviour behind the script instance.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"

namespace
{
// The smallest repeat rate accepted besides 0, as the single-precision constant written 1e-05.
const float kMinimumRepeatRate = 0.00001f;

// Coroutines run on script components only; the instance of another class's wrapper does not qualify.
MonoBehaviour* CoroutineOwner(ScriptingObject* self, const char* refusal)
{
    // Resolved as a plain Object at first, so that an object of the wrong class can be answered
    // with the caller's own message.
    Object* object = ScriptingObjectToObjectOrThrow<Object>(self);
    if (!object)
        return nullptr;
    // Accepts classes derived from MonoBehaviour as well. Only after this test is the static_cast
    // below valid, as it checks nothing itself.
    if (!Object::IsDerivedFromClassID(object->GetCachedClassID(), MonoBehaviour::kClassID))
    {
        // The text goes in as an argument to "%s", so a percent sign in it would not be taken for
        // a placeholder.
        Scripting::RaiseArgumentException("%s", refusal);
        return nullptr;
    }
    return static_cast<MonoBehaviour*>(object);
}

// Used for both ways a start can fail: an object of another class, and a behaviour without a game
// object.
const char kStartRefusal[] = "Coroutines can only be started from a MonoBehaviour";
const char kStopRefusal[] = "Coroutines can only be stopped on a MonoBehaviour";

// A coroutine runs on its behaviour's game object; one without (a behaviour made as a data object)
// could never be resumed.
MonoBehaviour* CoroutineStarter(ScriptingObject* self)
{
    MonoBehaviour* behaviour = CoroutineOwner(self, kStartRefusal);
    // The null test also avoids a second exception, since CoroutineOwner has raised its own by
    // then. Stopping has no such demand for a game object and goes to CoroutineOwner directly.
    if (behaviour && !behaviour->GetGameObject())
    {
        Scripting::RaiseArgumentException("%s", kStartRefusal);
        return nullptr;
    }
    return behaviour;
}

// Has nothing to do, but needs an entry in the table because the managed constructor is declared
// as a native call.
void MonoBehaviour_ctor(ScriptingObject*) {}

void MonoBehaviour_Internal_CancelInvokeAll(ScriptingObject* self)
{
    if (MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self))
        behaviour->CancelInvokeAll();
}

// Booleans cross as int in this file, so the result is brought to exactly 0 or 1; a missing
// behaviour gives 0.
int MonoBehaviour_Internal_IsInvokingAll(ScriptingObject* self)
{
    MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self);
    return behaviour && behaviour->IsInvokingAll() ? 1 : 0;
}

void ScheduleInvoke(ScriptingObject* self, ScriptingString* methodName, float time, float repeatRate)
{
    MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self);
    if (!behaviour)
        return;
    // Written as a negated acceptance so that NaN is refused too, since both comparisons are false
    // for it. 0 passes and 0.5 passes; -1 is refused, and so is 0.00001 itself, because the
    // comparison is strict. The test stands before the call is scheduled, so a refused rate leaves
    // nothing behind.
    if (!(repeatRate > kMinimumRepeatRate || repeatRate == 0.0f))
    {
        Scripting::RaiseNorvoException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    // The converted name is a temporary that ends with this statement, so the pointer is good for
    // the call only.
    behaviour->Invoke(MonoStringToCpp(methodName).c_str(), time, repeatRate);
}

void MonoBehaviour_Invoke(ScriptingObject* self, ScriptingString* methodName, float time)
{
    // A rate of 0 is the one value below the minimum that the check lets through, and it stands
    // for a call without repeats. InvokeRepeating with 0 therefore does the same as this.
    ScheduleInvoke(self, methodName, time, 0.0f);
}

void MonoBehaviour_InvokeRepeating(ScriptingObject* self, ScriptingString* methodName, float time, float repeatRate)
{
    ScheduleInvoke(self, methodName, time, repeatRate);
}

void MonoBehaviour_CancelInvoke(ScriptingObject* self, ScriptingString* methodName)
{
    if (MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self))
        behaviour->CancelInvoke(MonoStringToCpp(methodName).c_str());
}

int MonoBehaviour_IsInvoking(ScriptingObject* self, ScriptingString* methodName)
{
    MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self);
    return behaviour && behaviour->IsInvoking(MonoStringToCpp(methodName).c_str()) ? 1 : 0;
}

ScriptingObject* MonoBehaviour_StartCoroutine_Auto(ScriptingObject* self, ScriptingObject* routine)
{
    // Checked before self is resolved, so when both are bad the script hears of the null routine.
    if (!Scripting::ThrowIfNull(routine))
        return nullptr;
    MonoBehaviour* behaviour = CoroutineStarter(self);
    return behaviour ? behaviour->StartCoroutineManaged2(routine) : nullptr;
}

ScriptingObject* MonoBehaviour_StartCoroutine(ScriptingObject* self, ScriptingString* methodName,
                                              ScriptingObject* value)
{
    // Only the method name must be given; value may be null and is handed on untouched.
    if (!Scripting::ThrowIfNull(methodName))
        return nullptr;
    MonoBehaviour* behaviour = CoroutineStarter(self);
    return behaviour ? behaviour->StartCoroutineManaged(MonoStringToCpp(methodName).c_str(), value) : nullptr;
}

// Looks for the behaviour by class directly and not through CoroutineOwner, so the special stop
// message does not appear for calls by name.
void MonoBehaviour_StopCoroutine(ScriptingObject* self, ScriptingString* methodName)
{
    if (MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self))
        behaviour->StopCoroutine(MonoStringToCpp(methodName).c_str());
}

// Takes the enumerator itself, the kind of object StartCoroutine_Auto is given; the next function
// takes the Coroutine object instead.
void MonoBehaviour_StopCoroutineViaEnumerator_Auto(ScriptingObject* self, ScriptingObject* routine)
{
    if (!Scripting::ThrowIfNull(routine))
        return;
    if (MonoBehaviour* behaviour = CoroutineOwner(self, kStopRefusal))
        behaviour->StopCoroutineViaEnumerator(routine);
}

void MonoBehaviour_StopCoroutine_Auto(ScriptingObject* self, ScriptingObject* routine)
{
    // A null routine is not passed to FromManaged. It ends in the same null error as a wrapper
    // without a native record, so the check below covers both.
    Coroutine* record = routine ? Coroutine::FromManaged(routine) : nullptr;
    if (!Scripting::ThrowIfNull(record))
        return;
    if (MonoBehaviour* behaviour = CoroutineOwner(self, kStopRefusal))
        behaviour->StopCoroutine(record);
}

void MonoBehaviour_StopAllCoroutines(ScriptingObject* self)
{
    if (MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self))
        behaviour->StopAllCoroutines();
}

int MonoBehaviour_get_useGUILayout(ScriptingObject* self)
{
    MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self);
    return behaviour && behaviour->GetUseGUILayout() ? 1 : 0;
}

// Any value other than 0 switches the layout on.
void MonoBehaviour_set_useGUILayout(ScriptingObject* self, int value)
{
    if (MonoBehaviour* behaviour = ScriptingObjectToObjectOrThrow<MonoBehaviour>(self))
        behaviour->SetUseGUILayout(value != 0);
}

// The three ways to stop a coroutine have names of their own here, since the entries carry no
// parameter types: by method name, by enumerator and by Coroutine object. Each name must match the
// managed declaration to the letter.
const InternalCall kMonoBehaviourCalls[] = {
    {"NorvoEngine.MonoBehaviour::.ctor", NORVO_BINDING(MonoBehaviour_ctor)},
    {"NorvoEngine.MonoBehaviour::Internal_CancelInvokeAll", NORVO_BINDING(MonoBehaviour_Internal_CancelInvokeAll)},
    {"NorvoEngine.MonoBehaviour::Internal_IsInvokingAll", NORVO_BINDING(MonoBehaviour_Internal_IsInvokingAll)},
    {"NorvoEngine.MonoBehaviour::Invoke", NORVO_BINDING(MonoBehaviour_Invoke)},
    {"NorvoEngine.MonoBehaviour::InvokeRepeating", NORVO_BINDING(MonoBehaviour_InvokeRepeating)},
    {"NorvoEngine.MonoBehaviour::CancelInvoke", NORVO_BINDING(MonoBehaviour_CancelInvoke)},
    {"NorvoEngine.MonoBehaviour::IsInvoking", NORVO_BINDING(MonoBehaviour_IsInvoking)},
    {"NorvoEngine.MonoBehaviour::StartCoroutine_Auto", NORVO_BINDING(MonoBehaviour_StartCoroutine_Auto)},
    {"NorvoEngine.MonoBehaviour::StartCoroutine", NORVO_BINDING(MonoBehaviour_StartCoroutine)},
    {"NorvoEngine.MonoBehaviour::StopCoroutine", NORVO_BINDING(MonoBehaviour_StopCoroutine)},
    {"NorvoEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto",
     NORVO_BINDING(MonoBehaviour_StopCoroutineViaEnumerator_Auto)},
    {"NorvoEngine.MonoBehaviour::StopCoroutine_Auto", NORVO_BINDING(MonoBehaviour_StopCoroutine_Auto)},
    {"NorvoEngine.MonoBehaviour::StopAllCoroutines", NORVO_BINDING(MonoBehaviour_StopAllCoroutines)},
    {"NorvoEngine.MonoBehaviour::get_useGUILayout", NORVO_BINDING(MonoBehaviour_get_useGUILayout)},
    {"NorvoEngine.MonoBehaviour::set_useGUILayout", NORVO_BINDING(MonoBehaviour_set_useGUILayout)},
};
} // namespace

// The one function here that other files can call; it must run before the first script behaviour
// is constructed, as even the constructor is bound through the table.
void RegisterMonoBehaviourBindings()
{
    RegisterInternalCalls(kMonoBehaviourCalls);
}

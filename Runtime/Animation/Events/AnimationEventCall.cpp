/*
 * Finds the scripts on the receiver's game object and calls the event's function on each that has
 * it. FireAnimationEvent resolves the receiver and walks the components, CallOnScript looks up the
 * method and makes the call, and AddParameter picks the one argument by the class of the method's
 * parameter. During the call the event carries the sending state in stateSender, and a managed
 * event points at the native record; both links are cut afterwards.
 */
#include "Runtime/Animation/Events/AnimationEventCall.h"

#include <cstring>
#include <string>

#include "Runtime/Animation/Clip/AnimationEvent.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
Norvo::GameObject* ReceiverGameObject(Object& receiver)
{
    // The class id decides which cast is valid. Any other kind of object gives null, and
    // FireAnimationEvent then returns false.
    const int classID = receiver.GetCachedClassID();
    if (Object::IsDerivedFromClassID(classID, Norvo::GameObject::kClassID))
        return static_cast<Norvo::GameObject*>(&receiver);
    if (Object::IsDerivedFromClassID(classID, Norvo::Component::kClassID))
        return static_cast<Norvo::Component&>(receiver).GetGameObject();
    return nullptr;
}

// The native record behind a managed AnimationEvent lives in its "m_Ptr" field.
bool SetEventPointer(ScriptingObject* managedEvent, const AnimationEvent* event)
{
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(managedEvent), "m_Ptr");
    if (!field)
        return false;
    const void* pointer = event;
    // The field offset counts from the start of the managed object, so the pointer is copied to
    // that byte position; a null event is stored the same way and cuts the link.
    std::memcpy(reinterpret_cast<char*>(managedEvent) + Scripting::GetFieldOffset(field), &pointer, sizeof(pointer));
    return true;
}

// Adds the event's parameter for the method's one parameter; false when its class takes none of them.
bool AddParameter(const AnimationEvent& event, ScriptingClass* parameter, ScriptingInvocation& call,
                  ScriptingObject*& managedEvent)
{
    // Exact classes are tested first, then classes derived from Object, and last enums, which take
    // the event's int. managedEvent is set only in the AnimationEvent case, so that CallOnScript
    // can unlink it after the call.
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    if (!parameter)
        return false;
    if (parameter == known.System_Single)
        call.arguments.AddFloat(event.floatParameter);
    else if (parameter == known.System_Int32)
        call.arguments.AddInt(event.intParameter);
    else if (parameter == known.System_String)
        call.arguments.AddString(event.data.c_str());
    else if (known.AnimationEvent && parameter == known.AnimationEvent)
    {
        managedEvent = Scripting::NewObject(known.AnimationEvent);
        if (!managedEvent || !SetEventPointer(managedEvent, &event))
            return false;
        call.arguments.AddObject(managedEvent);
    }
    else if (known.Object && Scripting::IsSubclassOf(parameter, known.Object))
        call.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(event.objectReferenceParameter.Get()));
    else if (Scripting::IsEnum(parameter))
        call.arguments.AddInt(event.intParameter);
    else
        return false;
    return true;
}

void CallOnScript(const AnimationEvent& event, AnimationState* state, MonoBehaviour& behaviour)
{
    ScriptingObject* instance = behaviour.GetInstance();
    ScriptingClass* klass = behaviour.GetClass();
    if (!instance || !klass)
        return;
    ScriptingMethod method =
        Scripting::FindMethodInHierarchy(klass, event.functionName.c_str(), Scripting::kFilterRejectStatic);
    // A script without the function is passed over without a message; the error below is for a
    // function that exists but cannot take the event.
    if (method.IsNull())
        return;

    ScriptingInvocation call(method);
    call.object = instance;
    call.logObject = behaviour.GetInstanceID();
    ScriptingObject* managedEvent = nullptr;
    const int parameters = Scripting::GetMethodParameterCount(method.method);
    // With no parameter nothing is added, with one AddParameter must succeed, and with two or more
    // it is not tried.
    if (parameters > 1 || (parameters == 1 && !AddParameter(event, Scripting::GetMethodParameterClass(method.method, 0),
                                                            call, managedEvent)))
    {
        std::string message = "Failed to call AnimationEvent ";
        message += Scripting::GetMethodName(method.method);
        message += " of class ";
        message += behaviour.GetScriptClassName();
        message += ".\nThe function must have either 0 or 1 parameters and the parameter can only be: string, float, "
                   "int, enum, Object and AnimationEvent.";
        NORVO_ERROR_OBJECT(message.c_str(), behaviour.GetInstanceID());
        return;
    }

    // Destroying objects immediately from an event would pull the sweeping state from under its owner.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetForbidImmediateDestroy(true);
    event.stateSender = state;
    ScriptingObject* returned = call.InvokeDiscardingException();
    // The earlier setting is put back rather than false, so an event fired inside another does not
    // lift the outer ban.
    SetForbidImmediateDestroy(wasForbidden);
    if (returned)
        behaviour.StartCoroutineIfEnumerator(returned, method);
    // Cut only after StartCoroutineIfEnumerator, so script code run by that call still finds its
    // sender.
    event.stateSender = nullptr;
    // A script that kept the managed event meets "Animation Event is out of scope" from now on.
    if (managedEvent)
        SetEventPointer(managedEvent, nullptr);
}
} // namespace

bool FireAnimationEvent(const AnimationEvent& event, AnimationState* state, Object& receiver)
{
    Norvo::GameObject* gameObject = ReceiverGameObject(receiver);
    if (!gameObject || !gameObject->IsActive())
        return false;
    // A script may add or remove components; the walk reads the count afresh.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != ClassID::kMonoBehaviour)
            continue;
        if (auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentPtrAtIndex(i)))
            CallOnScript(event, state, *behaviour);
    }
    // True tells that the game object was active, not that a script had the function.
    return true;
}

void DispatchAnimationEvent(const AnimationEvent& event, AnimationState* state, Object& receiver)
{
    FireAnimationEvent(event, state, receiver);
}

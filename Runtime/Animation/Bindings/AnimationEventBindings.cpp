// The native side of NorvoEngine.AnimationEvent. A script-made event owns its record (source word 1);
// an event handed to an event function borrows the clip's record for the length of the call, may only
// be read, and reads as out of scope once the call is over (its pointer is cleared then).
#include <cstring>

#include "Runtime/Animation/Bindings/LegacyAnimationBindingTables.h"
#include "Runtime/Animation/Bindings/TrackedReference.h"
#include "Runtime/Animation/Clip/AnimationEvent.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
// Reads the pointer without judging it. Destroy calls this directly because a null record is no
// error there; the property calls go through ReadableEvent or WritableEvent.
AnimationEvent* EventRecord(ScriptingObject* self)
{
    return static_cast<AnimationEvent*>(GetTrackedPointer(self));
}

// The check for reading, good for owned and borrowed records alike. It returns null after raising,
// so getters still have to test the result.
AnimationEvent* ReadableEvent(ScriptingObject* self)
{
    AnimationEvent* event = EventRecord(self);
    if (!event)
        Scripting::RaiseNullException("Animation Event is out of scope");
    return event;
}

// 1 when the script made the event ("m_OwnsData", found through the field metadata).
bool MadeByScript(ScriptingObject* self)
{
    if (!self)
        return false;
    // Found by name, so the managed field must keep exactly this name: if the lookup fails, the
    // event counts as borrowed and each setter raises.
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(self), "m_OwnsData");
    if (!field)
        return false;
    int32_t source;
    // The offset is applied to the start of the managed object, and four bytes are copied from
    // there, so the field has to be a 32-bit integer. Copying avoids reading the object's memory
    // through an unrelated type.
    std::memcpy(&source, reinterpret_cast<char*>(self) + Scripting::GetFieldOffset(field), sizeof(source));
    // Exactly 1 means owned; 0 or any other value is treated as borrowed and stays read-only.
    return source == 1;
}

// The check for writing: ownership first, then the record. A borrowed event used after its
// callback therefore reports that it may not be modified, while reading the same event reports
// that it is out of scope.
AnimationEvent* WritableEvent(ScriptingObject* self)
{
    if (!MadeByScript(self))
    {
        Scripting::RaiseNorvoException(
            "AnimationEvents sent by an Animation Event callback may not modify the AnimationEvent data");
        return nullptr;
    }
    return ReadableEvent(self);
}

ScriptingString* EventText(const std::string& text)
{
    // The length goes along with the characters, so the conversion does not depend on a
    // terminating zero.
    return Scripting::StringToManagedWithLength(text.data(), text.size());
}

// Allocates the record and stores it in the wrapper. Nothing here writes m_OwnsData: the managed
// side has to set it to 1, otherwise the setters refuse the new event. The record lives until
// Destroy is called.
void AnimationEvent_Create(ScriptingObject* self)
{
    SetTrackedPointer(self, NORVO_NEW(AnimationEvent, kMemAnimation));
}
// Frees a record made by Create, under the same memory label it was allocated with. With no record
// it does nothing, so a second call on the same event is harmless.
void AnimationEvent_Destroy(ScriptingObject* self)
{
    if (AnimationEvent* event = EventRecord(self))
    {
        NORVO_DELETE(event, kMemAnimation);
        // Clearing must follow the delete: a pointer left behind would let getters read freed
        // memory and a second Destroy free it again. Once cleared, reads raise the out of scope
        // exception.
        SetTrackedPointer(self, nullptr);
    }
}

ScriptingString* AnimationEvent_get_data(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event ? EventText(event->data) : nullptr;
}
void AnimationEvent_set_data(ScriptingObject* self, ScriptingString* value)
{
    // The managed string is converted only after the event has passed the write check; a refused
    // write leaves the record unchanged.
    if (AnimationEvent* event = WritableEvent(self))
        event->data = MonoStringToCpp(value);
}

float AnimationEvent_get_floatParameter(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event ? event->floatParameter : 0.0f;
}
void AnimationEvent_set_floatParameter(ScriptingObject* self, float value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->floatParameter = value;
}

int AnimationEvent_get_intParameter(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event ? event->intParameter : 0;
}
void AnimationEvent_set_intParameter(ScriptingObject* self, int value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->intParameter = value;
}

ScriptingObject* AnimationEvent_get_objectReferenceParameter(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // The record holds an object reference, not a raw pointer; Get looks the object up at each
    // read, and the wrapper is made from what it finds at that moment.
    return event ? Scripting::GetOrCreateManagedWrapper(event->objectReferenceParameter.Get()) : nullptr;
}
void AnimationEvent_set_objectReferenceParameter(ScriptingObject* self, ScriptingObject* value)
{
    if (AnimationEvent* event = WritableEvent(self))
    {
        // The conversion without OrThrow: a value that yields no object is stored as such instead
        // of raising.
        Object* object = ScriptingObjectToObject<Object>(value);
        event->objectReferenceParameter = PPtr<Object>(object);
    }
}

ScriptingString* AnimationEvent_get_functionName(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event ? EventText(event->functionName) : nullptr;
}
void AnimationEvent_set_functionName(ScriptingObject* self, ScriptingString* value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->functionName = MonoStringToCpp(value);
}

float AnimationEvent_get_time(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event ? event->time : 0.0f;
}
void AnimationEvent_set_time(ScriptingObject* self, float value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->time = value;
}

int AnimationEvent_get_messageOptions(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event ? event->messageOptions : 0;
}
void AnimationEvent_set_messageOptions(ScriptingObject* self, int value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->messageOptions = value;
}

ScriptingObject* AnimationEvent_get_animationState(ScriptingObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // Has no setter, so a script can see which state is named as the sender but cannot change it.
    // The state is wrapped through its tracked pointer, the same way as states returned by
    // Animation.
    return event ? GetAnimationStateWrapper(event->stateSender) : nullptr;
}

// Create becomes "NorvoEngine.AnimationEvent::Create" bound to AnimationEvent_Create; the function
// names above are thus part of what scripts bind to.
#define NORVO_EVENT_CALL(name)                                                                                         \
    {                                                                                                                  \
        "NorvoEngine.AnimationEvent::" #name, NORVO_BINDING(AnimationEvent_##name)                                     \
    }
#define NORVO_EVENT_PROPERTY(name) NORVO_EVENT_CALL(get_##name), NORVO_EVENT_CALL(set_##name)

// The two stringParameter rows are written out by hand because the macro would look for
// AnimationEvent_get_stringParameter, which does not exist. Both names reach the same field, so
// writing one changes what the other reads.
const InternalCall kAnimationEventCalls[] = {
    NORVO_EVENT_CALL(Create),
    NORVO_EVENT_CALL(Destroy),
    NORVO_EVENT_PROPERTY(data),
    // The string parameter is the data string under a second name.
    {"NorvoEngine.AnimationEvent::get_stringParameter", NORVO_BINDING(AnimationEvent_get_data)},
    {"NorvoEngine.AnimationEvent::set_stringParameter", NORVO_BINDING(AnimationEvent_set_data)},
    NORVO_EVENT_PROPERTY(floatParameter),
    NORVO_EVENT_PROPERTY(intParameter),
    NORVO_EVENT_PROPERTY(objectReferenceParameter),
    NORVO_EVENT_PROPERTY(functionName),
    NORVO_EVENT_PROPERTY(time),
    NORVO_EVENT_PROPERTY(messageOptions),
    NORVO_EVENT_CALL(get_animationState),
};
} // namespace

// The table has static storage, so the pointer handed out stays valid after the return.
BindingTable GetAnimationEventBindingTable()
{
    return {kAnimationEventCalls, sizeof kAnimationEventCalls / sizeof kAnimationEventCalls[0]};
}

// Internal calls behind the managed immediate-mode GUI Event: its native InputEvent record, the type as
// the GUI state lets controls see it, and the queue of pending GUI events.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/Embedding/FinalizedRecords.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
// Gives a managed Event its native InputEvent record, whose pointer sits in a slot of the managed
// object, and lets scripts read and change that record. Init and InitCopy allocate a record,
// InitPtr stores a pointer it is given, and Cleanup hands the record away and empties the slot.
// The accessors fetch the record through ManagedInputEvent, which raises a null exception and
// returns null when there is none, so each caller tests the result before using it. The type
// getters also consult the GUI state when the record is its current event.
InputEvent* ManagedInputEvent(ScriptingObject* self)
{
    // Each thread has its own cache for the slot lookup, so calls on different threads share
    // nothing here and need no lock.
    static thread_local ManagedPtrSlotCache cache;
    InputEvent** slot = CachedManagedPtrSlot<InputEvent>(self, cache);
    if (!slot || !*slot)
    {
        // The callers are written for a raise that comes back: they receive the null below and
        // leave without touching a field. An empty slot, as Cleanup leaves it, ends here as well
        // as a missing one.
        Scripting::RaiseNullException("GetRef");
        return nullptr;
    }
    return *slot;
}

// --- life cycle ---
void Event_Init(ScriptingObject* self)
{
    // The slot is found before anything is allocated, so an object without one leaves no stray
    // record behind.
    if (InputEvent** slot = ManagedPtrSlot<InputEvent>(self))
        *slot = NORVO_NEW(InputEvent, kMemDefault);
}

// Restores the type that the void pointer lost on its way through FreeRecordOnMainThread. The
// memory label must stay the same as in Init and InitCopy, which allocate these records.
void DeleteInputEvent(void* event)
{
    NORVO_DELETE(static_cast<InputEvent*>(event), kMemDefault);
}

// The finaliser's call, on the runtime's finaliser thread: the record is handed to the main thread,
// which frees it between frames, and the GUI state is never read here. The current event is always
// held by the managed `current`, so a record being finalised is never the GUI's.
void Event_Cleanup(ScriptingObject* self)
{
    // Uses the plain lookup and not ManagedInputEvent, because an empty slot is normal here and
    // must not raise an exception on the finaliser thread.
    InputEvent** slot = ManagedPtrSlot<InputEvent>(self);
    if (!slot || !*slot)
        return;
    // The record is handed over first and the slot cleared after it, so a second Cleanup finds
    // null and returns instead of queuing the same record twice.
    FreeRecordOnMainThread(*slot, &DeleteInputEvent);
    *slot = nullptr;
}

void Event_InitCopy(ScriptingObject* self, ScriptingObject* other)
{
    InputEvent** slot = ManagedPtrSlot<InputEvent>(self);
    // A source without a record raises, while a missing slot in the new object is passed over
    // silently.
    InputEvent* source = ManagedInputEvent(other);
    // Both ends are checked before the allocation, so a failed copy leaves the new object's slot
    // as it was. The copy itself is InputEvent's own assignment, which decides how the command
    // name is carried over.
    if (!slot || !source)
        return;
    *slot = NORVO_NEW(InputEvent, kMemDefault);
    **slot = *source;
}

void Event_InitPtr(ScriptingObject* self, void* pointer)
{
    // Stores the pointer itself, not a copy of the record. Cleanup treats it like an allocated
    // one, so it must come from NORVO_NEW under kMemDefault and have no other owner that frees it.
    if (InputEvent** slot = ManagedPtrSlot<InputEvent>(self))
        *slot = static_cast<InputEvent*>(pointer);
}

void Event_Internal_SetNativeEvent(void* event)
{
    // The GUI state is given the address of the record, and the type getters later compare against
    // that address. The record therefore has to stay alive for as long as it is current.
    if (GUIState* state = GetGUIStatePtr())
        state->SetCurrentEventPointer(static_cast<InputEvent*>(event));
    else
        Scripting::RaiseNullException("GetRef");
}

// --- the type ---
int Event_get_rawType(ScriptingObject* self)
{
    InputEvent* event = ManagedInputEvent(self);
    // Reads the stored type without asking the GUI state. With no record the answer is kGUIIgnore.
    return event ? event->type : kGUIIgnore;
}

// Controls see the current event filtered by the enabled flag and the clip; other events as they are.
int Event_get_type(ScriptingObject* self)
{
    InputEvent* event = ManagedInputEvent(self);
    if (!event)
        return kGUIIgnore;
    GUIState* state = GetGUIStatePtr();
    // The current event is recognised by address, not by content. A copy made with InitCopy while
    // a control is disabled is another record, so it reports its stored type even though the
    // original is filtered.
    return state && &state->GetCurrentEvent() == event ? state->GetEventType() : event->type;
}

void Event_set_type(ScriptingObject* self, int type)
{
    // Changes the stored type only; for the current event get_type still answers with what the GUI
    // state makes of it.
    if (InputEvent* event = ManagedInputEvent(self))
        event->type = type;
}

int Event_GetTypeForControl(ScriptingObject* self, int controlID)
{
    InputEvent* event = ManagedInputEvent(self);
    if (!event)
        return kGUIIgnore;
    GUIState* state = GetGUIStatePtr();
    // The same address test as in get_type. For an event that is not current the control ID plays
    // no part.
    return state && &state->GetCurrentEvent() == event ? state->GetEventTypeForControl(controlID) : event->type;
}

void Event_Use(ScriptingObject* self)
{
    // Using an event overwrites its type, so the former type is gone from the record and whoever
    // reads the same record later sees it as used.
    if (InputEvent* event = ManagedInputEvent(self))
        event->type = kGUIUsed;
}

// --- plain fields ---
void Event_INTERNAL_CALL_Internal_SetMousePosition(ScriptingObject* self, const Vector2f* value)
{
    if (InputEvent* event = ManagedInputEvent(self))
        event->mousePosition = *value;
}

void Event_Internal_GetMousePosition(ScriptingObject* self, Vector2f* value)
{
    // When there is no record the caller's vector keeps whatever it held before the call.
    if (InputEvent* event = ManagedInputEvent(self))
        *value = event->mousePosition;
}

void Event_INTERNAL_CALL_Internal_SetMouseDelta(ScriptingObject* self, const Vector2f* value)
{
    if (InputEvent* event = ManagedInputEvent(self))
        event->delta = *value;
}

void Event_Internal_GetMouseDelta(ScriptingObject* self, Vector2f* value)
{
    if (InputEvent* event = ManagedInputEvent(self))
        *value = event->delta;
}

// Makes one getter and one setter for a field. Type is what the managed side sees and may be wider
// than the field; the setter casts to the field's own type and drops the extra bits. With the
// 16-bit key code, setting 65601 (65536 + 65) stores 65. Without a record the getter returns zero.
#define NORVO_EVENT_FIELD(name, field, Type)                                                                           \
    Type Event_get_##name(ScriptingObject* self)                                                                       \
    {                                                                                                                  \
        InputEvent* event = ManagedInputEvent(self);                                                                   \
        return event ? static_cast<Type>(event->field) : Type();                                                       \
    }                                                                                                                  \
    void Event_set_##name(ScriptingObject* self, Type value)                                                           \
    {                                                                                                                  \
        if (InputEvent* event = ManagedInputEvent(self))                                                               \
            event->field = static_cast<decltype(event->field)>(value);                                                 \
    }

NORVO_EVENT_FIELD(button, button, int)
NORVO_EVENT_FIELD(modifiers, modifiers, int)
NORVO_EVENT_FIELD(pressure, pressure, float)
NORVO_EVENT_FIELD(clickCount, clickCount, int)
NORVO_EVENT_FIELD(character, character, uint16_t)
// The managed key code is a 32-bit enum over the 16-bit field.
NORVO_EVENT_FIELD(keyCode, keyCode, int)
#undef NORVO_EVENT_FIELD

ScriptingString* Event_get_commandName(ScriptingObject* self)
{
    InputEvent* event = ManagedInputEvent(self);
    // A missing record and a record without a name both take the fallback literal, so no null
    // pointer is passed on for conversion.
    return Scripting::StringToManaged(event && event->commandName ? event->commandName : "");
}

void Event_set_commandName(ScriptingObject* self, ScriptingString* value)
{
    InputEvent* event = ManagedInputEvent(self);
    if (!event)
        return;
    // A null managed string is kept apart from the conversion below, since a std::string cannot
    // express null; it is passed on as a null name.
    if (!value)
    {
        event->SetCommandName(nullptr);
        return;
    }
    std::string name = Scripting::ManagedStringToStdString(value);
    // The characters belong to the local string and die when this function returns, so the pointer
    // must not be kept beyond the call.
    event->SetCommandName(name.c_str());
}

// --- the queue ---
MonoBoolean Event_PopEvent(ScriptingObject* self)
{
    InputEvent* event = ManagedInputEvent(self);
    // Pop receives the existing record by reference, so the managed object keeps the same native
    // pointer and nothing is allocated per event. Without a record the queue is not touched.
    return event && GetGUIEventQueue().Pop(*event);
}

int Event_GetEventCount()
{
    return GetGUIEventQueue().Count();
}

// The get_ and set_ functions for button, modifiers, pressure, clickCount, character and keyCode
// come from NORVO_EVENT_FIELD, so searching for their full names finds only these entries.
const InternalCall kEventCalls[] = {
    {"NorvoEngine.Event::Init", NORVO_BINDING(Event_Init)},
    {"NorvoEngine.Event::Cleanup", NORVO_BINDING(Event_Cleanup)},
    {"NorvoEngine.Event::InitCopy", NORVO_BINDING(Event_InitCopy)},
    {"NorvoEngine.Event::InitPtr", NORVO_BINDING(Event_InitPtr)},
    {"NorvoEngine.Event::get_rawType", NORVO_BINDING(Event_get_rawType)},
    {"NorvoEngine.Event::get_type", NORVO_BINDING(Event_get_type)},
    {"NorvoEngine.Event::set_type", NORVO_BINDING(Event_set_type)},
    {"NorvoEngine.Event::GetTypeForControl", NORVO_BINDING(Event_GetTypeForControl)},
    {"NorvoEngine.Event::INTERNAL_CALL_Internal_SetMousePosition",
     NORVO_BINDING(Event_INTERNAL_CALL_Internal_SetMousePosition)},
    {"NorvoEngine.Event::Internal_GetMousePosition", NORVO_BINDING(Event_Internal_GetMousePosition)},
    {"NorvoEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta",
     NORVO_BINDING(Event_INTERNAL_CALL_Internal_SetMouseDelta)},
    {"NorvoEngine.Event::Internal_GetMouseDelta", NORVO_BINDING(Event_Internal_GetMouseDelta)},
    {"NorvoEngine.Event::get_button", NORVO_BINDING(Event_get_button)},
    {"NorvoEngine.Event::set_button", NORVO_BINDING(Event_set_button)},
    {"NorvoEngine.Event::get_modifiers", NORVO_BINDING(Event_get_modifiers)},
    {"NorvoEngine.Event::set_modifiers", NORVO_BINDING(Event_set_modifiers)},
    {"NorvoEngine.Event::get_pressure", NORVO_BINDING(Event_get_pressure)},
    {"NorvoEngine.Event::set_pressure", NORVO_BINDING(Event_set_pressure)},
    {"NorvoEngine.Event::get_clickCount", NORVO_BINDING(Event_get_clickCount)},
    {"NorvoEngine.Event::set_clickCount", NORVO_BINDING(Event_set_clickCount)},
    {"NorvoEngine.Event::get_character", NORVO_BINDING(Event_get_character)},
    {"NorvoEngine.Event::set_character", NORVO_BINDING(Event_set_character)},
    {"NorvoEngine.Event::get_commandName", NORVO_BINDING(Event_get_commandName)},
    {"NorvoEngine.Event::set_commandName", NORVO_BINDING(Event_set_commandName)},
    {"NorvoEngine.Event::get_keyCode", NORVO_BINDING(Event_get_keyCode)},
    {"NorvoEngine.Event::set_keyCode", NORVO_BINDING(Event_set_keyCode)},
    {"NorvoEngine.Event::Internal_SetNativeEvent", NORVO_BINDING(Event_Internal_SetNativeEvent)},
    {"NorvoEngine.Event::Use", NORVO_BINDING(Event_Use)},
    {"NorvoEngine.Event::PopEvent", NORVO_BINDING(Event_PopEvent)},
    {"NorvoEngine.Event::GetEventCount", NORVO_BINDING(Event_GetEventCount)},
};
} // namespace

void RegisterEventBindings()
{
    RegisterInternalCalls(kEventCalls);
}

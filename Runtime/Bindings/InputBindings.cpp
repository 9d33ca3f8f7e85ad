// The native side of NorvoEngine.Input: keys, buttons and axes of the input manager, the mouse that
// touches simulate, the frame's touch snapshot, the accelerometer, game-controller names and the
// input-method state. Values cross by out pointers; an index outside the frame's touches or events
// raises NorvoException with the record cleared.
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/PlatformViewInput.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/GameControllerInput.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
// A single byte for bools that managed code passes in. The setters compare it with zero, so any
// non-zero byte counts as true, while the getters here answer an int of exactly 0 or 1.
typedef unsigned char ManagedBool;

// Selects which of the input manager's three key queries KeyInSet makes. A new value would fall
// into that switch's default branch and read as key up unless it gets a case of its own.
enum KeySet
{
    kKeyHeld,
    kKeyDown,
    kKeyUp,
};

// The one place where a key state is read, shared by the key calls and the mouse button calls. It
// never raises: callers that want an exception for a bad code must test the code first, as
// KeyByCode does.
bool KeyInSet(int code, KeySet set)
{
    const InputManager* input = GetInputManagerPtr();
    // The range test comes before the lookup, so a code that a caller computed cannot reach the
    // input manager out of range. For example, mouse button -400 becomes 323 - 400 = -77 and reads
    // false here.
    if (!input || code < 0 || code >= kKeyCodeCount)
        return false;
    switch (set)
    {
    case kKeyHeld:
        return input->GetKey(code);
    case kKeyDown:
        return input->GetKeyDown(code);
    // Stands for kKeyUp and also gives every path through the switch a return value.
    default:
        return input->GetKeyUp(code);
    }
}

// Has three outcomes: code 0 quietly answers 0, a code outside 1 to kKeyCodeCount - 1 raises, and
// anything else answers the key's state as 0 or 1.
int KeyByCode(int code, KeySet set)
{
    // Has to stay ahead of the range test, which starts at 1 and would otherwise raise for code 0.
    if (code == 0)
        return 0;
    if (code < 1 || code >= kKeyCodeCount)
    {
        Scripting::RaiseNorvoException("Invalid KeyCode enum.");
        return 0;
    }
    return KeyInSet(code, set) ? 1 : 0;
}

// Turns the name into a code and then follows the same path as the calls by code, so both forms
// agree on a key's state.
int KeyByName(ScriptingString* name, KeySet set)
{
    const std::string text = MonoStringToCpp(name);
    const int code = KeyNameToKeyCode(text);
    // Code 0 is the lookup's answer for an unknown name. It must be caught here, because KeyByCode
    // treats 0 as a quiet "not pressed" and the misspelt name would go unnoticed.
    if (code == 0)
    {
        Scripting::RaiseNorvoException("Input Key named: %s is unknown", text.c_str());
        return 0;
    }
    return KeyByCode(code, set);
}

// A constant: no sensor is consulted, and the answer does not depend on whether a gyroscope is
// available.
int Input_mainGyroIndex_Internal()
{
    return 0;
}
int Input_GetKeyInt(int key)
{
    return KeyByCode(key, kKeyHeld);
}
int Input_GetKeyString(ScriptingString* name)
{
    return KeyByName(name, kKeyHeld);
}
int Input_GetKeyUpInt(int key)
{
    return KeyByCode(key, kKeyUp);
}
int Input_GetKeyUpString(ScriptingString* name)
{
    return KeyByName(name, kKeyUp);
}
int Input_GetKeyDownInt(int key)
{
    return KeyByCode(key, kKeyDown);
}
int Input_GetKeyDownString(ScriptingString* name)
{
    return KeyByName(name, kKeyDown);
}

// Without an input manager the axis reads 0, and the name is not even converted. An unknown axis
// name is not tested here; what it gives is up to the input manager.
float Input_GetAxis(ScriptingString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input ? input->GetAxis(MonoStringToCpp(name)) : 0.0f;
}
float Input_GetAxisRaw(ScriptingString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input ? input->GetAxisRaw(MonoStringToCpp(name)) : 0.0f;
}
int Input_GetButton(ScriptingString* name)
{
    const InputManager* input = GetInputManagerPtr();
    // The && binds tighter than the ?:, so the whole condition picks 1 or 0, and a null manager
    // stops it before the name is converted.
    return input && input->GetButton(MonoStringToCpp(name)) ? 1 : 0;
}
int Input_GetButtonDown(ScriptingString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetButtonDown(MonoStringToCpp(name)) ? 1 : 0;
}
int Input_GetButtonUp(ScriptingString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetButtonUp(MonoStringToCpp(name)) ? 1 : 0;
}

int Input_get_compensateSensors()
{
    return GetCompensateSensors() ? 1 : 0;
}
void Input_set_compensateSensors(ManagedBool value)
{
    SetCompensateSensors(value != 0);
}
int Input_get_isGyroAvailable()
{
    return IsGyroAvailable() ? 1 : 0;
}

// The names are gathered into a native vector first because the managed array needs its length
// when it is created. With no names the loop is skipped and the array is created with length 0.
ScriptingArray* Input_GetJoystickNames()
{
    std::vector<std::string> names;
    GetJoystickNames(names);
    // The elements are references to strings, hence a pointer's size for each element whatever the
    // length of the names.
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(names[i].c_str())));
    return array;
}

// Mouse button b is key code 323 + b; a code beyond the key sets reads false.
// A platform view over the game takes the mouse and the touches (PlatformViewInput.h).
int Input_GetMouseButton(int button)
{
    // Goes straight to KeyInSet and not through KeyByCode, so an odd button number answers 0
    // instead of raising. Button 2, for example, asks for code 323 + 2 = 325. While a platform
    // view takes the touches, the key state is not read at all.
    return !PlatformViewTakesTouches() && KeyInSet(kMouseButtonKeyCodeBase + button, kKeyHeld) ? 1 : 0;
}
int Input_GetMouseButtonDown(int button)
{
    return !PlatformViewTakesTouches() && KeyInSet(kMouseButtonKeyCodeBase + button, kKeyDown) ? 1 : 0;
}
int Input_GetMouseButtonUp(int button)
{
    return !PlatformViewTakesTouches() && KeyInSet(kMouseButtonKeyCodeBase + button, kKeyUp) ? 1 : 0;
}

void Input_ResetInputAxes() {}

// The out value is written with or without an input manager, and z is 0 either way. Unlike the
// mouse buttons, the position does not depend on PlatformViewTakesTouches.
void Input_get_mousePosition(Vector3f* value)
{
    const InputManager* input = GetInputManagerPtr();
    const Vector2f p = input ? input->GetMousePosition() : Vector2f();
    *value = Vector3f(p.x, p.y, 0.0f);
}

// The managed value is a Vector2: two floats and no more.
void Input_get_mouseScrollDelta(Vector2f* value)
{
    const InputManager* input = GetInputManagerPtr();
    *value = input ? input->GetMouseScrollDelta() : Vector2f();
}

int Input_get_simulateMouseWithTouches()
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetSimulateMouseWithTouches() ? 1 : 0;
}
void Input_set_simulateMouseWithTouches(ManagedBool value)
{
    // Without an input manager the value is dropped, not remembered for later; the other setters
    // that go through the manager behave the same way.
    if (InputManager* input = GetInputManagerPtr())
        input->SetSimulateMouseWithTouches(value != 0);
}

int Input_get_anyKey()
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetAnyKey() ? 1 : 0;
}
int Input_get_anyKeyDown()
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetAnyKeyDown() ? 1 : 0;
}

// Passes the length along with the bytes, so the text is not cut at a NUL character here, as it
// would be through c_str().
ScriptingString* ManagedStringOf(const std::string& text)
{
    return Scripting::StringToManagedWithLength(text.data(), text.size());
}

ScriptingString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPtr();
    // A missing manager is treated as empty text, so both cases build their managed string in the
    // same way.
    return ManagedStringOf(input ? input->GetInputString() : std::string());
}

void Input_get_acceleration(Vector3f* value)
{
    *value = GetCurrentAcceleration();
}

// The negative test must come before the cast, since -1 would turn into the largest size_t. No
// count is compared here: the lookup's own false answer is what reports an index past the end.
void Input_GetAccelerationEvent(int index, AccelerationEvent* result)
{
    std::memset(static_cast<void*>(result), 0, sizeof(*result)); // padding too: the bytes cross to managed code
    // Checked and copied under the accelerometer's lock: a sample may empty the list meanwhile.
    if (index < 0 || !GetAccelerationEvent(static_cast<size_t>(index), *result))
        Scripting::RaiseNorvoException("Index out of bounds.");
}

// Only a momentary count: the list can change before the events are fetched, so an index below
// this number can still make GetAccelerationEvent raise.
int Input_get_accelerationEventCount()
{
    return static_cast<int>(GetAccelerationEventCount());
}

// Fails in two distinct ways: an index outside the count gives "Index out of bounds.", while an
// index that passed but whose touch could not be fetched gives "Internal error.". With two
// touches, index 1 is fetched and index 2 raises, leaving the caller's finger id in an otherwise
// zeroed record.
void Input_GetTouch(int index, Touch* result)
{
    // All but the finger id are cleared before the index is checked.
    const int32_t id = result->id;
    // The id has to be saved before this line, which wipes the whole record, and put back after
    // it.
    std::memset(static_cast<void*>(result), 0, sizeof(*result)); // padding too: the bytes cross to managed code
    result->id = id;
    // A platform view that takes the touches makes the limit 0, so even index 0 is refused.
    if (index < 0 || static_cast<unsigned>(index) >= (PlatformViewTakesTouches() ? 0u : GetTouchCount()))
    {
        Scripting::RaiseNorvoException("Index out of bounds.");
        // Keeps a refused index from going on to the fetch below.
        return;
    }
    if (!GetTouch(static_cast<unsigned>(index), *result))
        Scripting::RaiseNorvoException("Internal error.");
}

// Uses the same platform view condition as Input_GetTouch. The two must change together, or a
// script looping up to this count would ask for touches that the other refuses.
int Input_get_touchCount()
{
    return PlatformViewTakesTouches() ? 0 : static_cast<int>(GetTouchCount());
}

int Input_get_eatKeyPressOnTextFieldFocus()
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetEatKeyPressOnTextFieldFocus() ? 1 : 0;
}
void Input_set_eatKeyPressOnTextFieldFocus(ManagedBool value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetEatKeyPressOnTextFieldFocus(value != 0);
}

int Input_get_multiTouchEnabled()
{
    return IsMultiTouchEnabled() ? 1 : 0;
}
// Multi-touch is set through a free function, not the input manager, so there is no null case
// here.
void Input_set_multiTouchEnabled(ManagedBool value)
{
    SetMultiTouchEnabled(value != 0);
}

// The number is handed over unmapped, so managed code has to use the same numbering as the native
// side.
int Input_get_deviceOrientation()
{
    return GetDeviceOrientation();
}

int Input_get_imeCompositionMode()
{
    const InputManager* input = GetInputManagerPtr();
    return input ? input->GetIMECompositionMode() : 0;
}
// The mode passes unmapped in both directions, so the getter and setter share one numbering. The
// getter's 0 can also mean that there is no input manager.
void Input_set_imeCompositionMode(int value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetIMECompositionMode(value);
}
ScriptingString* Input_get_compositionString()
{
    const InputManager* input = GetInputManagerPtr();
    return ManagedStringOf(input ? input->GetCompositionString() : std::string());
}
int Input_get_imeIsSelected()
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetIMEIsSelected() ? 1 : 0;
}
void Input_INTERNAL_get_compositionCursorPos(Vector2f* value)
{
    const InputManager* input = GetInputManagerPtr();
    *value = input ? input->GetCompositionCursorPos() : Vector2f();
}
// The pointer is read only when there is an input manager to take the position.
void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPos(*value);
}

// Ties each managed method name to its native function. The functions above have internal linkage,
// so a new one stays out of managed code's reach until it has a row here. Overloads need distinct
// names, as with GetKeyInt and GetKeyString.
const InternalCall kInputCalls[] = {
    {"NorvoEngine.Input::mainGyroIndex_Internal", NORVO_BINDING(Input_mainGyroIndex_Internal)},
    {"NorvoEngine.Input::GetKeyInt", NORVO_BINDING(Input_GetKeyInt)},
    {"NorvoEngine.Input::GetKeyString", NORVO_BINDING(Input_GetKeyString)},
    {"NorvoEngine.Input::GetKeyUpInt", NORVO_BINDING(Input_GetKeyUpInt)},
    {"NorvoEngine.Input::GetKeyUpString", NORVO_BINDING(Input_GetKeyUpString)},
    {"NorvoEngine.Input::GetKeyDownInt", NORVO_BINDING(Input_GetKeyDownInt)},
    {"NorvoEngine.Input::GetKeyDownString", NORVO_BINDING(Input_GetKeyDownString)},
    {"NorvoEngine.Input::GetAxis", NORVO_BINDING(Input_GetAxis)},
    {"NorvoEngine.Input::GetAxisRaw", NORVO_BINDING(Input_GetAxisRaw)},
    {"NorvoEngine.Input::GetButton", NORVO_BINDING(Input_GetButton)},
    {"NorvoEngine.Input::get_compensateSensors", NORVO_BINDING(Input_get_compensateSensors)},
    {"NorvoEngine.Input::set_compensateSensors", NORVO_BINDING(Input_set_compensateSensors)},
    {"NorvoEngine.Input::get_isGyroAvailable", NORVO_BINDING(Input_get_isGyroAvailable)},
    {"NorvoEngine.Input::GetButtonDown", NORVO_BINDING(Input_GetButtonDown)},
    {"NorvoEngine.Input::GetButtonUp", NORVO_BINDING(Input_GetButtonUp)},
    {"NorvoEngine.Input::GetJoystickNames", NORVO_BINDING(Input_GetJoystickNames)},
    {"NorvoEngine.Input::GetMouseButton", NORVO_BINDING(Input_GetMouseButton)},
    {"NorvoEngine.Input::GetMouseButtonDown", NORVO_BINDING(Input_GetMouseButtonDown)},
    {"NorvoEngine.Input::GetMouseButtonUp", NORVO_BINDING(Input_GetMouseButtonUp)},
    {"NorvoEngine.Input::ResetInputAxes", NORVO_BINDING(Input_ResetInputAxes)},
    {"NorvoEngine.Input::get_mousePosition", NORVO_BINDING(Input_get_mousePosition)},
    {"NorvoEngine.Input::get_mouseScrollDelta", NORVO_BINDING(Input_get_mouseScrollDelta)},
    {"NorvoEngine.Input::get_simulateMouseWithTouches", NORVO_BINDING(Input_get_simulateMouseWithTouches)},
    {"NorvoEngine.Input::set_simulateMouseWithTouches", NORVO_BINDING(Input_set_simulateMouseWithTouches)},
    {"NorvoEngine.Input::get_anyKey", NORVO_BINDING(Input_get_anyKey)},
    {"NorvoEngine.Input::get_anyKeyDown", NORVO_BINDING(Input_get_anyKeyDown)},
    {"NorvoEngine.Input::get_inputString", NORVO_BINDING(Input_get_inputString)},
    {"NorvoEngine.Input::get_acceleration", NORVO_BINDING(Input_get_acceleration)},
    {"NorvoEngine.Input::GetAccelerationEvent", NORVO_BINDING(Input_GetAccelerationEvent)},
    {"NorvoEngine.Input::get_accelerationEventCount", NORVO_BINDING(Input_get_accelerationEventCount)},
    {"NorvoEngine.Input::GetTouch", NORVO_BINDING(Input_GetTouch)},
    {"NorvoEngine.Input::get_touchCount", NORVO_BINDING(Input_get_touchCount)},
    {"NorvoEngine.Input::get_eatKeyPressOnTextFieldFocus", NORVO_BINDING(Input_get_eatKeyPressOnTextFieldFocus)},
    {"NorvoEngine.Input::set_eatKeyPressOnTextFieldFocus", NORVO_BINDING(Input_set_eatKeyPressOnTextFieldFocus)},
    {"NorvoEngine.Input::get_multiTouchEnabled", NORVO_BINDING(Input_get_multiTouchEnabled)},
    {"NorvoEngine.Input::set_multiTouchEnabled", NORVO_BINDING(Input_set_multiTouchEnabled)},
    {"NorvoEngine.Input::get_deviceOrientation", NORVO_BINDING(Input_get_deviceOrientation)},
    {"NorvoEngine.Input::get_imeCompositionMode", NORVO_BINDING(Input_get_imeCompositionMode)},
    {"NorvoEngine.Input::set_imeCompositionMode", NORVO_BINDING(Input_set_imeCompositionMode)},
    {"NorvoEngine.Input::get_compositionString", NORVO_BINDING(Input_get_compositionString)},
    {"NorvoEngine.Input::get_imeIsSelected", NORVO_BINDING(Input_get_imeIsSelected)},
    {"NorvoEngine.Input::INTERNAL_get_compositionCursorPos", NORVO_BINDING(Input_INTERNAL_get_compositionCursorPos)},
    {"NorvoEngine.Input::INTERNAL_set_compositionCursorPos", NORVO_BINDING(Input_INTERNAL_set_compositionCursorPos)},
};
} // namespace

// The only function here visible to other source files. It also registers the device sensor calls,
// so its caller gets both sets from one call.
void RegisterInputBindings()
{
    RegisterDeviceSensorBindings();
    RegisterInternalCalls(kInputCalls);
}

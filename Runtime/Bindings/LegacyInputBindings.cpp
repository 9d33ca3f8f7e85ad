// The native side of NorvoEngine.iPhoneInput and the location members of NorvoEngine.iPhoneSettings:
// the same frame snapshot of touches, accelerometer events and location as NorvoEngine.Input reads,
// in the older record shapes. An index outside the frame raises NorvoException with the record cleared.
#include <cstring>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/PlatformViewInput.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/LocationService.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
// The managed NorvoEngine.iPhoneTouch: a Touch without its raw position.
struct LegacyTouch
{
    // The order and widths of these fields are a contract with the managed struct, which reads the
    // same bytes; moving one here means moving it there.
    int32_t fingerId;
    Vector2f position;
    Vector2f deltaPosition;
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
};
// 4 bytes for the finger, 8 for each of the two vectors and 4 each for time, taps and phase make
// 32. A changed size stops the build instead of shifting what scripts read.
static_assert(sizeof(LegacyTouch) == 32, "NorvoEngine.iPhoneTouch is 32 bytes");

// Shared by the touch and the acceleration lookups, so both report a bad index with the same text.
const char kTouchIndexOutOfBounds[] = "Index out of bounds.";

void iPhoneInput_GetTouch(int index, LegacyTouch* result)
{
    std::memset(static_cast<void*>(result), 0, sizeof(*result)); // padding too: the bytes cross to managed code
    // While a platform view takes the touches the count is treated as 0, so every index is
    // refused. Otherwise, with two touches, 0 and 1 pass while 2 and -1 raise.
    if (index < 0 || static_cast<unsigned>(index) >= (PlatformViewTakesTouches() ? 0u : GetTouchCount()))
    {
        Scripting::RaiseNorvoException(kTouchIndexOutOfBounds);
        return;
    }
    Touch touch;
    // The lookup can fail even for an index that passed the check. The result is filled only after
    // it succeeds, so a script sees either a whole touch or zeros.
    if (!GetTouch(static_cast<unsigned>(index), touch))
    {
        Scripting::RaiseNorvoException("Internal error.");
        return;
    }
    result->fingerId = touch.id;
    result->position = touch.position;
    result->deltaPosition = touch.delta;
    result->deltaTime = touch.deltaTime;
    result->tapCount = touch.tapCount;
    result->phase = touch.phase;
}

// Applies the same platform view rule as iPhoneInput_GetTouch. The two must agree, or a script
// looping up to this count would run into the index exception.
int iPhoneInput_get_touchCount()
{
    return PlatformViewTakesTouches() ? 0 : static_cast<int>(GetTouchCount());
}

MonoBoolean iPhoneInput_get_multiTouchEnabled()
{
    return IsMultiTouchEnabled();
}

void iPhoneInput_set_multiTouchEnabled(MonoBoolean enabled)
{
    SetMultiTouchEnabled(enabled != 0);
}

// Bounds check and copy are left to one GetAccelerationEvent call instead of comparing with the
// count first. A negative index is turned away before the cast, which would make -1 a huge
// unsigned number.
void iPhoneInput_GetAccelerationEvent(int index, AccelerationEvent* result)
{
    std::memset(static_cast<void*>(result), 0, sizeof(*result)); // padding too: the bytes cross to managed code
    // Checked and copied under the accelerometer's lock: a sample may empty the list meanwhile.
    if (index < 0 || !GetAccelerationEvent(static_cast<size_t>(index), *result))
        Scripting::RaiseNorvoException(kTouchIndexOutOfBounds);
}

// Only a momentary answer: the list may change before the script asks for an event, so an index
// below this count can still raise.
int iPhoneInput_get_accelerationEventCount()
{
    return static_cast<int>(GetAccelerationEventCount());
}

void iPhoneInput_get_acceleration(Vector3f* value)
{
    *value = GetCurrentAcceleration();
}

int iPhoneInput_get_orientation()
{
    return GetDeviceOrientation();
}

void iPhoneInput_get_lastLocation(LocationInfo* value)
{
    // A service that is not running only prints a hint. The last location is still handed over and
    // no exception is raised.
    if (GetLocationServiceStatus() != kLocationRunning)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before "
                      "querying last location.\n");
    *value = GetLastLocation();
}

int iPhoneSettings_get_locationServiceStatus()
{
    return GetLocationServiceStatus();
}

MonoBoolean iPhoneSettings_get_locationServiceEnabledByUser()
{
    return IsLocationServiceEnabledByUser();
}

void iPhoneSettings_StartLocationServiceUpdates(float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    // Accuracy and distance filter, both in metres, are set before the start so that the service
    // begins with the values of this call.
    SetLocationDesiredAccuracy(desiredAccuracyInMeters);
    SetLocationDistanceFilter(updateDistanceInMeters);
    StartLocationService();
}

void iPhoneSettings_StopLocationServiceUpdates()
{
    StopLocationService();
}

// One table serves two managed classes, iPhoneInput and iPhoneSettings; the class part of each
// name decides where a function belongs.
const InternalCall kLegacyInputCalls[] = {
    {"NorvoEngine.iPhoneInput::GetTouch", NORVO_BINDING(iPhoneInput_GetTouch)},
    {"NorvoEngine.iPhoneInput::get_touchCount", NORVO_BINDING(iPhoneInput_get_touchCount)},
    {"NorvoEngine.iPhoneInput::get_multiTouchEnabled", NORVO_BINDING(iPhoneInput_get_multiTouchEnabled)},
    {"NorvoEngine.iPhoneInput::set_multiTouchEnabled", NORVO_BINDING(iPhoneInput_set_multiTouchEnabled)},
    {"NorvoEngine.iPhoneInput::GetAccelerationEvent", NORVO_BINDING(iPhoneInput_GetAccelerationEvent)},
    {"NorvoEngine.iPhoneInput::get_accelerationEventCount", NORVO_BINDING(iPhoneInput_get_accelerationEventCount)},
    {"NorvoEngine.iPhoneInput::get_acceleration", NORVO_BINDING(iPhoneInput_get_acceleration)},
    {"NorvoEngine.iPhoneInput::get_orientation", NORVO_BINDING(iPhoneInput_get_orientation)},
    {"NorvoEngine.iPhoneInput::get_lastLocation", NORVO_BINDING(iPhoneInput_get_lastLocation)},
    {"NorvoEngine.iPhoneSettings::get_locationServiceStatus", NORVO_BINDING(iPhoneSettings_get_locationServiceStatus)},
    {"NorvoEngine.iPhoneSettings::get_locationServiceEnabledByUser",
     NORVO_BINDING(iPhoneSettings_get_locationServiceEnabledByUser)},
    {"NorvoEngine.iPhoneSettings::StartLocationServiceUpdates",
     NORVO_BINDING(iPhoneSettings_StartLocationServiceUpdates)},
    {"NorvoEngine.iPhoneSettings::StopLocationServiceUpdates",
     NORVO_BINDING(iPhoneSettings_StopLocationServiceUpdates)},
};
} // namespace

// Has to run before a script first calls one of these members, since the runtime resolves them
// through the registered names.
void RegisterLegacyInputBindings()
{
    RegisterInternalCalls(kLegacyInputCalls);
}

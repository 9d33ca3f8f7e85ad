// The native side of NorvoEngine.Gyroscope, NorvoEngine.LocationService and NorvoEngine.Compass: the
// platform layer's last gyroscope sample, location fix and heading. There is one gyroscope, so the
// managed gyroscope index is not used; the location service and compass are instances that hold
// nothing, so their managed object is not used either.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Player/Input/LocationService.h"
#include "Runtime/Player/Input/MotionSensors.h"

namespace
{
// Passes each managed sensor call straight to a free function of the platform layer. No state is
// kept here, so a getter asks the platform again on every call and two reads in a row may see
// different samples. Vectors, quaternions and location fixes are written through the caller's
// pointer, while plain numbers are returned. Flags leave as an int and arrive as a single byte.
// The table at the end ties each function to its managed name, and RegisterDeviceSensorBindings
// hands that table over.
typedef unsigned char SensorBool;

// The result goes through the pointer, so value must point at room for a whole vector; the next
// three readers follow the same rule.
void Gyroscope_rotationRate_Internal(int, Vector3f* value)
{
    *value = GetGyroRotationRate();
}
void Gyroscope_rotationRateUnbiased_Internal(int, Vector3f* value)
{
    *value = GetGyroRotationRateUnbiased();
}
void Gyroscope_gravity_Internal(int, Vector3f* value)
{
    *value = GetGyroGravity();
}
void Gyroscope_userAcceleration_Internal(int, Vector3f* value)
{
    *value = GetGyroUserAcceleration();
}
void Gyroscope_attitude_Internal(int, Quaternionf* value)
{
    *value = GetGyroAttitude();
}
int Gyroscope_getEnabled_Internal(int)
{
    return IsGyroEnabled() ? 1 : 0;
}
void Gyroscope_setEnabled_Internal(int, SensorBool enabled)
{
    // Any nonzero byte counts as on. The two branches are not mirror images: on starts the motion
    // sensors, off stops the gyroscope alone.
    if (enabled)
        StartMotionSensors();
    else
        StopGyroscope();
}
float Gyroscope_getUpdateInterval_Internal(int)
{
    return GetGyroUpdateInterval();
}
void Gyroscope_setUpdateInterval_Internal(int, float seconds)
{
    // The interval is in seconds and no range is applied at this point.
    SetGyroUpdateInterval(seconds);
}

int LocationService_get_isEnabledByUser(ScriptingObject*)
{
    return IsLocationServiceEnabledByUser() ? 1 : 0;
}
int LocationService_get_status(ScriptingObject*)
{
    // The status crosses as a bare int, so the managed enum has to use the same numbers as the
    // native one.
    return GetLocationServiceStatus();
}
void LocationService_get_lastData(ScriptingObject*, LocationInfo* value)
{
    // A service that is not running is only logged; the last fix is still copied out, so value is
    // written on both paths. A script that polls each frame while the service is stopped logs each
    // frame.
    if (GetLocationServiceStatus() != kLocationRunning)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before "
                      "querying last location.\n");
    *value = GetLastLocation();
}
void LocationService_Start(ScriptingObject*, float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    // Accuracy and distance filter are set before the start, so the service does not begin with
    // older settings.
    SetLocationDesiredAccuracy(desiredAccuracyInMeters);
    SetLocationDistanceFilter(updateDistanceInMeters);
    StartLocationService();
}
void LocationService_Stop(ScriptingObject*)
{
    StopLocationService();
}

float Compass_get_magneticHeading(ScriptingObject*)
{
    return GetCompassData().magneticHeading;
}
float Compass_get_trueHeading(ScriptingObject*)
{
    return GetCompassData().trueHeading;
}
float Compass_get_headingAccuracy(ScriptingObject*)
{
    return GetCompassData().headingAccuracy;
}
void Compass_get_rawVector(ScriptingObject*, Vector3f* value)
{
    // One copy is taken first, so x, y and z belong to the same sample. Three separate
    // GetCompassData calls could mix samples.
    const CompassData data = GetCompassData();
    *value = Vector3f(data.rawX, data.rawY, data.rawZ);
}
double Compass_get_timestamp(ScriptingObject*)
{
    // Returned as a double, unlike the headings: a float keeps about seven significant digits and
    // would lose small steps of a large timestamp.
    return GetCompassData().timestamp;
}
int Compass_get_enabled(ScriptingObject*)
{
    return IsCompassEnabled() ? 1 : 0;
}
void Compass_set_enabled(ScriptingObject*, SensorBool enabled)
{
    SetCompassEnabled(enabled != 0);
}

// Each entry pairs a Namespace.Class::Method string with its function. The C++ compiler cannot
// check the string against the managed side, so a rename there must be repeated here.
const InternalCall kDeviceSensorCalls[] = {
    {"NorvoEngine.Gyroscope::rotationRate_Internal", NORVO_BINDING(Gyroscope_rotationRate_Internal)},
    {"NorvoEngine.Gyroscope::rotationRateUnbiased_Internal", NORVO_BINDING(Gyroscope_rotationRateUnbiased_Internal)},
    {"NorvoEngine.Gyroscope::gravity_Internal", NORVO_BINDING(Gyroscope_gravity_Internal)},
    {"NorvoEngine.Gyroscope::userAcceleration_Internal", NORVO_BINDING(Gyroscope_userAcceleration_Internal)},
    {"NorvoEngine.Gyroscope::attitude_Internal", NORVO_BINDING(Gyroscope_attitude_Internal)},
    {"NorvoEngine.Gyroscope::getEnabled_Internal", NORVO_BINDING(Gyroscope_getEnabled_Internal)},
    {"NorvoEngine.Gyroscope::setEnabled_Internal", NORVO_BINDING(Gyroscope_setEnabled_Internal)},
    {"NorvoEngine.Gyroscope::getUpdateInterval_Internal", NORVO_BINDING(Gyroscope_getUpdateInterval_Internal)},
    {"NorvoEngine.Gyroscope::setUpdateInterval_Internal", NORVO_BINDING(Gyroscope_setUpdateInterval_Internal)},
    {"NorvoEngine.LocationService::get_isEnabledByUser", NORVO_BINDING(LocationService_get_isEnabledByUser)},
    {"NorvoEngine.LocationService::get_status", NORVO_BINDING(LocationService_get_status)},
    {"NorvoEngine.LocationService::get_lastData", NORVO_BINDING(LocationService_get_lastData)},
    {"NorvoEngine.LocationService::Start", NORVO_BINDING(LocationService_Start)},
    {"NorvoEngine.LocationService::Stop", NORVO_BINDING(LocationService_Stop)},
    {"NorvoEngine.Compass::get_magneticHeading", NORVO_BINDING(Compass_get_magneticHeading)},
    {"NorvoEngine.Compass::get_trueHeading", NORVO_BINDING(Compass_get_trueHeading)},
    {"NorvoEngine.Compass::get_headingAccuracy", NORVO_BINDING(Compass_get_headingAccuracy)},
    {"NorvoEngine.Compass::get_rawVector", NORVO_BINDING(Compass_get_rawVector)},
    {"NorvoEngine.Compass::get_timestamp", NORVO_BINDING(Compass_get_timestamp)},
    {"NorvoEngine.Compass::get_enabled", NORVO_BINDING(Compass_get_enabled)},
    {"NorvoEngine.Compass::set_enabled", NORVO_BINDING(Compass_set_enabled)},
};
} // namespace

void RegisterDeviceSensorBindings()
{
    RegisterInternalCalls(kDeviceSensorCalls);
}

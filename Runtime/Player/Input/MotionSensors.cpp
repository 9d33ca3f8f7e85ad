/*
 * Owns the motion manager and turns its samples into the engine's vectors and attitude, adjusted
 * for the content orientation. Accelerometer samples are pushed: a handler forwards each one as an
 * acceleration event. Gyroscope and device motion are pulled: UpdateGyroscopeData copies the
 * current samples into g_Gyroscope, and the getters return that copy unchanged until the next
 * update. SetGyroscopeServicesEnabled must come before StartMotionSensors to have an effect on
 * that start.
 */
#include "Runtime/Player/Input/MotionSensors.h"

#include <algorithm>
#include <memory>

#include "Platform/CoreMotion/MotionManager.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Settings/PlayerSettings.h"

namespace
{
struct GyroscopeValues
{
    Vector3f rotationRate;
    Vector3f rotationRateUnbiased;
    Vector3f gravity;
    Vector3f userAcceleration;
    Quaternionf attitude;
};

std::unique_ptr<MotionManager> g_MotionManager;
bool g_GyroscopeServicesEnabled = false;
// Stays 0 until SetGyroUpdateInterval is called with a manager present, and StartMotionSensors
// passes it on as it is.
float g_GyroUpdateInterval = 0.0f;
GyroscopeValues g_Gyroscope;

Vector3f ToVector(const MotionVector& v)
{
    return Vector3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// Turns the attitude with the content orientation (Hamilton product, compensation on the right).
Quaternionf CompensateAttitude(const Quaternionf& a)
{
    // The square root of one half, the sine and cosine of 45 degrees: a quaternion holds half the
    // angle, so this makes a quarter turn about z.
    static const float h = 0.70710677f;
    Quaternionf q;
    switch (GetSensorContentOrientation())
    {
    case 2:
        q = Quaternionf(0.0f, 0.0f, 1.0f, 0.0f);
        break;
    case 3:
        q = Quaternionf(0.0f, 0.0f, h, -h);
        // A quaternion and its negative are the same rotation, so (0, 0, h, -h) is a turn of -90
        // degrees about z and case 4 is +90. An identity attitude comes out as exactly this q.
        break;
    case 4:
        q = Quaternionf(0.0f, 0.0f, -h, -h);
        break;
    default:
        return a;
    }
    return Quaternionf(a.w * q.x + a.x * q.w + a.y * q.z - a.z * q.y, a.w * q.y - a.x * q.z + a.y * q.w + a.z * q.x,
                       a.w * q.z + a.x * q.y - a.y * q.x + a.z * q.w, a.w * q.w - a.x * q.x - a.y * q.y - a.z * q.z);
}

// Runs on the manager's queue thread, so it must not touch g_Gyroscope or other main-thread state;
// the orientation it reads is atomic. A null sample still adds an event, with a zero vector and
// time 0.
void OnAccelerometerSample(const AccelerometerSample* sample, void*)
{
    const Vector3f a = CompensateSensorVector(sample ? ToVector(sample->acceleration) : Vector3f());
    AddAccelerationEvent(a.x, a.y, a.z, sample ? sample->timestamp : 0.0);
}

// Falls back to 60 samples a second when there are no player settings.
int AccelerometerFrequency()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->accelerometerFrequency : 60;
}
} // namespace

void StartMotionSensors()
{
    // Remembered before creation because the accelerometer is started just once per manager. A
    // repeated call can resume the gyroscope after StopGyroscope without registering the handler
    // again, but a changed accelerometer frequency needs a new manager.
    const bool isNew = !g_MotionManager;
    if (isNew)
        g_MotionManager.reset(new MotionManager(GetMotionSensorSource()));
    MotionManager& manager = *g_MotionManager;
    if (g_GyroscopeServicesEnabled)
    {
        if (manager.IsGyroAvailable())
        {
            manager.StartGyroUpdates();
            manager.SetGyroUpdateInterval(g_GyroUpdateInterval);
        }
        if (manager.IsDeviceMotionAvailable())
        {
            manager.StartDeviceMotionUpdates();
            manager.SetDeviceMotionUpdateInterval(g_GyroUpdateInterval);
        }
    }
    const int frequency = AccelerometerFrequency();
    // The test for at least 1 also guards the division below; 60 gives an interval of about 0.0167
    // seconds.
    if (isNew && manager.IsAccelerometerAvailable() && frequency >= 1)
    {
        manager.StartAccelerometerUpdates(&OnAccelerometerSample, nullptr);
        manager.SetAccelerometerUpdateInterval(1.0 / frequency);
    }
}

void StopGyroscope()
{
    if (!g_MotionManager)
        return;
    g_MotionManager->StopGyroUpdates();
    g_MotionManager->StopDeviceMotionUpdates();
}

// Updates are stopped while the manager still exists, and a second call finds no manager and
// returns.
void DestroyMotionSensors()
{
    if (!g_MotionManager)
        return;
    StopGyroscope();
    g_MotionManager->StopAccelerometerUpdates();
    g_MotionManager.reset();
}

// Changes the flag alone: clearing it does not stop a gyroscope already running, which is the work
// of StopGyroscope.
void SetGyroscopeServicesEnabled(bool enabled)
{
    g_GyroscopeServicesEnabled = enabled;
}

void SetGyroUpdateInterval(float seconds)
{
    if (!g_MotionManager)
        return;
    // 0.001 becomes 1/60 and 5 becomes 1. Gyroscope and device motion share the result.
    g_GyroUpdateInterval = std::min(std::max(seconds, 1.0f / 60.0f), 1.0f);
    g_MotionManager->SetGyroUpdateInterval(g_GyroUpdateInterval);
    g_MotionManager->SetDeviceMotionUpdateInterval(g_GyroUpdateInterval);
}

float GetGyroUpdateInterval()
{
    return g_GyroUpdateInterval;
}

bool IsGyroEnabled()
{
    return g_MotionManager && g_MotionManager->IsGyroAvailable() && g_MotionManager->IsGyroActive();
}

bool IsGyroAvailable()
{
    return g_MotionManager && g_MotionManager->IsGyroAvailable();
}

void UpdateGyroscopeData()
{
    MotionVector rate;
    DeviceMotionSample motion;
    // The raw rate and the device motion are separate sources, and one may have a sample when the
    // other has none, so each gets its own fallback.
    const bool hasRate = g_MotionManager && g_MotionManager->GyroData(rate);
    const bool hasMotion = g_MotionManager && g_MotionManager->DeviceMotion(motion);
    g_Gyroscope.rotationRate = CompensateSensorVector(hasRate ? ToVector(rate) : Vector3f());
    if (hasMotion)
    {
        const MotionQuaternion& q = motion.attitude;
        g_Gyroscope.attitude = Quaternionf(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                                           static_cast<float>(q.w));
        g_Gyroscope.rotationRateUnbiased = CompensateSensorVector(ToVector(motion.rotationRate));
        g_Gyroscope.userAcceleration = CompensateSensorVector(ToVector(motion.userAcceleration));
        g_Gyroscope.gravity = CompensateSensorVector(ToVector(motion.gravity));
    }
    else
    {
        // Without a sample the values go back to rest, identity and zero, rather than keep those
        // of an earlier frame.
        g_Gyroscope.attitude = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        g_Gyroscope.rotationRateUnbiased = g_Gyroscope.userAcceleration = g_Gyroscope.gravity = Vector3f();
    }
    // CompensateAttitude looks at the orientation but not at the switch, so the switch is tested
    // here; CompensateSensorVector tests it itself. The identity fallback is turned as well.
    if (GetCompensateSensors())
        g_Gyroscope.attitude = CompensateAttitude(g_Gyroscope.attitude);
}

Vector3f GetGyroRotationRate()
{
    return g_Gyroscope.rotationRate;
}
Vector3f GetGyroRotationRateUnbiased()
{
    return g_Gyroscope.rotationRateUnbiased;
}
Vector3f GetGyroGravity()
{
    return g_Gyroscope.gravity;
}
Vector3f GetGyroUserAcceleration()
{
    return g_Gyroscope.userAcceleration;
}
Quaternionf GetGyroAttitude()
{
    return g_Gyroscope.attitude;
}

// Also clears the enabled flag, so the next start leaves the gyroscope off until it is enabled
// again.
void ResetMotionSensors()
{
    DestroyMotionSensors();
    g_GyroscopeServicesEnabled = false;
    g_GyroUpdateInterval = 0.0f;
    g_Gyroscope = GyroscopeValues();
}

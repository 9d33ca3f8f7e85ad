/*
 * Holds the orientation state the sensor code shares and turns sensor vectors to match the
 * content. The compensation switch and content orientation are atomics because the accelerometer
 * handler reads them from another thread.
 */
#include "Runtime/Player/Input/SensorOrientation.h"

#include <atomic>

namespace
{
// Relaxed order is enough because no other data is published through these values. The initial 0
// leaves vectors unturned.
std::atomic<int> g_SensorContentOrientation{0};
std::atomic<bool> g_CompensateSensors{true};
int g_PlatformDeviceOrientation = 0;
bool g_DeviceOrientationNotifications = false;
} // namespace

void SetSensorContentOrientation(int orientation)
{
    g_SensorContentOrientation.store(orientation, std::memory_order_relaxed);
}

int GetSensorContentOrientation()
{
    return g_SensorContentOrientation.load(std::memory_order_relaxed);
}

bool GetCompensateSensors()
{
    return g_CompensateSensors.load(std::memory_order_relaxed);
}

void SetCompensateSensors(bool compensate)
{
    g_CompensateSensors.store(compensate, std::memory_order_relaxed);
}

// Turns about z, so z is kept: (0.5, -1, 0) becomes (1, 0.5, 0) in orientation 3.
Vector3f CompensateSensorVector(const Vector3f& v)
{
    if (!GetCompensateSensors())
        return v;
    switch (GetSensorContentOrientation())
    {
    case 2:
        return Vector3f(-v.x, -v.y, v.z);
    case 3:
        return Vector3f(-v.y, v.x, v.z);
    case 4:
        return Vector3f(v.y, -v.x, v.z);
    default:
        return v;
    }
}

// Not a pure getter: a query after EndDeviceOrientation sets the notification flag again.
int GetDeviceOrientation()
{
    g_DeviceOrientationNotifications = true;
    return g_PlatformDeviceOrientation;
}

void EndDeviceOrientation()
{
    g_DeviceOrientationNotifications = false;
}

bool AreDeviceOrientationNotificationsOn()
{
    return g_DeviceOrientationNotifications;
}

void SetPlatformDeviceOrientation(int orientation)
{
    g_PlatformDeviceOrientation = orientation;
}

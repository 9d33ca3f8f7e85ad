#pragma once
// What the sensors know of orientation: the content orientation of the main view (set by the shell
// whenever the view rotates, read by the accelerometer's queue thread as well, hence atomic), the
// switch that turns sensor vectors with it, and the device's own orientation.
#include "Runtime/Foundation/Math/Vector3f.h"

// Interface-orientation codes: 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
void SetSensorContentOrientation(int orientation);
int GetSensorContentOrientation();

// On at load.
bool GetCompensateSensors();
void SetCompensateSensors(bool compensate);

// Turned by the content orientation when compensating: 2 gives (-x, -y, z), 3 (-y, x, z), 4 (y, -x, z).
Vector3f CompensateSensorVector(const Vector3f& v);

// The device orientation (platform numbering, 0 unknown), as the shell last reported it; the first
// query starts the orientation notifications, EndDeviceOrientation ends them.
int GetDeviceOrientation();
void EndDeviceOrientation();
bool AreDeviceOrientationNotificationsOn();
void SetPlatformDeviceOrientation(int orientation);

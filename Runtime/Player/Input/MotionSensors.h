#pragma once
// The motion sensors: the motion manager (made at engine start, destroyed with the application),
// the accelerometer feeding AccelerationInput from the manager's queue thread, and the gyroscope and
// device-motion values sampled once per frame on the main thread. Everything but the accelerometer
// handler runs on the main thread.
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

// Starts the gyroscope and device motion when enabled, and (only for a new manager) the accelerometer
// at the player setting "accelerometerFrequency" (off at 0 or less).
void StartMotionSensors();
void StopGyroscope();
void DestroyMotionSensors();

// The gyroscope and device-motion services run only with this set; it is cleared at program entry.
void SetGyroscopeServicesEnabled(bool enabled);

// Clamped to [1/60, 1] seconds; stored only while a manager exists.
void SetGyroUpdateInterval(float seconds);
float GetGyroUpdateInterval();
bool IsGyroEnabled();
bool IsGyroAvailable();

// Once per frame before the player loop.
void UpdateGyroscopeData();
Vector3f GetGyroRotationRate();
Vector3f GetGyroRotationRateUnbiased();
Vector3f GetGyroGravity();
Vector3f GetGyroUserAcceleration();
Quaternionf GetGyroAttitude();

// Back to the state at load (the manager destroyed); for the engine's reset and tests.
void ResetMotionSensors();

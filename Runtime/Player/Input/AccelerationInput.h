#pragma once
// The accelerometer's samples: the current acceleration and the events of the current frame. Samples
// arrive on the motion manager's queue thread; everything here serialises on one recursive mutex, and
// a read checks the index and copies under that same lock, so a sample emptying the list at a frame
// change can never be read half-way.
#include <cstddef>

#include "Runtime/Foundation/Math/Vector3f.h"

// The managed NorvoEngine.AccelerationEvent.
struct AccelerationEvent
{
    Vector3f acceleration; // g
    float deltaTime;       // seconds since the previous sample, 0 for the first one ever
};
static_assert(sizeof(AccelerationEvent) == 16, "NorvoEngine.AccelerationEvent is four floats");

// The first sample after the input frame counter changed empties the list first. `timestamp` in seconds.
void AddAccelerationEvent(float x, float y, float z, double timestamp);
void ClearAccelerationEvents();
size_t GetAccelerationEventCount();
// False (and `out` untouched) when there is no event at `index`.
bool GetAccelerationEvent(size_t index, AccelerationEvent& out);
Vector3f GetCurrentAcceleration();
// Forgets the last sample's time as well; for the engine's reset and tests.
void ResetAccelerationInput();

/*
 * Stores the acceleration samples of one input frame together with the latest value, in a single
 * state guarded by a mutex. The first sample of a new frame drops those of the frame before, so
 * readers see old samples until a new one arrives or the events are cleared. Readers get copies,
 * not references into the state.
 */
#include "Runtime/Player/Input/AccelerationInput.h"

#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
struct AccelerationState
{
    Mutex mutex;
    std::vector<AccelerationEvent> events;
    Vector3f current;
    double lastTime = 0.0;
    uint32_t lastFrame = 0;
};

AccelerationState& Acceleration()
{
    static AccelerationState state;
    return state;
}
} // namespace

void AddAccelerationEvent(float x, float y, float z, double timestamp)
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    const uint32_t frame = GetInputFrame();
    if (frame != state.lastFrame)
        ClearAccelerationEvents();
    // The very first sample, or the first after a reset, has no predecessor and gets 0. Samples at
    // 10.00 and 10.02 give the second about 0.02. The subtraction is done in double, since large
    // timestamps would lose the small difference as floats.
    const float dt = state.lastTime > 0.0 ? static_cast<float>(timestamp - state.lastTime) : 0.0f;
    AccelerationEvent event;
    event.acceleration = Vector3f(x, y, z);
    event.deltaTime = dt;
    state.events.push_back(event);
    state.current = event.acceleration;
    state.lastTime = timestamp;
    state.lastFrame = frame;
}

// Leaves lastTime alone, so the next sample still measures its time from the last one before the
// clearing. ResetAccelerationInput forgets that time too.
void ClearAccelerationEvents()
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    state.events.clear();
    state.current = Vector3f(0.0f, 0.0f, 0.0f);
}

size_t GetAccelerationEventCount()
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    return state.events.size();
}

bool GetAccelerationEvent(size_t index, AccelerationEvent& out)
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    // The count and the event are read under separate locks, so an index taken from an earlier
    // count may be out of range by now. In that case `out` is left as it was.
    if (index >= state.events.size())
        return false;
    out = state.events[index];
    return true;
}

Vector3f GetCurrentAcceleration()
{
    // Under the lock too, so the three floats always come from one sample.
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    return state.current;
}

void ResetAccelerationInput()
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    state.events.clear();
    state.current = Vector3f(0.0f, 0.0f, 0.0f);
    state.lastTime = 0.0;
    state.lastFrame = 0;
}

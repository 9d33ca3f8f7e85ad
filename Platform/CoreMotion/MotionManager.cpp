/*
 * Polls the accelerometer on a worker thread and hands each result to a handler, while gyroscope
 * and device-motion readings are fetched on the caller's thread. The mutex guards the handler,
 * interval and stop flag shared with the worker. The source is held by reference and must outlive
 * the manager.
 */
#include "Platform/CoreMotion/MotionManager.h"

#include <chrono>
#include <ctime>

namespace
{
double MotionClockSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

MotionManager::MotionManager(MotionSensorSource& source) : m_Source(source) {}

MotionManager::~MotionManager()
{
    StopAccelerometerUpdates();
}

void MotionManager::StartAccelerometerUpdates(AccelerometerHandler handler, void* context)
{
    // Assigning to a std::thread that is still joinable ends the process, so the old worker is
    // joined first.
    StopAccelerometerUpdates();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handler = handler;
    m_HandlerContext = context;
    // Cleared before the thread starts, or its loop would exit at once.
    m_Stopping = false;
    m_Queue = std::thread(&MotionManager::RunQueue, this);
}

void MotionManager::StopAccelerometerUpdates()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    // The join waits out a running handler, so this must not be called from inside the handler.
    if (m_Queue.joinable())
        m_Queue.join();
}

void MotionManager::SetAccelerometerUpdateInterval(double seconds)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_AccelerometerInterval = seconds > 0.0 ? seconds : 0.0;
    }
    m_Wake.notify_all();
}

void MotionManager::RunQueue()
{
    // Samples sit on a grid of the interval from the start, so a slow handler does not stretch it.
    std::unique_lock<std::mutex> lock(m_Mutex);
    auto next = std::chrono::steady_clock::now();
    while (!m_Stopping)
    {
        // The interval is read once per tick, so a new one counts from the tick after the one
        // being awaited.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(m_AccelerometerInterval));
        if (m_Wake.wait_until(lock, next, [this] { return m_Stopping; }))
            break;
        const AccelerometerHandler handler = m_Handler;
        void* context = m_HandlerContext;
        // The handler runs unlocked, so it may change the interval, and a stop request can get in
        // meanwhile.
        lock.unlock();
        AccelerometerSample sample;
        const bool read = m_Source.ReadAcceleration(sample.acceleration);
        sample.timestamp = MotionClockSeconds();
        if (handler)
            handler(read ? &sample : nullptr, context);
        lock.lock();
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now;
    }
}

bool MotionManager::GyroData(MotionVector& rotationRate)
{
    return m_GyroActive && m_Source.ReadRotationRate(rotationRate);
}

bool MotionManager::DeviceMotion(DeviceMotionSample& sample)
{
    return m_DeviceMotionActive && m_Source.ReadDeviceMotion(sample);
}

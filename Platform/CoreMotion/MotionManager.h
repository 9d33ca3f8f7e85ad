#pragma once
// The motion manager: accelerometer samples delivered on its own queue thread at the update interval,
// and the latest gyroscope and device-motion readings on request. Made and destroyed on the main
// thread; the accelerometer handler runs on the queue thread, never after StopAccelerometerUpdates
// (or the destructor) has returned.
//
//     MotionManager manager(GetMotionSensorSource());
//     manager.StartAccelerometerUpdates(&OnSample, context);
//     manager.SetAccelerometerUpdateInterval(1.0 / 60.0);
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Platform/CoreMotion/MotionSensorSource.h"

struct AccelerometerSample
{
    MotionVector acceleration; // g
    double timestamp = 0.0;    // seconds of the monotonic clock
};

class MotionManager
{
  public:
    // `sample` is null when the sensor gave nothing at that tick.
    typedef void (*AccelerometerHandler)(const AccelerometerSample* sample, void* context);

    explicit MotionManager(MotionSensorSource& source);
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool IsAccelerometerAvailable() { return m_Source.HasAccelerometer(); }
    bool IsGyroAvailable() { return m_Source.HasGyro(); }
    bool IsDeviceMotionAvailable() { return m_Source.HasDeviceMotion(); }
    bool IsGyroActive() const { return m_GyroActive; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }

    void StartAccelerometerUpdates(AccelerometerHandler handler, void* context);
    void StopAccelerometerUpdates();
    // Seconds between samples; 0.1 until set.
    void SetAccelerometerUpdateInterval(double seconds);

    void StartGyroUpdates() { m_GyroActive = true; }
    void StopGyroUpdates() { m_GyroActive = false; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void StartDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void StopDeviceMotionUpdates() { m_DeviceMotionActive = false; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }
    double GyroUpdateInterval() const { return m_GyroInterval; }
    double DeviceMotionUpdateInterval() const { return m_DeviceMotionInterval; }

    // The latest readings; false while those updates are off or the sensor gave nothing. Main thread.
    bool GyroData(MotionVector& rotationRate);
    bool DeviceMotion(DeviceMotionSample& sample);

  private:
    void RunQueue();

    MotionSensorSource& m_Source;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::thread m_Queue;
    AccelerometerHandler m_Handler = nullptr;
    void* m_HandlerContext = nullptr;
    double m_AccelerometerInterval = 0.1;
    bool m_Stopping = false;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
};

#pragma once
// A motion source for tests: sensors and samples set by the test, read from any thread.
#include <mutex>

#include "Platform/CoreMotion/MotionSensorSource.h"

class FakeMotionSensorSource : public MotionSensorSource
{
  public:
    void SetAcceleration(const MotionVector& acceleration);
    void SetRotationRate(const MotionVector& rate);
    void SetDeviceMotion(const DeviceMotionSample& sample);
    void SetSensors(bool accelerometer, bool gyro, bool deviceMotion);
    // How many acceleration reads were answered.
    int AccelerationReads();

    bool HasAccelerometer() override;
    bool HasGyro() override;
    bool HasDeviceMotion() override;
    bool ReadAcceleration(MotionVector& acceleration) override;
    bool ReadRotationRate(MotionVector& rate) override;
    bool ReadDeviceMotion(DeviceMotionSample& sample) override;

  private:
    std::mutex m_Mutex;
    bool m_Accelerometer = true;
    bool m_Gyro = true;
    bool m_DeviceMotion = true;
    int m_AccelerationReads = 0;
    MotionVector m_Acceleration;
    MotionVector m_RotationRate;
    DeviceMotionSample m_DeviceMotionSample;
};

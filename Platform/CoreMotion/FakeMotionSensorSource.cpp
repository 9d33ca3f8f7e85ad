/*
 * Serves readings set by a test to code that may poll from another thread. Setters and readers
 * copy whole values under one mutex, so a reader cannot get a vector half old and half new. The
 * sensor flags decide whether a read is answered.
 */
#include "Platform/CoreMotion/FakeMotionSensorSource.h"

void FakeMotionSensorSource::SetAcceleration(const MotionVector& acceleration)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Acceleration = acceleration;
}

void FakeMotionSensorSource::SetRotationRate(const MotionVector& rate)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RotationRate = rate;
}

void FakeMotionSensorSource::SetDeviceMotion(const DeviceMotionSample& sample)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DeviceMotionSample = sample;
}

// Switching a sensor off keeps its stored sample, which is served again once the sensor is back
// on.
void FakeMotionSensorSource::SetSensors(bool accelerometer, bool gyro, bool deviceMotion)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Accelerometer = accelerometer;
    m_Gyro = gyro;
    m_DeviceMotion = deviceMotion;
}

int FakeMotionSensorSource::AccelerationReads()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AccelerationReads;
}

bool FakeMotionSensorSource::HasAccelerometer()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Accelerometer;
}

bool FakeMotionSensorSource::HasGyro()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Gyro;
}

bool FakeMotionSensorSource::HasDeviceMotion()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DeviceMotion;
}

bool FakeMotionSensorSource::ReadAcceleration(MotionVector& acceleration)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Tested under the same lock as the copy, so a sensor switched off meanwhile cannot still
    // answer. A refused read leaves the output untouched and is not counted.
    if (!m_Accelerometer)
        return false;
    acceleration = m_Acceleration;
    ++m_AccelerationReads;
    return true;
}

bool FakeMotionSensorSource::ReadRotationRate(MotionVector& rate)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Gyro)
        return false;
    rate = m_RotationRate;
    return true;
}

bool FakeMotionSensorSource::ReadDeviceMotion(DeviceMotionSample& sample)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_DeviceMotion)
        return false;
    sample = m_DeviceMotionSample;
    return true;
}

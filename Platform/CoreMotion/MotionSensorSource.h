#pragma once
// Where motion samples come from: the device's sensors. Reads may come from any thread (the
// accelerometer queue reads while the main thread samples the gyroscope); a source serialises itself.
// The process uses one source (GetMotionSensorSource): none until the shell or a test installs one.
struct MotionVector
{
    double x = 0.0, y = 0.0, z = 0.0;
};

struct MotionQuaternion
{
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

// Rates in radians per second, accelerations in g.
struct DeviceMotionSample
{
    MotionQuaternion attitude;
    MotionVector rotationRate;
    MotionVector userAcceleration;
    MotionVector gravity;
};

class MotionSensorSource
{
  public:
    virtual ~MotionSensorSource() = default;
    virtual bool HasAccelerometer() = 0;
    virtual bool HasGyro() = 0;
    virtual bool HasDeviceMotion() = 0;
    // False when the sensor gave nothing.
    virtual bool ReadAcceleration(MotionVector& acceleration) = 0;
    virtual bool ReadRotationRate(MotionVector& rate) = 0;
    virtual bool ReadDeviceMotion(DeviceMotionSample& sample) = 0;
};

// The installed source, or one without any sensor. Not owned; the installer keeps it alive until it
// installs null again. Main thread, while no motion manager exists.
MotionSensorSource& GetMotionSensorSource();
void SetMotionSensorSource(MotionSensorSource* source);

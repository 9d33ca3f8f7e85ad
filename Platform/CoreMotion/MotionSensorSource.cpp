#include "Platform/CoreMotion/MotionSensorSource.h"

namespace
{
class NoMotionSensors : public MotionSensorSource
{
  public:
    bool HasAccelerometer() override { return false; }
    bool HasGyro() override { return false; }
    bool HasDeviceMotion() override { return false; }
    bool ReadAcceleration(MotionVector&) override { return false; }
    bool ReadRotationRate(MotionVector&) override { return false; }
    bool ReadDeviceMotion(DeviceMotionSample&) override { return false; }
};

NoMotionSensors g_NoMotionSensors;
MotionSensorSource* g_InstalledMotionSource = nullptr;
} // namespace

MotionSensorSource& GetMotionSensorSource()
{
    return g_InstalledMotionSource ? *g_InstalledMotionSource : g_NoMotionSensors;
}

void SetMotionSensorSource(MotionSensorSource* source)
{
    g_InstalledMotionSource = source;
}

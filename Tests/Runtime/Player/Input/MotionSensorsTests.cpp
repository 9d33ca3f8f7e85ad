/*
 * Tests the gyroscope readings against a fake sensor source, and the device orientation query
 * against a settable platform value. Readings need three things in order: the gyroscope services
 * switched on, the sensors started, and an update call that takes the sample. The fixture puts the
 * global source and orientation settings back afterwards.
 */
#include <gtest/gtest.h>

#include "Platform/CoreMotion/FakeMotionSensorSource.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/Player/Input/SensorOrientation.h"

namespace
{
class Gyroscope : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Source.SetSensors(false, true, true);
        SetMotionSensorSource(&m_Source);
        SetSensorContentOrientation(1);
    }
    void TearDown() override
    {
        ResetMotionSensors();
        SetMotionSensorSource(nullptr);
        SetSensorContentOrientation(0);
        SetCompensateSensors(true);
    }
    FakeMotionSensorSource m_Source;
};

TEST_F(Gyroscope, UpdateIntervalIsClampedAndStoredOnlyWithAManager)
{
    // Before StartMotionSensors there is nothing to hold the interval, so this value is dropped
    // and the getter answers 0.
    SetGyroUpdateInterval(0.5f);
    EXPECT_EQ(GetGyroUpdateInterval(), 0.0f);
    StartMotionSensors();
    SetGyroUpdateInterval(0.001f);
    // The accepted range is 1/60 second to 1 second: 0.001 is raised to 0.0166667 and 5 is lowered
    // to 1.
    EXPECT_FLOAT_EQ(GetGyroUpdateInterval(), 0.016666668f);
    SetGyroUpdateInterval(5.0f);
    EXPECT_EQ(GetGyroUpdateInterval(), 1.0f);
}

TEST_F(Gyroscope, WithTheServicesOffItReadsInactiveAndZero)
{
    m_Source.SetRotationRate({1, 2, 3});
    StartMotionSensors();
    EXPECT_TRUE(IsGyroAvailable());
    EXPECT_FALSE(IsGyroEnabled());
    UpdateGyroscopeData();
    EXPECT_EQ(GetGyroRotationRate(), Vector3f(0, 0, 0));
    EXPECT_EQ(GetGyroGravity(), Vector3f(0, 0, 0));
    EXPECT_EQ(GetGyroAttitude(), Quaternionf(0, 0, 0, 1));
}

TEST_F(Gyroscope, EnabledSamplesAreCompensatedAndTheAttitudeTurned)
{
    SetGyroscopeServicesEnabled(true);
    m_Source.SetRotationRate({1, 2, 3});
    DeviceMotionSample motion;
    motion.attitude = {0, 0, 0, 1};
    motion.gravity = {0, -1, 0};
    m_Source.SetDeviceMotion(motion);
    StartMotionSensors();
    EXPECT_TRUE(IsGyroEnabled());
    SetSensorContentOrientation(3);
    UpdateGyroscopeData();
    // Orientation 3 maps x, y to -y, x and leaves z alone: 1, 2, 3 becomes -2, 1, 3, and gravity
    // 0, -1, 0 becomes 1, 0, 0.
    EXPECT_EQ(GetGyroRotationRate(), Vector3f(-2, 1, 3));
    EXPECT_EQ(GetGyroGravity(), Vector3f(1, 0, 0));
    const Quaternionf a = GetGyroAttitude();
    // The identity attitude comes out as a quarter turn about z. A quaternion and its negative are
    // the same rotation, but these checks also fix the signs.
    EXPECT_NEAR(a.z, 0.70710677f, 1e-6f);
    EXPECT_NEAR(a.w, -0.70710677f, 1e-6f);
    StopGyroscope();
    EXPECT_FALSE(IsGyroEnabled());
}

TEST(DeviceOrientationQuery, StartsNotificationsThatShutdownEnds)
{
    // This test has no fixture, so it sets the platform orientation back to 0 itself.
    SetPlatformDeviceOrientation(3);
    EXPECT_EQ(GetDeviceOrientation(), 3);
    EXPECT_TRUE(AreDeviceOrientationNotificationsOn());
    EndDeviceOrientation();
    EXPECT_FALSE(AreDeviceOrientationNotificationsOn());
    SetPlatformDeviceOrientation(0);
}
} // namespace

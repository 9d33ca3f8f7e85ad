/*
 * Feeds single lights through SetupVertexLightParams on a recording device and reads back the
 * built-in shader vectors it wrote. The view matrix must be set first, since positions and
 * directions are stored in view space. Each light index selects one slot in several groups of
 * vectors: position, colour, spot direction and attenuation.
 */
#include "Runtime/GfxDevices/VertexLightParams.h"

#include <cmath>

#include "GfxDevicesTest.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
class VertexLightParamsTest : public GfxDevicesTest
{
};

GfxVertexLight MakeLight(int type, float spotAngle)
{
    GfxVertexLight light = {{0, 0, 1, 0}, {0, 0, 1, 0}, {0.5f, 0.25f, 1, 1}, 10.0f, 0.5f, spotAngle, type};
    return light;
}

// The built-in view starts at zero; these lights are seen through the identity.
void SetIdentityView(GfxDevice& device)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetViewMatrix(identity);
}

TEST_F(VertexLightParamsTest, DirectionalLightPointsTowardsTheLightInViewSpace)
{
    RecordingGfxDevice device;
    SetIdentityView(device);
    SetupVertexLightParams(device, 1, MakeLight(kGfxLightDirectional, 0));
    const BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    // The light's vectors are both (0, 0, 1), so the result is the negated one, with w 0 marking a
    // direction.
    const float expected[4] = {0, 0, -1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(expected[i], params.vectors[kShaderVecLightPosition0 + 1][i]) << i;
    EXPECT_FLOAT_EQ(0.25f, params.vectors[1][1]);
    // Not a spot light.
    EXPECT_FLOAT_EQ(1.0f, params.vectors[16 + 1][2]);
    EXPECT_FLOAT_EQ(-1.0f, params.vectors[24 + 1][0]);
    // The last attenuation value is the squared range: 10 * 10 = 100.
    EXPECT_FLOAT_EQ(100.0f, params.vectors[24 + 1][3]);
}

TEST_F(VertexLightParamsTest, PointLightIsMovedByTheView)
{
    RecordingGfxDevice device;
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1}; // translation (2, 3, 4)
    device.SetViewMatrix(view);
    GfxVertexLight light = MakeLight(2, 0);
    light.position[0] = 1.0f;
    SetupVertexLightParams(device, 0, light);
    const float* position = device.GetBuiltinParamValues().vectors[kShaderVecLightPosition0];
    // The position (1, 0, 1) plus the translation (2, 3, 4) gives (3, 3, 5). The w of 1 is written
    // by the setup, as MakeLight leaves it 0.
    EXPECT_FLOAT_EQ(3.0f, position[0]);
    EXPECT_FLOAT_EQ(3.0f, position[1]);
    EXPECT_FLOAT_EQ(5.0f, position[2]);
    EXPECT_FLOAT_EQ(1.0f, position[3]);
}

TEST_F(VertexLightParamsTest, SpotLightAttenuationFollowsTheConeAngle)
{
    RecordingGfxDevice device;
    SetIdentityView(device);
    SetupVertexLightParams(device, 2, MakeLight(2, 90.0f));
    const float* atten = device.GetBuiltinParamValues().vectors[24 + 2];
    // For 90 degrees the first value is cos(45°) = 0.7071 and the second is 1 / (cos(22.5°) -
    // cos(45°)) = 1 / 0.2168 = 4.613.
    EXPECT_NEAR(0.7071f, atten[0], 1e-4f);
    EXPECT_NEAR(4.6131f, atten[1], 1e-3f);
    EXPECT_FLOAT_EQ(0.5f, atten[2]);
    const float* spot = device.GetBuiltinParamValues().vectors[16 + 2];
    EXPECT_FLOAT_EQ(-1.0f, spot[2]);
    EXPECT_FLOAT_EQ(0.0f, spot[3]);
}
} // namespace

/*
 * Checks the arithmetic behind shadow maps with numbers that can be worked out by hand. The sizing
 * part goes from screen size and light type to a texel count, which the budget part then halves
 * until it fits. The sphere part places a culling sphere ahead of the camera, and its result feeds
 * the fade parameters. The last part divides the shadow distance into cascades.
 */
#include "Runtime/CameraRendering/Shadows/ShadowMapMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

namespace
{
struct SizeCase
{
    const char* name;
    int type;
    int resolution;
    float viewportWidth, viewportHeight;
    float rectWidth, rectHeight;
    bool big;
    int expected;
};

class ShadowMapSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(ShadowMapSize, FollowsTheScreenTheResolutionAndTheClamps)
{
    const SizeCase& c = GetParam();
    ShadowMapSizeInput input;
    input.lightType = c.type;
    // Resolution 3 keeps the full size and each step below halves it once: 8192 becomes 4096 at 2
    // and 1024 at 0.
    input.resolution = c.resolution;
    input.viewportWidth = c.viewportWidth;
    input.viewportHeight = c.viewportHeight;
    input.rectWidth = c.rectWidth;
    input.rectHeight = c.rectHeight;
    input.bigVideoMemory = c.big;
    // Both device limits are set to 4096, so the smaller results in the table come from other
    // rules.
    input.maxRenderTextureSize = 4096;
    input.maxCubeMapSize = 4096;
    EXPECT_EQ(c.expected, CalculateShadowMapSize(input)) << c.name;
}

// 1136 x 3.8 = 4316 -> 8192; resolution 2 halves it once; without 480 MB the directional cap is 2048.
const SizeCase kSizeCases[] = {
    {"directional, small memory", Light::kDirectional, 2, 1136, 640, 1, 1, false, 2048},
    {"directional, big memory", Light::kDirectional, 2, 1136, 640, 1, 1, true, 4096},
    {"directional, lowest resolution", Light::kDirectional, 0, 1136, 640, 1, 1, true, 1024},
    {"directional, tiny screen", Light::kDirectional, 3, 4, 4, 1, 1, false, 32},
    {"spot, half the screen", Light::kSpot, 3, 1024, 768, 0.5f, 0.5f, false, 1024},
    {"spot, a sliver", Light::kSpot, 0, 100, 100, 0.01f, 0.01f, false, 16},
    {"point, a quarter", Light::kPoint, 3, 1024, 768, 0.25f, 0.25f, false, 256},
    {"point, capped", Light::kPoint, 3, 4096, 4096, 1, 1, false, 512},
    {"area lights", 3, 3, 1024, 768, 1, 1, false, 128},
};
// Every row runs as a test of its own. Google Test names them by index, which is why the assertion
// prints the row's name.
INSTANTIATE_TEST_SUITE_P(Cases, ShadowMapSize, ::testing::ValuesIn(kSizeCases));

TEST(ShadowMapBudget, HalvesUntilTheMapFitsAndGivesUpBelowFiveTexels)
{
    // Width and height are passed by reference and changed in place.
    int w = 2048, h = 2048;
    // 2048^2 x 2 bytes = 8192 KB; a 3000 KB budget takes one halving (2048 KB at 1024).
    EXPECT_TRUE(FitShadowMapToBudget(w, h, 2, 3000));
    EXPECT_EQ(1024, w);
    EXPECT_EQ(1024, h);
    w = h = 256;
    // 256 x 256 x 2 bytes is 128 KB, well within 1000 KB, so no halving happens.
    EXPECT_TRUE(FitShadowMapToBudget(w, h, 2, 1000));
    EXPECT_EQ(256, w); // already below the budget
    // A budget nothing fits: the halving from 9 texels is the last; 4 is too small.
    w = h = 64;
    EXPECT_FALSE(FitShadowMapToBudget(w, h, 2, 0));
    // The sizes are changed even when the call fails: 64, 32, 16, 8, 4. A caller must go by the
    // return value.
    EXPECT_EQ(4, w);
    // From 16 the last halving starts at 9 or less: 16 -> 8 -> 4.
    w = 16;
    h = 10;
    EXPECT_FALSE(FitShadowMapToBudget(w, h, 2, -1));
    EXPECT_EQ(4, w);
    // Both sides are halved together with integer division: 16 x 10, 8 x 5, 4 x 2.
    EXPECT_EQ(2, h);
}

TEST(ShadowFade, FadeValuesFollowTheCullingSphere)
{
    ShadowCullingSphere sphere;
    sphere.center = Vector3f(1, 2, 3);
    sphere.radius = 40;
    sphere.useSphere = true;
    float fade[4], center[4];
    CalculateShadowFadeParams(sphere, 50, 1000, 0.75f, fade, center);
    // The first value is 1 - 0.75, the part of the light that remains in full shadow.
    EXPECT_FLOAT_EQ(0.25f, fade[0]);
    EXPECT_FLOAT_EQ(20.0f, fade[1]); // far / distance
    EXPECT_FLOAT_EQ(0.1f, fade[2]);  // 1 / (40 - 30)
    // Used as scale and offset, the last two values give 30 x 0.1 - 3 = 0 at distance 30 and 1 at
    // the sphere's radius of 40.
    EXPECT_FLOAT_EQ(-3.0f, fade[3]); // -30 x 0.1
    EXPECT_EQ(1.0f, center[3]);
    EXPECT_EQ(2.0f, center[1]);

    // Close fit (projection 0) uses no sphere: nothing fades by distance.
    const ShadowCullingSphere none = CalculateShadowCullingSphere(Matrix4x4f(), 60, 50, 1000, false);
    EXPECT_FALSE(none.useSphere);
    CalculateShadowFadeParams(none, 50, 1000, 1, fade, center);
    EXPECT_TRUE(std::isinf(fade[1]));
    // A scale of 0 with an offset of 1 gives the same result at every distance, and the 0 in
    // center[3] marks that no sphere is in use.
    EXPECT_EQ(0.0f, fade[2]);
    EXPECT_EQ(1.0f, fade[3]);
    EXPECT_EQ(0.0f, center[3]);
}

TEST(ShadowCullingSphereTest, SitsAheadOfTheCameraByTheFieldOfViewFactor)
{
    // The angle is clamped to 0..180 first: 200 counts as 180 and gives 0, while -10 counts as 0
    // and gives the full 0.4.
    EXPECT_FLOAT_EQ(0.0f, GetShadowFovFactor(200));
    EXPECT_FLOAT_EQ(0.4f, GetShadowFovFactor(-10));
    EXPECT_FLOAT_EQ(0.4f * (1 - 60.0f / 180), GetShadowFovFactor(60));
    // The camera at (0, 0, 10) looking down -z of its own space, which is world -z here.
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetTranslate(Vector3f(0, 0, 10));
    const ShadowCullingSphere sphere = CalculateShadowCullingSphere(cameraToWorld, 90, 100, 40, true);
    const float k = 0.2f; // 0.4 x (1 - 90 / 180); the distance is clamped to the far plane
    EXPECT_TRUE(sphere.useSphere);
    // The centre is at 10 - 8 = 2 and the radius is 32, so the sphere reaches z = -30, exactly 40
    // in front of the camera.
    EXPECT_NEAR(10 - k * 40, sphere.center.z, 1e-4f);
    EXPECT_NEAR((1 - k) * 40, sphere.radius, 1e-4f);
    // The square is about 1024, where neighbouring floats lie roughly 1e-4 apart, so the tolerance
    // is wider than above.
    EXPECT_NEAR(sphere.radius * sphere.radius, sphere.sqrRadius, 1e-2f);
}

TEST(ShadowCascades, SplitTablesAndTheDistancesPastTheLastSplit)
{
    float d[5], f[5];
    CalculateCascadeSplits(1, 31, 4, d, f);
    // Four cascades take 1, 2, 4 and 8 fifteenths of the range, so the splits start at 0, 1/15,
    // 3/15 and 7/15. Here d[2] is 1 + 30 x 3/15 = 7.
    EXPECT_FLOAT_EQ(1.0f / 15, f[1]);
    EXPECT_FLOAT_EQ(7.0f / 15, f[3]);
    EXPECT_FLOAT_EQ(1 + 30.0f * 3 / 15, d[2]);
    EXPECT_FLOAT_EQ(31, d[4]);
    CalculateCascadeSplits(0.5f, 30.5f, 2, d, f);
    // Two cascades split at a third of the range: 0.5 + 30 / 3 = 10.5.
    EXPECT_FLOAT_EQ(10.5f, d[1]);
    EXPECT_FLOAT_EQ(30.5f, d[2]);
    // Entries past the last split keep growing by a tenth, 30.5, 33.55, 36.905, so the array stays
    // strictly increasing.
    EXPECT_FLOAT_EQ(30.5f * 1.1f, d[3]);
    EXPECT_FLOAT_EQ(30.5f * 1.1f * 1.1f, d[4]);
    CalculateCascadeSplits(0.3f, 50, 1, d, f);
    EXPECT_FLOAT_EQ(0.3f, d[0]);
    EXPECT_FLOAT_EQ(50, d[1]);
    EXPECT_FLOAT_EQ(55, d[2]);
}
} // namespace

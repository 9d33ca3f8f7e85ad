/*
 * Checks how the tree pictures share one texture, when a turn of the camera redraws them, which
 * factors a pitch gives and which shader passes draw them. The first three groups call
 * TreeImposterTexture's functions on the class itself, with plain numbers. The last builds
 * shaders, a prefab and a tree database on the fixture, runs Update with a camera and counts the
 * calls kept by the recording device. Its cases swap the quality settings in the manager context,
 * so that pointer has to be cleared before the settings object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/TreeImposterTexture.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// The tables below are in degrees, while IsSameView and BillboardFactors are called with radians.
constexpr float kDegree = 3.14159265f / 180;
}

// One of aspect 2: a picture 256 wide, S = 257, nearest power 256; its rect keeps a texel clear on
// each side.
TEST(TreeImposterLayout, OneWidePrototypeTakesTwoHundredFiftySix)
{
    std::vector<Rectf> rects;
    EXPECT_EQ(TreeImposterTexture::LayOut({2.0f}, rects), 256);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].x, 1.0f / 256);
    EXPECT_FLOAT_EQ(rects[0].y, 0.0f);
    // The picture's share is taken of S (257) but the margins of the texture (256), so the rect
    // ends at about 0.992, short of the right edge.
    EXPECT_FLOAT_EQ(rects[0].width, 256.0f / 257 - 2.0f / 256);
    EXPECT_FLOAT_EQ(rects[0].height, 1.0f);
}

// Three of 0.5: S = 387, which is nearer 512 than 256 (131 against 125 favours the larger); twenty
// of 1: S = 5140, nearest 4096, clamped to 2048. Rects follow one another.
TEST(TreeImposterLayout, WidthIsTheNearestPowerOfTwoUpToTwoThousandFortyEight)
{
    std::vector<Rectf> rects;
    EXPECT_EQ(TreeImposterTexture::LayOut({0.5f, 0.5f, 0.5f}, rects), 512);
    ASSERT_EQ(rects.size(), 3u);
    // S is 3 x 128 + 3 = 387. The second rect starts after the 128 of the first, without its extra
    // texel, and then moves in by its own margin: 0.3307 + 0.0020.
    EXPECT_FLOAT_EQ(rects[1].x, 128.0f / 387 + 1.0f / 512);
    EXPECT_EQ(TreeImposterTexture::LayOut(std::vector<float>(20, 1.0f), rects), 2048);
}

// A turn below 0.1 degrees on both axes keeps the pictures, one above redraws; angles wrap, and
// infinite last angles (a new texture) always redraw.
TEST(TreeImposterRedraw, OnlyATurnOfATenthOfADegreeRedraws)
{
    const float inf = INFINITY;
    // Rows stay off the exact limit, where float rounding would decide: 0.05 degrees keeps the
    // pictures, 0.2 redraws, and 20 to 19.8 shows that a turn backwards counts too. From 359.97 to
    // 0.02 is a turn of 0.05 across the wrap, although the plain difference is 359.95.
    const struct
    {
        float lastPitch, lastYaw, pitch, yaw;
        bool same;
    } cases[] = {
        {10 * kDegree, 20 * kDegree, 10.05f * kDegree, 20 * kDegree, true},
        {10 * kDegree, 20 * kDegree, 10 * kDegree, 20.05f * kDegree, true},
        {10 * kDegree, 20 * kDegree, 10.2f * kDegree, 20 * kDegree, false},
        {10 * kDegree, 20 * kDegree, 10 * kDegree, 19.8f * kDegree, false},
        {359.97f * kDegree, 0, 0.02f * kDegree, 0, true},
        {inf, inf, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeImposterTexture::IsSameView(c.lastPitch, c.lastYaw, c.pitch, c.yaw), c.same)
            << c.lastPitch << " " << c.pitch << " " << c.lastYaw << " " << c.yaw;
}

// Pitch 30: u = 0.1, p = 1 - cos 30; 65: x = 0.5, u = 0.5; 330 is looking up by 30.
TEST(TreeImposterFactors, PitchGivesTheBillboardFactors)
{
    // In numbers, p is about 0.134 at 30 and 0.577 at 65. At 330 the cosine equals that of 30, so
    // both rows expect the same pair.
    const struct
    {
        float pitch, p, u;
    } cases[] = {
        {30, 1 - std::cos(30 * kDegree), 0.1f},
        {65, 1 - std::cos(65 * kDegree), 0.5f},
        {330, 1 - std::cos(30 * kDegree), 0.1f},
        {90, 1, 1},
    };
    for (const auto& c : cases)
    {
        float p = 0, u = 0;
        TreeImposterTexture::BillboardFactors(c.pitch * kDegree, p, u);
        // A tolerance is needed because the pitch is converted in float: the cosine of 90 degrees
        // does not come out as exactly 0.
        EXPECT_NEAR(p, c.p, 1e-5f) << c.pitch;
        EXPECT_NEAR(u, c.u, 1e-5f) << c.pitch;
    }
}

// The pictures draw only the billboard passes the quality level allows: a pass that requires soft
// vegetation only while the level has it (none without quality settings). Each pass drawn sets its
// combiners.
class TreeImposterDrawing : public TreeTest
{
  protected:
    // The test produces a QualitySettings by class ID, so its class is registered along with those
    // of the base fixture.
    void RegisterExtraClasses() override
    {
        TreeTest::RegisterExtraClasses();
        RegisterPlayerAndQualitySettingsClasses();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body before its own reset, so the pointer is cleared
        // here too, ahead of the base teardown.
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        TreeTest::TearDown();
    }
};

TEST_F(TreeImposterDrawing, APassNeedingSoftVegetationIsDrawnOnlyWhenTheQualityLevelHasIt)
{
    QualitySettings* quality =
        static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    quality->ResetToDefaults();
    const char* passes[] = {"Pass { SetTexture [_MainTex] { combine texture } }",
                            "Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } SetTexture [_MainTex] { combine "
                            "texture } }"};
    enum Quality
    {
        kNoSettings,
        kSoftVegetationOff,
        kSoftVegetationOn
    };
    // Each case has its own shader name because the shaders of earlier cases are still there when
    // the next is added. `draws` is the number of passes expected to set combiners.
    struct Case
    {
        const char* name;
        std::string body;
        Quality quality;
        long draws;
    } cases[] = {{"Test/PlainBillboard", passes[0], kNoSettings, 1},
                 {"Test/TwoPassBillboard", std::string(passes[0]) + passes[1], kNoSettings, 1},
                 {"Test/SoftBillboard", passes[1], kNoSettings, 0},
                 {"Test/TwoPassBillboardOff", std::string(passes[0]) + passes[1], kSoftVegetationOff, 1},
                 {"Test/TwoPassBillboardOn", std::string(passes[0]) + passes[1], kSoftVegetationOn, 2},
                 {"Test/SoftBillboardOn", passes[1], kSoftVegetationOn, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetManagerPtrInContext(ManagerContext::kQualitySettings, c.quality == kNoSettings ? nullptr : quality);
        // Written in every case, but without effect on kNoSettings, where the object is not in the
        // context.
        quality->GetLevels()[size_t(quality->GetCurrentIndex())].softVegetation = c.quality == kSoftVegetationOn;
        AddShader(std::string("Shader \"") + c.name +
                  "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { " + c.body + " } }");
        const std::string tree = std::string(c.name) + "Tree";
        // The tree's shader only names the billboard shader as its dependency; that is how the
        // body under test reaches the prototype's billboard material.
        AddShader("Shader \"" + tree +
                  "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } Dependency "
                  "\"BillboardShader\" = \"" +
                  c.name + "\" }");
        Mesh& mesh = MakeTreeMesh(AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)));
        Norvo::GameObject& prefab = MakePrefab("Oak", &mesh, {&MakeTreeMaterial(tree.c_str())});
        TreeDatabase& trees = MakeTreeData({&prefab}).GetTreeDatabase();
        Camera& camera = MakeCurrentCamera(~0u);
        TreeImposterTexture imposter(trees);
        ASSERT_TRUE(imposter.IsEnabled());
        RecordingGfxDevice& device = static_cast<RecordingGfxDevice&>(GetGfxDevice());
        // Forgets what building the scene and the imposter sent to the device, so that only the
        // calls of Update are counted.
        device.ClearCalls();
        imposter.Update(camera);
        const std::vector<std::string>& calls = device.Calls();
        EXPECT_EQ(c.draws, std::count(calls.begin(), calls.end(), std::string("SetTextureCombiners()")));
    }
    // Cleared before the object is destroyed, so the context never holds a dangling pointer.
    SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
    DestroySingleObject(quality);
}

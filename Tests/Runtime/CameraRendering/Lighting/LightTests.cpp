// The light component: defaults and clamps, derived values, keywords and matrices, vertex lights,
// and the light manager's list.
#include "Runtime/CameraRendering/Lighting/Light.h"

#include <cmath>

#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/CameraRendering/Lighting/LightShaderState.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

using LightTest = LightingTest;

// The two spot values belong to a default cone of 30 degrees: with a half angle of 15, the
// cotangent is 3.732 and 1 / cos is 1.035.
TEST_F(LightTest, ANewLightIsAWhitePointLightOverEveryLayer)
{
    Light* light = MakeLight(Light::kPoint);
    EXPECT_EQ(Light::kPoint, light->GetType());
    EXPECT_EQ(10, light->GetRange());
    EXPECT_EQ(1, light->GetIntensity());
    EXPECT_EQ(~0u, light->GetCullingMask());
    EXPECT_EQ(1, light->GetColor().r);
    EXPECT_NEAR(3.7320507f, light->GetSpotCotangent(), 1e-5f);
    EXPECT_NEAR(1.0352762f, light->GetSpotInvCos(), 1e-5f);
    ASSERT_EQ(1u, GetLightManager().GetAllLights().size());
}

TEST_F(LightTest, IntensityIsClampedToZeroToEight)
{
    Light* light = MakeLight(Light::kPoint);
    const float cases[][2] = {{9, 8}, {-1, 0}, {3.5f, 3.5f}, {8, 8}};
    for (const auto& c : cases)
    {
        light->SetIntensity(c[0]);
        EXPECT_EQ(c[1], light->GetIntensity()) << c[0];
        // The light is white, so the green of its final colour equals the clamped intensity. This
        // shows that the derived colour follows the setter too.
        EXPECT_FLOAT_EQ(c[1], light->GetFinalColor().g) << c[0];
    }
}

// Each value is put just outside its limit: bias 11 falls to 10, softness 0.5 rises to 1, fade 0
// rises to 0.1.
TEST_F(LightTest, ConsistencyClampsWhatAFileCanHold)
{
    Light* light = MakeLight(Light::kSpot);
    ShadowSettings shadows;
    shadows.m_Bias = 11;
    shadows.m_Softness = 0.5f;
    shadows.m_SoftnessFade = 0;
    light->SetShadowSettings(shadows);
    light->SetSpotAngle(0);
    light->CheckConsistency();
    EXPECT_EQ(1, light->GetSpotAngle());
    EXPECT_EQ(10, light->GetShadowSettings().m_Bias);
    EXPECT_EQ(1, light->GetShadowSettings().m_Softness);
    EXPECT_FLOAT_EQ(0.1f, light->GetShadowSettings().m_SoftnessFade);
    // The angle stops short of both ends because the cotangent of half of it is infinite at 0
    // degrees and 0 at 180, and the spot matrix divides by it.
    light->SetSpotAngle(180);
    light->CheckConsistency();
    EXPECT_EQ(179, light->GetSpotAngle());
}

TEST_F(LightTest, CookiesOfTheWrongKindAreDropped)
{
    Texture2D* oblong = MakeTexture(128, 64);
    Texture2D* square = MakeTexture(32, 32);
    // With a scene cookie set, a light's own cookie and its effective one can differ, which the
    // spot light below relies on.
    settings->SetSpotCookieTexture(square);

    // A point light takes only cube maps: the 2D cookie goes without a word, the attenuation stays.
    Light* point = MakeLight(Light::kPoint);
    {
        LogCapture log;
        point->SetCookie(square);
        EXPECT_EQ(0u, log.Count());
    }
    EXPECT_EQ(nullptr, point->GetCookie());
    EXPECT_EQ(Light::kKeywordPoint, point->GetKeywordMode());

    // A spot cookie must be square: reported once, and the scene's spot cookie serves instead.
    Light* spot = MakeLight(Light::kSpot);
    // Opened only after the light exists, so the count covers what SetCookie itself reports.
    LogCapture log;
    spot->SetCookie(oblong);
    EXPECT_EQ(1u, log.CountContaining("Spotlight cookies must be square (width and height must be equal)"));
    EXPECT_EQ(nullptr, spot->GetCookie());
    EXPECT_EQ(square, spot->GetEffectiveCookie());
    EXPECT_EQ(Light::kKeywordSpot, spot->GetKeywordMode());
}

TEST_F(LightTest, KeywordAndLightMatrixFollowTheType)
{
    Light* light = MakeLight(Light::kDirectional);
    light->SetLightKeyword();
    EXPECT_TRUE(Keyword("DIRECTIONAL"));
    EXPECT_FALSE(Keyword("POINT"));
    Matrix4x4f out;
    // The scale of 7 is a marker: a directional light has no matrix to give, so GetMatrix returns
    // false and must leave the output as it was.
    out.SetScale(Vector3f(7, 7, 7));
    EXPECT_FALSE(light->GetMatrix(Matrix4x4f(), out));
    EXPECT_EQ(7, out[0]); // untouched

    light->SetType(Light::kPoint);
    light->SetRange(4);
    light->SetLightKeyword();
    EXPECT_TRUE(Keyword("POINT"));
    EXPECT_FALSE(Keyword("DIRECTIONAL"));
    ASSERT_TRUE(light->GetMatrix(Matrix4x4f(), out));
    // The point light's matrix scales by 1 / range, here 1 / 4, which puts the edge of the range
    // at length 1.
    EXPECT_FLOAT_EQ(0.25f, out[0]);
    EXPECT_FLOAT_EQ(0.25f, out[10]);

    // A spot light's w follows z through its cone.
    light->SetType(Light::kSpot);
    light->SetSpotAngle(90);
    ASSERT_TRUE(light->GetMatrix(Matrix4x4f(), out));
    EXPECT_NEAR(2.0f / 4.0f, out.Get(3, 2), 1e-5f); // 2 / cot(45) / range
    // With no constant part, w is 0 at the light itself and grows in proportion to z.
    EXPECT_EQ(0, out.Get(3, 3));
}

// The falloff is 1 / (1 + 25 d^2 / range^2), which for a range of 5 is 1 / (1 + d^2). At the range
// itself, d^2 = 25, it is still 1 / 26 and not cut to zero.
TEST_F(LightTest, AttenuationIsTheQuadraticFalloffOfTheRange)
{
    Light* light = MakeLight(Light::kPoint);
    light->SetRange(5);
    const float cases[] = {0, 1, 6.25f, 25};
    for (float d2 : cases)
        EXPECT_FLOAT_EQ(1 / (1 + d2 * 25 / 25), light->GetAttenuationForDistanceSqr(d2)) << d2;
    EXPECT_FLOAT_EQ(1, light->GetVertexLightRecord().quadAtten);
}

TEST_F(LightTest, ValidityNeedsARangeAndASpotAngle)
{
    Light* light = MakeLight(Light::kPoint);
    light->SetRange(0);
    EXPECT_FALSE(light->IsValidToRender());
    // The range is still 0 here: a directional light is valid without one.
    light->SetType(Light::kDirectional);
    EXPECT_TRUE(light->IsValidToRender());
    light->SetType(Light::kSpot);
    light->SetRange(1);
    EXPECT_TRUE(light->IsValidToRender());
}

TEST_F(LightTest, VertexLightRecordsByType)
{
    Light* light = MakeLight(Light::kPoint, Vector3f(1, 2, 3));
    light->SetRange(5);
    const VertexLightRecord* record = &light->GetVertexLightRecord();
    EXPECT_EQ(1, record->position[0]);
    // The fourth component tells a place from a direction: 1 for a point light, 0 for a
    // directional one, whose first three components then hold an axis.
    EXPECT_EQ(1, record->position[3]);
    EXPECT_EQ(-1, record->spotAngle);

    light->SetType(Light::kDirectional);
    record = &light->GetVertexLightRecord();
    EXPECT_EQ(0, record->position[3]);
    EXPECT_EQ(1, record->position[2]); // the forward axis
    EXPECT_EQ(0, record->quadAtten);

    light->SetType(Light::kSpot);
    EXPECT_EQ(30, light->GetVertexLightRecord().spotAngle);

    light->SetType(7);
    // The capture starts after SetType, so the error has to come from asking for the record, not
    // from setting the type.
    LogCapture log;
    record = &light->GetVertexLightRecord();
    EXPECT_TRUE(log.Contains("Unsupported light type"));
    EXPECT_EQ(7, record->type);
    EXPECT_EQ(30, record->spotAngle); // what the spot record left
}

// The null entry takes no slot: b moves up to slot 1, and disabling starts at 2, the first slot
// left unused.
TEST_F(LightTest, VertexLightsSkipNullEntriesAndCountTheRest)
{
    Light* a = MakeLight(Light::kPoint);
    Light* b = MakeLight(Light::kDirectional);
    device->ClearCalls();
    SetupVertexLights(*device, {a, nullptr, b});
    EXPECT_EQ(1, CallsStartingWith("SetAmbient("));
    EXPECT_EQ(1, CallsStartingWith("SetLight(0)"));
    EXPECT_EQ(1, CallsStartingWith("SetLight(1)"));
    EXPECT_EQ(0, CallsStartingWith("SetLight(2)"));
    EXPECT_EQ(1, CallsStartingWith("DisableLights(2)"));
}

TEST_F(LightTest, TheListKeepsEnablingOrderAndFiltersByTypeAndLayer)
{
    Light* a = MakeLight(Light::kPoint);
    Light* b = MakeLight(Light::kPoint);
    Light* c = MakeLight(Light::kSpot);
    a->SetEnabled(false);
    a->SetEnabled(true);
    // This is a reference to the manager's own list, so the later checks see the changes without
    // fetching it again.
    const std::vector<Light*>& all = GetLightManager().GetAllLights();
    ASSERT_EQ(3u, all.size());
    EXPECT_EQ(b, all[0]);
    EXPECT_EQ(c, all[1]);
    EXPECT_EQ(a, all[2]);
    // Added again while listed, a light moves to the end rather than appearing twice.
    GetLightManager().AddLight(*b);
    ASSERT_EQ(3u, all.size());
    EXPECT_EQ(c, all[0]);
    EXPECT_EQ(b, all[2]);

    // The list is now c, a, b. Only b is narrowed to layer 4, so layer 3 finds a alone, and layer
    // 4 finds a and b in list order.
    b->SetCullingMask(1u << 4);
    EXPECT_EQ(std::vector<Light*>({a}), GetLightManager().GetLights(Light::kPoint, 3));
    EXPECT_EQ(std::vector<Light*>({a, b}), GetLightManager().GetLights(Light::kPoint, 4));
    // Layers run from 0 to 31, one for each bit of the mask. Layer 32 matches nothing, even for a,
    // whose mask has every bit set.
    EXPECT_TRUE(GetLightManager().GetLights(Light::kPoint, 32).empty());
    EXPECT_EQ(std::vector<Light*>({c}), GetLightManager().GetLights(Light::kSpot, 0));
}

// Fractions scale by the viewport's size and then shift by its origin: x = 100 + 0.25 * 400 = 200,
// y = 50 + 0.5 * 200 = 150, width 0.5 * 400 = 200, height 0.25 * 200 = 50.
TEST_F(LightTest, ScissorRectangleInPixelsOfTheViewport)
{
    const int viewport[4] = {100, 50, 400, 200};
    SetLightScissorRect(*device, Rectf(0.25f, 0.5f, 0.5f, 0.25f), viewport, false);
    int rect[4];
    device->GetScissorRect(rect);
    EXPECT_EQ(200, rect[0]);
    EXPECT_EQ(150, rect[1]);
    EXPECT_EQ(200, rect[2]);
    EXPECT_EQ(50, rect[3]);
    // With the last argument true the viewport's origin is left out, so x and y become 0.25 * 400
    // = 100 and 0.5 * 200 = 100.
    SetLightScissorRect(*device, Rectf(0.25f, 0.5f, 0.5f, 0.25f), viewport, true);
    device->GetScissorRect(rect);
    EXPECT_EQ(100, rect[0]);
    EXPECT_EQ(100, rect[1]);
}

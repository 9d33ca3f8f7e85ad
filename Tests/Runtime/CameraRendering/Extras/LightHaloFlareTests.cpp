// A light's halo and flare entries: made while it is enabled, following its colour and range, gone
// when it is disabled and made anew when it is enabled again.
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/Flares/FlareManager.h"
#include "Runtime/CameraRendering/Halos/HaloManager.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"

namespace
{
// Both managers are global, and the tests read them by position and count (back(), size(),
// empty()), so each test has to start with no entries left by the one before.
class LightHaloFlareTest : public LightingTest
{
  protected:
    void TearDown() override
    {
        // The managers are reset before the base fixture is torn down, so no halo or flare entry
        // is carried into the next test.
        ResetHaloManager();
        ResetFlareManager();
        LightingTest::TearDown();
    }
};
} // namespace

TEST_F(LightHaloFlareTest, HaloFollowsColourIntensityAndRange)
{
    Light* light = MakeLight(Light::kPoint, Vector3f(1, 2, 3));
    // 0 is the handle of a light without a halo; the flare handle uses -1 for the same state, so
    // the two can't be tested alike.
    EXPECT_EQ(0, light->GetHaloHandle());
    light->SetDrawHalo(true);
    light->SetColor(ColorRGBAf(1, 0.5f, 0, 1));
    ASSERT_NE(0, light->GetHaloHandle());
    const HaloEntry& entry = GetHaloManager().GetHalos().back();
    // Alpha and intensity are both 1 here, so the scale comes down to the strength. Red is 1 x
    // strength and green 0.5 x strength; adding 0.5 before the cast rounds to the nearest byte
    // instead of cutting off.
    const float strength = settings->GetHaloStrength();
    // colour x (alpha x strength x intensity), as bytes.
    EXPECT_EQ(uint8_t(strength * 255 + 0.5f), entry.color.r);
    EXPECT_EQ(uint8_t(0.5f * strength * 255 + 0.5f), entry.color.g);
    // The range was not set, so the 10 is the light's default range.
    EXPECT_FLOAT_EQ(strength * 10, entry.size);
    EXPECT_FLOAT_EQ(2, entry.position.y);
}

TEST_F(LightHaloFlareTest, DisablingRemovesBothEntriesAndEnablingMakesNewOnes)
{
    Flare* flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Light* light = MakeLight(Light::kDirectional);
    light->SetDrawHalo(true);
    light->SetFlareID(flare->GetInstanceID());
    ASSERT_NE(-1, light->GetFlareHandle());
    // The entry is a reference into the manager. It is read before the light is disabled and not
    // afterwards, because disabling removes the entry it refers to.
    const FlareEntry& entry = GetFlareManager().GetEntry(light->GetFlareHandle());
    EXPECT_TRUE(entry.infinite);
    // 6 is binary 110, so bits 1 and 2 of the mask are set.
    EXPECT_EQ(6u, entry.ignoreLayers);
    EXPECT_EQ(flare->GetInstanceID(), entry.flare);

    light->SetEnabled(false);
    EXPECT_EQ(0, light->GetHaloHandle());
    EXPECT_EQ(-1, light->GetFlareHandle());
    EXPECT_TRUE(GetHaloManager().GetHalos().empty());
    light->SetEnabled(true);
    EXPECT_NE(0, light->GetHaloHandle());
    EXPECT_NE(-1, light->GetFlareHandle());
}

TEST_F(LightHaloFlareTest, SceneStrengthsReachEveryLightsEntriesAtOnce)
{
    Flare* flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Light* first = MakeLight(Light::kPoint, Vector3f(1, 0, 0));
    Light* second = MakeLight(Light::kPoint, Vector3f(2, 0, 0));
    for (Light* light : {first, second})
    {
        light->SetDrawHalo(true);
        light->SetFlareID(flare->GetInstanceID());
    }
    // The three settings change after the entries exist and neither light is touched again, so the
    // values below can arrive only if the setters update existing entries. With strength 0.25 and
    // range 10 each halo has size 2.5.
    settings->SetHaloStrength(0.25f);
    settings->SetFlareStrength(2);
    settings->SetFlareFadeSpeed(7);
    ASSERT_EQ(2u, GetHaloManager().GetHalos().size());
    for (const HaloEntry& halo : GetHaloManager().GetHalos())
        EXPECT_FLOAT_EQ(0.25f * 10, halo.size) << "the halo radius is strength x range";
    for (Light* light : {first, second})
    {
        const FlareEntry& entry = GetFlareManager().GetEntry(light->GetFlareHandle());
        EXPECT_FLOAT_EQ(2, entry.brightness);
        EXPECT_FLOAT_EQ(7, entry.fadeSpeed);
    }
}

// The scene's render settings: fog built-ins, the fog factor, ambient light and the clamps of a load.
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"

#include <cmath>
#include <cstdio>

#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Shading/ShaderState.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

using RenderSettingsTest = LightingTest;

// Mode, density and range are stored whether or not fog is on. While it is off the device gets
// fixed values instead, and switching it on brings back the stored mode 2 and density 0.5. The
// checks read different vector components because each of these numbers is expected throughout its
// vector.
TEST_F(RenderSettingsTest, FogOffPutsTheFogBeyondEverythingWhateverItsMode)
{
    settings->SetFogMode(2);
    settings->SetFogDensity(0.5f);
    settings->SetUseFog(false);
    EXPECT_EQ(0, ShaderKit::GetPassGlobalFogMode());
    EXPECT_EQ(10000, Vector("norvo_FogStart")[0]);
    EXPECT_EQ(20000, Vector("norvo_FogEnd")[3]);
    EXPECT_EQ(0, Vector("norvo_FogDensity")[1]);

    settings->SetLinearFogStart(5);
    settings->SetLinearFogEnd(50);
    settings->SetUseFog(true);
    EXPECT_EQ(2, ShaderKit::GetPassGlobalFogMode());
    EXPECT_EQ(5, Vector("norvo_FogStart")[2]);
    EXPECT_EQ(50, Vector("norvo_FogEnd")[0]);
    EXPECT_EQ(0.5f, Vector("norvo_FogDensity")[0]);
    // No test step sets the fog colour, so this 0.5 is the default from the fixture's
    // ResetToDefaults.
    EXPECT_EQ(0.5f, Vector("norvo_FogColor")[0]);
}

TEST_F(RenderSettingsTest, FogFactorIsExponentialSquaredInEveryMode)
{
    settings->SetFogDensity(0.01f);
    EXPECT_EQ(0, settings->CalcFogFactor(100)); // fog off
    settings->SetUseFog(true);
    for (int mode = 1; mode <= 3; ++mode)
    {
        settings->SetFogMode(mode);
        // Density 0.01 times distance 100 is 1, and its square is 1, so the factor is 1 - exp(-1),
        // about 0.632, for all three modes.
        EXPECT_NEAR(1 - std::exp(-1.0f), settings->CalcFogFactor(100), 1e-6f) << mode;
        EXPECT_EQ(0, settings->CalcFogFactor(0)) << mode;
    }
}

TEST_F(RenderSettingsTest, AmbientReachesTheDeviceHalvedAndLinearisedInLinearSpace)
{
    settings->SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 0.5f, 1));
    // The query is a global hook. It is put back to null right after SetupAmbient, before any
    // check, so later tests do not run in linear space.
    SetActiveColorSpaceQuery([] { return 1; });
    device->ClearCalls();
    settings->SetupAmbient(*device);
    SetActiveColorSpaceQuery(nullptr);
    float c[4] = {};
    // Calls of another form leave c untouched, and if several match, the last one wins. Without a
    // match c stays zero and the checks fail.
    for (const std::string& call : device->Calls())
        std::sscanf(call.c_str(), "SetAmbient((%g %g %g %g))", &c[0], &c[1], &c[2], &c[3]);
    // The order shows in the number: 0.5 linearised is about 0.214, and half of that is 0.107.
    // Halving first would give about 0.051. Alpha is halved but not linearised, so 1 becomes 0.5.
    EXPECT_NEAR(0.107f, c[0], 1e-3f);
    EXPECT_NEAR(0.107f, c[2], 1e-3f);
    EXPECT_FLOAT_EQ(0.5f, c[3]);
}

TEST_F(RenderSettingsTest, ScriptsMaySetWhatALoadClamps)
{
    // The setters store 2 and 3 unchanged. CheckConsistency then brings both down to the upper
    // limit of 1.
    settings->SetHaloStrength(2);
    settings->SetFogDensity(3);
    EXPECT_EQ(2, settings->GetHaloStrength());
    settings->CheckConsistency();
    EXPECT_EQ(1, settings->GetHaloStrength());
    EXPECT_EQ(1, settings->GetFogDensity());
}

TEST_F(RenderSettingsTest, DefaultsOfANewScene)
{
    EXPECT_FLOAT_EQ(0.2f, settings->GetAmbientLight().g);
    EXPECT_FALSE(settings->GetUseFog());
    EXPECT_EQ(3, settings->GetFogMode());
    EXPECT_EQ(300, settings->GetLinearFogEnd());
    EXPECT_FLOAT_EQ(0.5f, settings->GetHaloStrength());
    EXPECT_EQ(nullptr, settings->GetSkyboxMaterial());
    // Older scenes wrote the ambient colour under its former name.
    const FieldRenameSet* renames = FindFieldRenames("RenderSettings", "m_AmbientLight");
    // Must be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(nullptr, renames);
    EXPECT_EQ(1u, renames->count("m_Ambient"));
}

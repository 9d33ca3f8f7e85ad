// The lightmapped branch of the per-object lightmap set-up, on real lightmap settings and textures.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/CameraRendering/TextureObjectFixture.h"

namespace
{
// Runs SetupLightmapShaderState against real settings and textures, then reads the results from
// three places: the global keyword set, the built-in texture environments and the vectors and
// matrices held by the device.
class LightmapShaderStateTest : public TextureObjectTest
{
  protected:
    void SetUp() override
    {
        TextureObjectTest::SetUp();
        InitializeBuiltinParamNames();
    }
    void TearDown() override
    {
        // Keywords and default texture ids are global, and the tests change both. Left alone, they
        // would carry over into the next test.
        g_ShaderKeywords.Reset();
        ResetDefaultTextureIDs();
        TextureObjectTest::TearDown();
    }
    // One lightmap: far and near textures, no third.
    LightmapSettings* MakeSettings(int mode)
    {
        // Both textures are kept in members so that a test can compare their ids with what was
        // bound. The settings hold exactly one lightmap, so index 0 is valid and index 1 is
        // already past the end.
        LightmapSettings* settings = Make<LightmapSettings>();
        LightmapData data;
        m_Far = MakeTexture(4, 4, kTexFormatRGBA32);
        m_Near = MakeTexture(4, 4, kTexFormatRGBA32);
        data.m_Lightmap = PPtr<Texture2D>(m_Far);
        data.m_IndirectLightmap = PPtr<Texture2D>(m_Near);
        settings->SetLightmaps({data});
        EXPECT_TRUE(settings->SetLightmapsMode(mode));
        return settings;
    }
    static bool Keyword(const char* name) { return g_ShaderKeywords.IsEnabled(GetShaderKeywordIndex(name)); }
    // Returns the texture id in effect for a built-in name. An unknown name fails the test, then
    // falls back to entry 0 so the lookup keeps a valid index.
    static int TextureOf(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinTexEnvParam(name, &index)) << name;
        return GetBuiltinTexEnv(index < 0 ? 0 : index).GetEffectiveTextureID();
    }
    const float* Vector(const char* name) const
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
        return m_Device.GetBuiltinParamValues().vectors[index < 0 ? 0 : index];
    }
    // The pointer leads into the device's own values, so it shows the state at the time it is
    // read, not at the time of the call.
    const float* Matrix(const char* name) const
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinMatrixParam(name, &index)) << name;
        return m_Device.GetBuiltinParamValues().matrices[index < 0 ? 0 : index];
    }

    Texture2D* m_Far = nullptr;
    Texture2D* m_Near = nullptr;
};
} // namespace

TEST_F(LightmapShaderStateTest, ALightmappedObjectGetsItsKeywordsTexturesAndScaleOffset)
{
    const LightmapSettings* settings = MakeSettings(kLightmapsModeSingle);
    const int kDefaultWhite = 77; // any id the settings' textures do not have
    // Set before the shader state is built, because the third texture, which the lightmap lacks,
    // resolves to this default.
    SetDefaultTextureID(kTexDim2D, kDefaultWhite);
    const float st[4] = {0.5f, 0.25f, 0.125f, 0.75f};
    // The ASSERT stops the test if the set-up refuses the lightmap, since the checks below would
    // then read state that was never written.
    ASSERT_TRUE(SetupLightmapShaderState(settings, 0, st, true));
    EXPECT_TRUE(Keyword("LIGHTMAP_ON"));
    EXPECT_FALSE(Keyword("LIGHTMAP_OFF"));
    EXPECT_TRUE(Keyword("DIRLIGHTMAP_OFF")) << "single lightmaps are not directional";
    EXPECT_FALSE(Keyword("DIRLIGHTMAP_ON"));
    EXPECT_EQ(int(m_Far->GetTextureID()), TextureOf("norvo_Lightmap"));
    EXPECT_EQ(int(m_Near->GetTextureID()), TextureOf("norvo_LightmapInd"));
    EXPECT_EQ(kDefaultWhite, TextureOf("norvo_LightmapThird")) << "the missing third";
    // The vector carries scale and offset exactly as passed in: scale in x and y, offset in z and
    // w.
    const float* written = Vector("norvo_LightmapST");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(st[i], written[i]) << i;
    // Column-major: (0,0) x, (1,1) y, (0,3) z, (1,3) w, the rest identity.
    const float expected[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, 0.125f, 0.75f, 0, 1};
    const float* matrix = Matrix("norvo_LightmapMatrix");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected[i], matrix[i]) << i;
}

// The mode stored in the settings decides the directional keyword, and its ON and OFF forms must
// swap together.
TEST_F(LightmapShaderStateTest, DirectionalLightmapsTurnTheDirectionalKeywordOn)
{
    const LightmapSettings* settings = MakeSettings(kLightmapsModeDirectional);
    const float st[4] = {1, 1, 0, 0};
    ASSERT_TRUE(SetupLightmapShaderState(settings, 0, st, false));
    EXPECT_TRUE(Keyword("DIRLIGHTMAP_ON"));
    EXPECT_FALSE(Keyword("DIRLIGHTMAP_OFF"));
    // Runs straight after a successful set-up on purpose: a refused index has to switch both
    // keyword pairs back to OFF, not leave the previous object's lightmap keywords enabled.
    EXPECT_FALSE(SetupLightmapShaderState(settings, 1, st, false)) << "an index past the lightmaps";
    EXPECT_TRUE(Keyword("LIGHTMAP_OFF"));
    EXPECT_TRUE(Keyword("DIRLIGHTMAP_OFF"));
}

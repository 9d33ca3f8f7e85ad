// What a camera publishes and decides around its render: built-in time values with the delta-time
// clamp, LOD fade keywords, lightmap keywords and the render loop's temporary textures.
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/CameraRendering/CameraShaderProps.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
class CameraRenderTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        device = &MakeRecordingGfxDeviceCurrent();
        InitializeBuiltinParamNames();
    }
    void TearDown() override
    {
        g_ShaderKeywords.Reset();
        ResetGfxDeviceGlobals();
        CameraTest::TearDown();
    }
    const float* Vector(const char* name) const
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
        return device->GetBuiltinParamValues().vectors[index < 0 ? 0 : index];
    }
    static bool Keyword(const char* name) { return g_ShaderKeywords.IsEnabled(GetShaderKeywordIndex(name)); }

    RecordingGfxDevice* device = nullptr;
};
} // namespace

TEST(ShaderDeltaTime, ClampedToAFiftiethOfASecondAndAFifthOfASecond)
{
    const struct
    {
        float dt, published;
    } cases[] = {{0.001f, 0.005f}, {0.0f, 0.005f}, {-1.0f, 0.005f}, {NAN, 0.005f}, {0.1f, 0.1f}, {0.5f, 0.2f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.published, ClampShaderDeltaTime(c.dt)) << c.dt;
}

TEST_F(CameraRenderTest, TimeValuesAtTheStartOfTime)
{
    // No time manager yet: time 0, and a delta of 0 reaches shaders as the lower bound.
    SetCameraShaderProps(*MakeCamera());
    const float* t = Vector("_Time");
    EXPECT_EQ(0, t[1]);
    const float* dt = Vector("norvo_DeltaTime");
    EXPECT_FLOAT_EQ(0.005f, dt[0]);
    EXPECT_FLOAT_EQ(200, dt[1]);
    EXPECT_FLOAT_EQ(0.005f, dt[2]);
    EXPECT_FLOAT_EQ(200, dt[3]);
}

TEST_F(CameraRenderTest, LODFadeKeywordIsOffOnlyForTheNoFadeValue)
{
    SetupLODFade(*device, 1.0f, 1);
    EXPECT_TRUE(Keyword("ENABLE_LOD_FADE"));
    SetupLODFade(*device, 0.999f, 1);
    EXPECT_FALSE(Keyword("ENABLE_LOD_FADE"));
}

TEST_F(CameraRenderTest, ObjectsWithoutALightmapGetTheOffKeywords)
{
    const float st[4] = {1, 1, 0, 0};
    g_ShaderKeywords.Enable(GetShaderKeywordIndex("LIGHTMAP_ON"));
    g_ShaderKeywords.Enable(GetShaderKeywordIndex("DIRLIGHTMAP_ON"));
    for (int index : {255, 0, -1, 3})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(SetupLightmapShaderState(nullptr, index, st, true));
        EXPECT_TRUE(Keyword("LIGHTMAP_OFF"));
        EXPECT_FALSE(Keyword("LIGHTMAP_ON"));
        EXPECT_TRUE(Keyword("DIRLIGHTMAP_OFF"));
        EXPECT_FALSE(Keyword("DIRLIGHTMAP_ON"));
    }
}

std::vector<Camera*>& GUILayerRenders()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

// Rendered from script, a disabled camera still draws its GUI layer; not with a replacement shader, and not
// in the frame's own renders.
TEST_F(CameraRenderTest, ExplicitRendersDrawTheGUILayerUnlessAShaderReplacesTheMaterials)
{
    const CameraComponentHooks saved = GetCameraComponentHooks();
    GetCameraComponentHooks().renderGUILayer = [](Camera& camera) { GUILayerRenders().push_back(&camera); };
    GUILayerRenders().clear();
    Camera* camera = MakeCamera();
    camera->SetEnabled(false);

    camera->StandaloneRender(Camera::kRenderFlagSetTarget, 0, std::string());
    EXPECT_EQ(GUILayerRenders(), (std::vector<Camera*>{camera}));
    camera->StandaloneRender(Camera::kRenderFlagSetTarget, camera->GetInstanceID(), "RenderType");
    EXPECT_EQ(1u, GUILayerRenders().size()) << "a replacement shader draws no GUI layer";

    CullResults results;
    camera->CullWithReplacement(0, std::string(), results);
    camera->Render(results, 0);
    EXPECT_EQ(1u, GUILayerRenders().size()) << "the frame's render of a disabled camera";
    GetCameraComponentHooks() = saved;
}

TEST_F(CameraRenderTest, TemporaryTexturesPastEightAreAllKept)
{
    // The list grows rather than dropping a texture, which would never go back to the pool.
    Camera* camera = MakeCamera();
    RenderLoop& loop = camera->GetRenderLoop();
    RenderTexture* textures[10];
    for (int i = 0; i < 10; ++i)
    {
        // Only listed, never released here: any distinct addresses do.
        textures[i] = reinterpret_cast<RenderTexture*>(&textures[i]);
        AddTemporaryTexture(loop, textures[i]);
    }
    ASSERT_EQ(10u, loop.tempTextures.size());
    EXPECT_EQ(textures[9], loop.tempTextures[9]);
}

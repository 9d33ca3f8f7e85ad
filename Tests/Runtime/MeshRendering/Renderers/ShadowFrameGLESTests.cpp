// Real-time shadows drawn on the OpenGL ES 2.0 device: a directional light throws a small quad's
// shadow onto a receiving plane, and the frame read back shows the shadowed texels darker by the
// light's shadow strength.
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"
#include "Tests/Runtime/MeshRendering/Renderers/ShadowQualityFixture.h"

#include <cmath>

namespace
{
class ShadowFrameGLES : public ForwardFrameGLES
{
  protected:
    void SetUp() override
    {
        ForwardFrameGLES::SetUp();
        if (IsSkipped())
            return;
        ownsPool = !HasTemporaryRenderTexturePool();
        if (ownsPool)
            InitTemporaryRenderTexturePool();
        quality = InstallShadowQuality();
        // A near far plane keeps the map's texels small: the shadow distance stops at it.
        camera->SetFar(6);
        // The depth-compare path needs its own sampler variant; the depth map is read as a value here.
        savedNative = GetGraphicsCaps().hasNativeShadowMap;
        GetGraphicsCaps().hasNativeShadowMap = 0;
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            GetGraphicsCaps().hasNativeShadowMap = savedNative;
            SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
            ResetShadowKeywords();
            if (ownsPool)
            {
                GetTemporaryRenderTexturePool().ReleaseAll();
                ReleaseTemporaryRenderTexturePool();
            }
        }
        ForwardFrameGLES::TearDown();
    }

    // The light tilted about y so that its shadow falls sideways: a caster at x = -0.4, two units in
    // front of the plane, shades the plane around x = +0.4.
    Light* TiltedLight(float strength)
    {
        const float angle = std::atan(0.4f);
        Light* light =
            AddLight(Light::kDirectional, Vector3f(0, 0, 0),
                     Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)), ColorRGBAf(0.25f, 0.25f, 0.25f, 1));
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Strength = strength;
        light->SetShadowSettings(shadows);
        return light;
    }

    // Pixel column of world x on the [-1, 1] frame.
    static int Column(float x) { return int((x + 1) * 0.5f * kSize); }

    QualitySettings* quality = nullptr;
    bool ownsPool = false;
    uint8_t savedNative = 0;
};
} // namespace

// Off: the receiver reads the shadow map itself; on: the collector's screen-space texture.
class ShadowFrameGLESPaths : public ShadowFrameGLES, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ShadowFrameGLESPaths, ACastersShadowDarkensTheReceiverByTheShadowStrength)
{
    ASSERT_TRUE(DeviceSupportsShadows()) << "the device needs depth render textures";
    const uint8_t savedScreenSpace = GetGraphicsCaps().hasScreenSpaceShadows;
    GetGraphicsCaps().hasScreenSpaceShadows = GetParam() ? 1 : 0;
    settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    TiltedLight(0.75f);
    MeshRenderer* receiver = LitMesh(Quad(1.0f), ColorRGBAf(1, 1, 1, 1), 5, "Normal-Diffuse.shader");
    receiver->m_CastShadows = false;
    MeshRenderer* caster = LitMesh(Quad(0.25f), ColorRGBAf(1, 1, 1, 1), 3, "Normal-Diffuse.shader");
    caster->m_ReceiveShadows = false;
    static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.4f, 0, 3));
    RenderFrame();

    // Twice the light times N.L (the light leans by atan 0.4); a quarter of that in the shadow.
    const float lambert = 1 / std::sqrt(1 + 0.4f * 0.4f);
    const int lit = Byte(2 * 0.25f * lambert);
    const int shadowed = Byte(2 * 0.25f * lambert * 0.25f);
    const int row = kSize / 2;
    ExpectColor(target->Pixel(Column(0.4f), row), shadowed, shadowed, shadowed, 3);
    ExpectColor(target->Pixel(Column(0.4f), 1), lit, lit, lit, 3);
    ExpectColor(target->Pixel(Column(0.9f), row), lit, lit, lit, 3);
    // The caster itself, lit and unshadowed.
    ExpectColor(target->Pixel(Column(-0.4f), row), lit, lit, lit, 3);
    GetGraphicsCaps().hasScreenSpaceShadows = savedScreenSpace;
}

INSTANTIATE_TEST_SUITE_P(MapAndScreenSpace, ShadowFrameGLESPaths, ::testing::Bool());

TEST_F(ShadowFrameGLES, WithoutShadowsInTheQualityLevelTheReceiverStaysLit)
{
    quality->GetLevels()[size_t(quality->GetCurrentIndex())].shadows = 0;
    settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    TiltedLight(1);
    LitMesh(Quad(1.0f), ColorRGBAf(1, 1, 1, 1), 5, "Normal-Diffuse.shader")->m_CastShadows = false;
    MeshRenderer* caster = LitMesh(Quad(0.25f), ColorRGBAf(1, 1, 1, 1), 3, "Normal-Diffuse.shader");
    static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.4f, 0, 3));
    RenderFrame();
    const int lit = Byte(2 * 0.25f / std::sqrt(1 + 0.4f * 0.4f));
    ExpectColor(target->Pixel(Column(0.4f), kSize / 2), lit, lit, lit, 3);
}

// Real-time shadows drawn on the OpenGL ES 2.0 and 3.0 devices: a directional light throws a small
// quad's shadow onto a receiving plane, and the frame read back shows the shadowed texels darker by
// the light's shadow strength. The ES 3 device compares depth in hardware (native shadow maps).
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"
#include "Tests/Runtime/MeshRendering/Renderers/ShadowQualityFixture.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace
{
template <class DeviceTest> class ShadowFrame : public ForwardFrameOn<DeviceTest>
{
  protected:
    using Base = ForwardFrameOn<DeviceTest>;
    using Base::camera;
    using Base::kSize;
    using Base::settings;
    using Base::target;
    static constexpr bool kGLES3 = std::is_same<DeviceTest, GLES30Device>::value;
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        ownsPool = !HasTemporaryRenderTexturePool();
        if (ownsPool)
            InitTemporaryRenderTexturePool();
        quality = InstallShadowQuality();
        // A near far plane keeps the map's texels small: the shadow distance stops at it.
        camera->SetFar(6);
        // The ES 2 device reads the depth map as a value (Mesa's ES 2 contexts may offer the
        // comparison too); the ES 3 device always compares in hardware.
        savedNative = GetGraphicsCaps().hasNativeShadowMap;
        if (!kGLES3)
            GetGraphicsCaps().hasNativeShadowMap = 0;
    }
    void TearDown() override
    {
        if (!this->IsSkipped())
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
        Base::TearDown();
    }

    // The light tilted about y so that its shadow falls sideways: a caster at x = -0.4, two units in
    // front of the plane, shades the plane around x = +0.4.
    Light* TiltedLight(float strength)
    {
        const float angle = std::atan(0.4f);
        Light* light = this->AddLight(Light::kDirectional, Vector3f(0, 0, 0),
                                      Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)),
                                      ColorRGBAf(0.25f, 0.25f, 0.25f, 1));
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

using ShadowFrameDevices = ::testing::Types<GLES20Device, GLES30Device>;
TYPED_TEST_SUITE(ShadowFrame, ShadowFrameDevices);

// The receiver reads the shadow map itself, then the collector's screen-space texture.
TYPED_TEST(ShadowFrame, ACastersShadowDarkensTheReceiverByTheShadowStrength)
{
    ASSERT_TRUE(DeviceSupportsShadows()) << "the device needs depth render textures";
    const uint8_t savedScreenSpace = GetGraphicsCaps().hasScreenSpaceShadows;
    this->settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    this->TiltedLight(0.75f);
    MeshRenderer* receiver = this->LitMesh(this->Quad(1.0f), ColorRGBAf(1, 1, 1, 1), 5, "Normal-Diffuse.shader");
    receiver->m_CastShadows = false;
    MeshRenderer* caster = this->LitMesh(this->Quad(0.25f), ColorRGBAf(1, 1, 1, 1), 3, "Normal-Diffuse.shader");
    caster->m_ReceiveShadows = false;
    static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.4f, 0, 3));
    // Twice the light times N.L (the light leans by atan 0.4); a quarter of that in the shadow.
    const float lambert = 1 / std::sqrt(1 + 0.4f * 0.4f);
    const int lit = Byte(2 * 0.25f * lambert);
    const int shadowed = Byte(2 * 0.25f * lambert * 0.25f);
    const int row = this->kSize / 2;
    for (bool screenSpace : {false, true})
    {
        SCOPED_TRACE(screenSpace ? "screen space" : "from the map");
        GetGraphicsCaps().hasScreenSpaceShadows = screenSpace ? 1 : 0;
        this->ClearTo(1, 1, 1);
        this->RenderFrame();
        ReadbackTarget& target = *this->target;
        this->ExpectColor(target.Pixel(this->Column(0.4f), row), shadowed, shadowed, shadowed, 3);
        this->ExpectColor(target.Pixel(this->Column(0.4f), 1), lit, lit, lit, 3);
        this->ExpectColor(target.Pixel(this->Column(0.9f), row), lit, lit, lit, 3);
        // The caster itself, lit and unshadowed.
        this->ExpectColor(target.Pixel(this->Column(-0.4f), row), lit, lit, lit, 3);
    }
    GetGraphicsCaps().hasScreenSpaceShadows = savedScreenSpace;
}

TYPED_TEST(ShadowFrame, WithoutShadowsInTheQualityLevelTheReceiverStaysLit)
{
    QualitySettings& quality = *this->quality;
    quality.GetLevels()[size_t(quality.GetCurrentIndex())].shadows = 0;
    this->settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    this->TiltedLight(1);
    this->LitMesh(this->Quad(1.0f), ColorRGBAf(1, 1, 1, 1), 5, "Normal-Diffuse.shader")->m_CastShadows = false;
    MeshRenderer* caster = this->LitMesh(this->Quad(0.25f), ColorRGBAf(1, 1, 1, 1), 3, "Normal-Diffuse.shader");
    static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.4f, 0, 3));
    this->RenderFrame();
    const int lit = Byte(2 * 0.25f / std::sqrt(1 + 0.4f * 0.4f));
    this->ExpectColor(this->target->Pixel(this->Column(0.4f), this->kSize / 2), lit, lit, lit, 3);
}

// Each device builds its own twin of every program of the shadow and pre-pass shaders, without a
// word on the console; the ES 3 device keeps the native-comparison variants besides.
TYPED_TEST(ShadowFrame, TheShadowAndPrePassShadersBuildEveryVariantSilently)
{
    for (const char* resource : {"Normal-Diffuse.shader", "Camera-DepthTexture.shader", "Shadow-ScreenBlur.shader",
                                 "Internal-PrePassLighting.shader", "Internal-CombineDepthNormals.shader",
                                 "Internal-PrePassCollectShadows.shader", "Camera-DepthNormalTexture.shader",
                                 "Shadow-ScreenBlurRotated.shader"})
    {
        SCOPED_TRACE(resource);
        LogCapture capture;
        Shader* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(shader->SetScript(FindBuiltinShaderSource(resource)));
        EXPECT_TRUE(shader->IsSupported());
        size_t subPrograms = 0;
        const auto programOf = [](const ShaderKit::Pass& pass)
        {
            for (int slot = 0; slot < ShaderKit::kPassProgramSlots; ++slot)
                if (const ShaderKit::Program* program = pass.state.programs.GetProgram(slot))
                    return program;
            return static_cast<const ShaderKit::Program*>(nullptr);
        };
        for (const ShaderKit::Pass* pass : shader->GetShaderKitShader()->subShaders.at(0)->passes)
        {
            const ShaderKit::Program* program = programOf(*pass);
            ASSERT_NE(nullptr, program);
            for (size_t i = 0; i < program->GetSubProgramCount(); ++i)
                EXPECT_TRUE(program->GetSubProgram(i)->CanRun());
            subPrograms += program->GetSubProgramCount();
        }
        EXPECT_GT(subPrograms, 0u);
        if (std::string(resource) == "Normal-Diffuse.shader")
        {
            // Off, depth, screen, and native where the device compares in hardware.
            const ShaderKit::Pass* forwardBase = shader->GetShaderKitShader()->subShaders[0]->passes[0];
            EXPECT_EQ(this->kGLES3 ? 4u : 3u, programOf(*forwardBase)->GetSubProgramCount());
        }
        EXPECT_EQ("", capture.All());
        DestroySingleObject(shader);
    }
}

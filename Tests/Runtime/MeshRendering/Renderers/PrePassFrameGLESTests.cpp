// The light pre-pass path on the OpenGL ES 2.0 and 3.0 devices: a lit scene drawn through normals,
// stencil tags, the light buffer and the final pass looks as the forward path draws it, and a view
// no light reaches reads an empty 16 x 16 light buffer.
#include "Runtime/CameraRendering/CameraTextureServices.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/BuiltinPrePassShaderSources.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// The built-in GLSL shaders carry OpenGL ES 2 programs only; the ES 3 device builds the same text
// under its own header.
std::string ForDevice(const std::string& source, bool gles3)
{
    std::string text = source;
    if (!gles3)
        return text;
    const std::string from = "\"!!GLES\n", to = "\"!!GLES3\n";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The built-in diffuse shader's lighting without its shadow variants, with its pre-pass passes.
const char* const kLitShader = "Shader \"Test/Lit\" {\n"
                               "  Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) }\n"
                               "  SubShader {\n"
                               "    Tags { \"RenderType\" = \"Opaque\" }\n"
                               "    Pass {\n"
                               "      Tags { \"LightMode\" = \"ForwardBase\" }\n"
                               "      Program \"vp\" {\n"
                               "        SubProgram { Bind \"vertex\" Vertex Bind \"normal\" Normal \"!!GLES\n"
                               "uniform highp mat4 _Object2World;\n"
                               "uniform highp vec4 _WorldSpaceLightPos0;\n"
                               "uniform highp vec4 _LightColor0;\n"
                               "uniform highp vec4 glstate_lightmodel_ambient;\n"
                               "uniform highp vec4 _Color;\n"
                               "varying highp vec3 lit;\n"
                               "#ifdef VERTEX\n"
                               "attribute highp vec4 _glesVertex;\n"
                               "attribute highp vec3 _glesNormal;\n"
                               "uniform highp mat4 glstate_matrix_mvp;\n"
                               "void main() {\n"
                               "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                               "  highp vec3 n = normalize(mat3(_Object2World) * _glesNormal);\n"
                               "  lit = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0;\n"
                               "}\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n"
                               "void main() {\n"
                               "  gl_FragColor = vec4(_Color.rgb * (glstate_lightmodel_ambient.rgb * 2.0 + lit), "
                               "_Color.a);\n"
                               "}\n"
                               "#endif\n"
                               "\" }\n"
                               "      }\n"
                               "    }\n" NORVO_PREPASS_DIFFUSE_PASSES "  }\n"
                               "}\n";

// Within this many 8-bit steps per channel: the light buffer holds exp2(-light) in 8 bits and the
// normals texture 8 bits per axis, each about one step of the final colour.
const int kDeferredTolerance = 3;

template <class DeviceTest> class PrePassFrame : public ForwardFrameOn<DeviceTest>
{
  protected:
    static constexpr bool kGLES3 = std::is_same<DeviceTest, GLES30Device>::value;
    using Base = ForwardFrameOn<DeviceTest>;
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        ownsPool = !HasTemporaryRenderTexturePool();
        if (ownsPool)
            InitTemporaryRenderTexturePool();
        InstallCameraTextureServices(); // the camera's intermediate target is of its size
        mapper =
            static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        for (const char* resource :
             {"Internal-BlitCopy.shader", "Internal-PrePassLighting.shader", "Internal-CombineDepthNormals.shader"})
        {
            Shader* shader =
                static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            ASSERT_TRUE(shader->SetScript(ForDevice(FindBuiltinShaderSource(resource), kGLES3))) << resource;
            mapper->AddShader(PPtr<Shader>(shader), shader->GetName());
        }
        // Mesa's devices have what the path needs but too little reported memory to derive it.
        savedDeferred = GetGraphicsCaps().hasDeferredLighting;
        GetGraphicsCaps().hasDeferredLighting = 1;
        Camera& camera = *this->camera;
        camera.SetOrthographic(false); // the path needs a perspective camera
        camera.SetFieldOfView(60);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    }
    void TearDown() override
    {
        if (!this->IsSkipped())
        {
            GetGraphicsCaps().hasDeferredLighting = savedDeferred;
            // The shared materials are held by instance id, which the next test's objects reuse.
            ResetPrePassGlobals();
            ResetBlitGlobals();
            SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
            RenderTexture::SetActive(nullptr);
            if (ownsPool)
            {
                GetTemporaryRenderTexturePool().ReleaseAll();
                ReleaseTemporaryRenderTexturePool();
            }
        }
        Base::TearDown();
    }

    std::vector<uint32_t> Frame()
    {
        std::vector<uint32_t> pixels;
        for (int j = 0; j < this->kSize; ++j)
            for (int i = 0; i < this->kSize; ++i)
                pixels.push_back(this->target->Pixel(i, j));
        return pixels;
    }

    // Draws the scene with each path and compares the two frames pixel by pixel.
    void ExpectDeferredMatchesForward()
    {
        Camera& camera = *this->camera;
        camera.SetRenderingPathSetting(Camera::kRenderPathForward);
        this->RenderFrame();
        const std::vector<uint32_t> forward = Frame();

        camera.SetRenderingPathSetting(Camera::kRenderPathPrePass);
        ASSERT_EQ(Camera::kRenderPathPrePass, camera.GetRenderingPath());
        this->ClearTo(1, 1, 1);
        this->RenderFrame();
        const std::vector<uint32_t> deferred = Frame();
        int covered = 0;
        for (size_t k = 0; k < forward.size(); ++k)
        {
            this->ExpectColor(deferred[k], Red(forward[k]), Green(forward[k]), Blue(forward[k]), kDeferredTolerance);
            covered += Blue(forward[k]) != 255 ? 1 : 0;
        }
        EXPECT_GT(covered, int(forward.size()) / 2); // the scene covers the frame, not just the clear colour
    }

    // On the ES 2 device the built-in diffuse shader; on ES 3 its lighting in a shader of the test.
    MeshRenderer* Lit(::Mesh* mesh, const ColorRGBAf& color, float z)
    {
        if (!kGLES3)
            return this->LitMesh(mesh, color, z, "Normal-Diffuse.shader");
        MeshRenderer* renderer = this->LitMesh(mesh, color, z);
        Norvo::Material* material = Norvo::Material::CreateMaterialFromSource(ForDevice(kLitShader, true).c_str(), 0);
        material->SetColor(GetPropertyID("_Color"), color);
        renderer->SetMaterial(material, 0);
        return renderer;
    }

    // A lit backdrop over the whole view, a nearer quad in layer 5 that the light leaves out, and a
    // quad whose shader has no pre-pass passes (drawn by the forward loop on both paths).
    void BuildScene()
    {
        this->settings->SetAmbientLight(ColorRGBAf(0.3f, 0.2f, 0.1f, 1));
        Light* light = this->AddLight(Light::kDirectional, Vector3f(0, 0, 0), Quaternionf(0.2f, 0.25f, 0, 0.947f),
                                      ColorRGBAf(0.6f, 0.5f, 0.4f, 1));
        light->SetCullingMask(~(1u << 5));
        Lit(this->Grid(4, 6), ColorRGBAf(0.8f, 0.7f, 0.6f, 1), 5);
        MeshRenderer* unlit = Lit(this->Quad(0.6f), ColorRGBAf(0.2f, 0.9f, 0.5f, 1), 4);
        static_cast<Transform*>(unlit->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.9f, 0.4f, 4));
        unlit->GetGameObject()->SetLayer(5);
        MeshRenderer* forwardOnly = this->LitQuad(ColorRGBAf(0.9f, 0.3f, 0.2f, 1), 3.5f);
        static_cast<Transform*>(forwardOnly->GetGameObject()->GetTransform())->SetPosition(Vector3f(0.8f, -0.6f, 3.5f));
    }

    ScriptMapper* mapper = nullptr;
    bool ownsPool = false;
    uint8_t savedDeferred = 0;
};

using PrePassFrameGLES2 = PrePassFrame<GLES20Device>;
using PrePassFrameGLES3 = PrePassFrame<GLES30Device>;

// The texture's pixels once the device has carried out what it keeps pending.
std::vector<uint32_t> ReadTexture(RenderTexture& texture)
{
    static_cast<GfxDeviceGLES20&>(GetGfxDevice()).FlushPendingState();
    const GLuint name = GLuint(GetGLTextureNameMap().Find(texture.GetTextureID()));
    return ReadTexturePixels(name, 0, texture.GetWidth(), texture.GetHeight());
}
} // namespace

TEST_F(PrePassFrameGLES2, DrawsTheSameSceneAsTheForwardPath)
{
    BuildScene();
    ExpectDeferredMatchesForward();
}

TEST_F(PrePassFrameGLES3, DrawsTheSameSceneAsTheForwardPath)
{
    BuildScene();
    ExpectDeferredMatchesForward();
}

TEST_F(PrePassFrameGLES2, WithoutLightsOnlyTheAmbientLightRemains)
{
    settings->SetAmbientLight(ColorRGBAf(0.4f, 0.3f, 0.2f, 1));
    LitMesh(Grid(4, 6), ColorRGBAf(0.8f, 0.7f, 0.6f, 1), 5, "Normal-Diffuse.shader");
    ExpectDeferredMatchesForward();
    ExpectColor(target->Pixel(kSize / 2, kSize / 2), Byte(0.8f * 0.4f), Byte(0.7f * 0.3f), Byte(0.6f * 0.2f),
                kDeferredTolerance);
}

TEST_F(PrePassFrameGLES2, AViewNoLightReachesReadsASixteenSquareEmptyLightBuffer)
{
    for (bool hdr : {false, true})
    {
        RenderTexture* buffer = CreateEmptyLightBuffer(hdr);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(16, buffer->GetWidth());
        EXPECT_EQ(16, buffer->GetHeight());
        const int value = hdr ? 0 : 255;
        for (uint32_t pixel : ReadTexture(*buffer))
            ASSERT_EQ(pixel, uint32_t(value) * 0x01010101u) << "hdr " << hdr;
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(buffer);
    }
}

// With HDR the light buffer holds the light itself, added up by the lighting shader's second pass.
TEST_F(PrePassFrameGLES2, AnHDRCameraDrawsTheSameSceneAsTheForwardPath)
{
    camera->HDR() = true;
    camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);
    if (!camera->UsesHDR())
        GTEST_SKIP() << "the device renders into no HDR texture format";
    BuildScene();
    ExpectDeferredMatchesForward();
}

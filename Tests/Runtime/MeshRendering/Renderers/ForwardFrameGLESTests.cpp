// A camera drawing its scene through the forward loop on the OpenGL ES 2.0 device: what the frame
// holds after the render is read back and compared with colours worked out by hand.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/ShaderWarmup.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/TextureShadingServices.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
GfxDevice* s_Device = nullptr;

// The camera at the origin, orthographic over [-1, 1] in x and y, looking along +z at a quad that
// covers the middle half of the frame, facing it.
class ForwardFrameGLES : public GLES20Device
{
  protected:
    void SetUp() override
    {
        GLES20Device::SetUp();
        if (IsSkipped())
            return;
        StartRendererRegistry();
        s_Device = device.get();
        SetGfxDevice(device.get());
        MeshDeviceServices services;
        services.createVBO = [] { return s_Device->CreateVBO(); };
        services.deleteVBO = [](VBO* vbo) { s_Device->DeleteVBO(vbo); };
        SetMeshDeviceServices(services);
        // The built-in textures bind to their property names ("white") through the shading side.
        InstallTextureShadingServices();
        InitializeBuiltinTextures();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kSize, kSize));

        Norvo::GameObject* cameraObject = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr);
        camera = cameraObject->QueryComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1);
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera->SetNear(0.1f);
        camera->SetFar(20);

        settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->ResetToDefaults();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, settings);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
            ResetForwardLighting();
            ResetBuiltinTextures();
            SetTexturesTextServices(TexturesTextServices());
            StopRendererRegistry();
            SetMeshDeviceServices(MeshDeviceServices());
            SetGfxDevice(nullptr);
        }
        GLES20Device::TearDown();
    }

    // A square of (cells + 1)^2 vertices facing the camera, from -halfSize to halfSize in x and y.
    static ::Mesh* Grid(float halfSize, int cells)
    {
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions, normals;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i)
            {
                positions.push_back(
                    Vector3f(-halfSize + 2 * halfSize * i / cells, -halfSize + 2 * halfSize * j / cells, 0));
                normals.push_back(Vector3f(0, 0, -1));
            }
        std::vector<uint32_t> indices;
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i)
            {
                const uint32_t a = uint32_t(j * (cells + 1) + i), b = a + 1, c = a + uint32_t(cells + 1), d = c + 1;
                indices.insert(indices.end(), {a, c, b, c, d, b});
            }
        mesh->SetVertices(positions.data(), int(positions.size()));
        mesh->SetNormals(normals.data(), int(normals.size()));
        mesh->SetTriangles(indices.data(), int(indices.size()), 0, kTopologyTriangles, 0);
        mesh->RecalculateBounds();
        return mesh;
    }
    static ::Mesh* Quad(float halfSize) { return Grid(halfSize, 1); }

    Light* AddLight(int type, const Vector3f& position, const Quaternionf& rotation, const ColorRGBAf& color)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Light", "Transform", "Light", nullptr);
        Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        Light* light = gameObject->QueryComponent<Light>();
        light->SetType(type);
        light->SetColor(color);
        return light;
    }

    MeshRenderer* LitQuad(const ColorRGBAf& color, float z) { return LitMesh(Quad(0.5f), color, z); }

    MeshRenderer* LitMesh(::Mesh* mesh, const ColorRGBAf& color, float z)
    {
        Norvo::Material* material =
            Norvo::Material::CreateMaterialFromSource(FindBuiltinShaderSource("Normal-VertexLit.shader"), 0);
        material->SetColor(GetPropertyID("_Color"), color);
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Quad", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f(0, 0, z));
        MeshRenderer* renderer = gameObject->QueryComponent<MeshRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        return renderer;
    }

    void RenderFrame()
    {
        Renderer::ProcessPendingList();
        CullResults results;
        camera->Cull(results);
        ASSERT_TRUE(results.isValid);
        camera->Render(results, Camera::kRenderFlagSetTarget);
    }

    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
};

// 8-bit channel of a colour in [0, 1].
int Byte(float value)
{
    return int(value * 255.0f + 0.5f);
}
} // namespace

TEST_F(ForwardFrameGLES, ClearColourAroundAmbientLitGeometry)
{
    settings->SetAmbientLight(ColorRGBAf(0.4f, 0.4f, 0.4f, 1));
    LitQuad(ColorRGBAf(1, 0.5f, 0.25f, 1), 5);
    RenderFrame();
    // Ambient reaches the device halved and the pass doubles it back: ambient times the colour.
    const int tolerance = 3;
    ExpectColor(target->Pixel(8, 8), Byte(0.4f), Byte(0.2f), Byte(0.1f), tolerance);
    ExpectColor(target->Pixel(1, 1), 0, 0, 255, tolerance);
    ExpectColor(target->Pixel(14, 14), 0, 0, 255, tolerance);
}

TEST_F(ForwardFrameGLES, DirectionalLightAddsItsDiffuseTerm)
{
    settings->SetAmbientLight(ColorRGBAf(0.4f, 0.4f, 0.4f, 1));
    // Straight onto the quad's face: the light's +z is the camera's view direction.
    AddLight(Light::kDirectional, Vector3f(0, 0, 0), Quaternionf::identity(), ColorRGBAf(0.25f, 0.25f, 0.25f, 1));
    LitQuad(ColorRGBAf(1, 0.5f, 0.25f, 1), 5);
    RenderFrame();
    // (ambient / 2 + light) x colour, doubled.
    ExpectColor(target->Pixel(8, 8), Byte(0.9f), Byte(0.45f), Byte(0.225f), 3);
}

TEST_F(ForwardFrameGLES, NearerOpaqueGeometryHidesFartherWhateverTheOrder)
{
    settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    LitQuad(ColorRGBAf(0.5f, 0, 0, 1), 4);
    LitQuad(ColorRGBAf(0, 0.5f, 0, 1), 8);
    RenderFrame();
    ExpectColor(target->Pixel(8, 8), Byte(0.5f), 0, 0, 3);
}

TEST_F(ForwardFrameGLES, PointLightFallsOffOverAPlaneAsItsAttenuationSays)
{
    // One vertex on every pixel centre, so each read pixel holds its vertex's lighting exactly.
    const int cells = kSize - 1;
    const float half = float(cells) / kSize;
    settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    const float planeZ = 5, lightZ = 4, range = 3;
    Light* light = AddLight(Light::kPoint, Vector3f(0, 0, lightZ), Quaternionf::identity(), ColorRGBAf(1, 1, 1, 1));
    light->SetRange(range);
    LitMesh(Grid(half, cells), ColorRGBAf(0.5f, 0.5f, 0.5f, 1), planeZ);
    RenderFrame();
    for (int j = 1; j < kSize - 1; ++j)
        for (int i = 1; i < kSize - 1; ++i)
        {
            const float x = (i + 0.5f) * 2 / kSize - 1, y = (j + 0.5f) * 2 / kSize - 1;
            const float d2 = x * x + y * y + (planeZ - lightZ) * (planeZ - lightZ);
            const float attenuation = 1 / (1 + 25 * d2 / (range * range));
            const float lambert = (planeZ - lightZ) / std::sqrt(d2);
            // Twice the material colour 0.5 times the light: attenuation x N.L.
            const int expected = Byte(std::min(1.0f, attenuation * lambert));
            ExpectColor(target->Pixel(i, j), expected, expected, expected, 3);
        }
}

TEST_F(ForwardFrameGLES, ASkyboxFillsWhatGeometryLeavesAndStaysBehindIt)
{
    settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    settings->SetSkyboxMaterial(Norvo::Material::CreateMaterialFromSource(
        "Shader \"Sky\" { SubShader { Pass { ZWrite Off Cull Off Fog { Mode Off } Color (1, 0, 0, 1) } } }", 0));
    camera->SetClearFlags(Camera::kSkybox);
    LitQuad(ColorRGBAf(0, 0.5f, 0, 1), 5);
    RenderFrame();
    ExpectColor(target->Pixel(1, 1), 255, 0, 0, 3);
    ExpectColor(target->Pixel(8, 8), 0, Byte(0.5f), 0, 3);
}

TEST_F(ForwardFrameGLES, WarmupDrawsEveryPassOnceAcrossShaders)
{
    ShaderWarmupCounts counts;
    ASSERT_TRUE(WarmupShaders({}, counts));
    EXPECT_EQ(0, counts.shaders);
    EXPECT_EQ(0, counts.combinations);

    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(
        shader->SetScript("Shader \"A\" { SubShader { Pass { Color (1, 0, 0, 1) } Pass { Color (0, 1, 0, 1) } } }"));
    Shader* lit = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(lit->SetScript(FindBuiltinShaderSource("Normal-VertexLit.shader")));
    ClearTo(0, 0, 1);
    // The second mention of a shader finds its passes handled already.
    ASSERT_TRUE(WarmupShaders({shader, lit, shader, nullptr}, counts));
    EXPECT_EQ(3, counts.shaders);
    EXPECT_EQ(3, counts.combinations);
    ExpectColor(target->Pixel(8, 8), 0, 0, 255, 0); // the triangle is degenerate: nothing shows
}

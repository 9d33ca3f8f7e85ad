// A camera drawing its scene through the forward loop on the OpenGL ES 2.0 device: what the frame
// holds after the render is read back and compared with colours worked out by hand.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/ShaderWarmup.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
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
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            ResetForwardLighting();
            ResetBuiltinTextures();
            SetTexturesTextServices(TexturesTextServices());
            StopRendererRegistry();
            SetMeshDeviceServices(MeshDeviceServices());
            SetGfxDevice(nullptr);
        }
        GLES20Device::TearDown();
    }

    static ::Mesh* Quad(float halfSize)
    {
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const float h = halfSize;
        const Vector3f positions[] = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
        const Vector3f normals[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        mesh->SetVertices(positions, 4);
        mesh->SetNormals(normals, 4);
        const uint32_t indices[] = {0, 2, 1, 2, 3, 1};
        mesh->SetTriangles(indices, 6, 0, kTopologyTriangles, 0);
        mesh->RecalculateBounds();
        return mesh;
    }

    MeshRenderer* LitQuad(const ColorRGBAf& color, float z)
    {
        Norvo::Material* material =
            Norvo::Material::CreateMaterialFromSource(FindBuiltinShaderSource("Normal-VertexLit.shader"), 0);
        material->SetColor(GetPropertyID("_Color"), color);
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Quad", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(Quad(0.5f));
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
};

// 8-bit channel of a colour in [0, 1].
int Byte(float value)
{
    return int(value * 255.0f + 0.5f);
}
} // namespace

TEST_F(ForwardFrameGLES, ClearColourAroundAmbientLitGeometry)
{
    GetDefaultForwardLighting().ambient = ColorRGBAf(0.4f, 0.4f, 0.4f, 1);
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
    AmbientDirectionalLighting& lighting = GetDefaultForwardLighting();
    lighting.ambient = ColorRGBAf(0.4f, 0.4f, 0.4f, 1);
    lighting.hasDirectional = true;
    lighting.directional.direction = Vector3f(0, 0, 1); // straight onto the quad's face
    lighting.directional.color = ColorRGBAf(0.25f, 0.25f, 0.25f, 1);
    LitQuad(ColorRGBAf(1, 0.5f, 0.25f, 1), 5);
    RenderFrame();
    // (ambient / 2 + light) x colour, doubled.
    ExpectColor(target->Pixel(8, 8), Byte(0.9f), Byte(0.45f), Byte(0.225f), 3);
}

TEST_F(ForwardFrameGLES, NearerOpaqueGeometryHidesFartherWhateverTheOrder)
{
    GetDefaultForwardLighting().ambient = ColorRGBAf(1, 1, 1, 1);
    LitQuad(ColorRGBAf(0.5f, 0, 0, 1), 4);
    LitQuad(ColorRGBAf(0, 0.5f, 0, 1), 8);
    RenderFrame();
    ExpectColor(target->Pixel(8, 8), Byte(0.5f), 0, 0, 3);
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

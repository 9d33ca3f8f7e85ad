/*
 * Sets up a camera, render settings and the global services that the render loops need, then lets
 * a test add meshes and lights and render one frame into the device's target. SetUp installs the
 * device and services before it creates scene objects, and TearDown takes them down again with the
 * device last. Tests fill the scene through the helpers, call RenderFrame and then read pixels.
 * When the device test skips itself, none of this is installed and TearDown leaves the globals
 * alone.
 */
#pragma once
// A camera drawing its scene through the render loops on an OpenGL ES device (2.0 unless another
// device fixture is named), with helpers for quads, grids, lights and lit renderers; what the frame
// holds is read back after the render.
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

#include <vector>

// The camera at the origin, orthographic over [-1, 1] in x and y, looking along +z at a quad that
// covers the middle half of the frame, facing it.
template <class DeviceTest> class ForwardFrameOn : public DeviceTest
{
  protected:
    using DeviceTest::device;
    using DeviceTest::kSize;
    void SetUp() override
    {
        DeviceTest::SetUp();
        // A skipped device test has nothing to install services for; TearDown makes the same
        // check, so the two stay paired.
        if (this->IsSkipped())
            return;
        StartRendererRegistry();
        // The buffer hooks below capture nothing and find the device through this static, so it is
        // set before they can be called.
        CurrentDevice() = device.get();
        SetGfxDevice(device.get());
        MeshDeviceServices services;
        services.createVBO = [] { return CurrentDevice()->CreateVBO(); };
        services.deleteVBO = [](VBO* vbo) { CurrentDevice()->DeleteVBO(vbo); };
        SetMeshDeviceServices(services);
        // The built-in textures bind to their property names ("white") through the shading side.
        InstallTextureShadingServices();
        InitializeBuiltinTextures();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kSize, kSize));

        Norvo::GameObject* cameraObject = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr);
        camera = cameraObject->QueryComponent<Camera>();
        camera->SetOrthographic(true);
        // Half the height of the view, which gives y from -1 to 1; the square window set above
        // gives x the same range.
        camera->SetOrthographicSize(1);
        camera->SetClearFlags(Camera::kSolidColor);
        // Blue marks the pixels that geometry leaves uncovered.
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera->SetNear(0.1f);
        camera->SetFar(20);

        settings = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->ResetToDefaults();
        // From here on the render loops can find these settings, so a test changes the frame's
        // ambient light or skybox through the settings member.
        SetManagerPtrInContext(ManagerContext::kRenderSettings, settings);
    }
    void TearDown() override
    {
        if (!this->IsSkipped())
        {
            // Clears the context's pointer before the registry stops, so it is not left pointing
            // at settings that may be gone.
            SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
            ResetForwardLighting();
            ResetBuiltinTextures();
            SetTexturesTextServices(TexturesTextServices());
            // Stops while the mesh services and the device are still installed, so a mesh
            // destroyed here can still release its buffers through deleteVBO.
            StopRendererRegistry();
            SetMeshDeviceServices(MeshDeviceServices());
            SetGfxDevice(nullptr);
        }
        DeviceTest::TearDown();
    }

    // A square of (cells + 1)^2 vertices facing the camera, from -halfSize to halfSize in x and y.
    static ::Mesh* Grid(float halfSize, int cells)
    {
        ::Mesh* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions, normals;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i)
            {
                // Rows run upwards and x varies fastest. With halfSize 0.5 and cells 1, the four
                // vertices are (-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5) and (0.5, 0.5). The division
                // is in floating point, and cells must be at least 1.
                positions.push_back(
                    Vector3f(-halfSize + 2 * halfSize * i / cells, -halfSize + 2 * halfSize * j / cells, 0));
                // The camera looks along +z, so a normal of -z points back at it.
                normals.push_back(Vector3f(0, 0, -1));
            }
        std::vector<uint32_t> indices;
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i)
            {
                // a and b are the lower corners of the cell, c and d the ones above them. A single
                // cell gives the triangles 0, 2, 1 and 2, 3, 1, both clockwise as the camera sees
                // them.
                const uint32_t a = uint32_t(j * (cells + 1) + i), b = a + 1, c = a + uint32_t(cells + 1), d = c + 1;
                indices.insert(indices.end(), {a, c, b, c, d, b});
            }
        mesh->SetVertices(positions.data(), int(positions.size()));
        mesh->SetNormals(normals.data(), int(normals.size()));
        mesh->SetTriangles(indices.data(), int(indices.size()), 0, kTopologyTriangles, 0);
        // Needs the positions set above; culling relies on bounds that match them.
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

    // Spans -0.5 to 0.5 in a view of -1 to 1, hence the middle half of the frame.
    MeshRenderer* LitQuad(const ColorRGBAf& color, float z) { return LitMesh(Quad(0.5f), color, z); }

    // shaderResource names a compiled-in shader source.
    MeshRenderer* LitMesh(::Mesh* mesh, const ColorRGBAf& color, float z,
                          const char* shaderResource = "Normal-VertexLit.shader")
    {
        // Each call makes its own material, so the colour set next does not affect meshes added
        // earlier.
        Norvo::Material* material =
            Norvo::Material::CreateMaterialFromSource(FindBuiltinShaderSource(shaderResource), 0);
        material->SetColor(GetPropertyID("_Color"), color);
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Quad", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        // z has to lie between the camera's near 0.1 and far 20 for the mesh to be drawn.
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f(0, 0, z));
        MeshRenderer* renderer = gameObject->QueryComponent<MeshRenderer>();
        // Makes slot 0 exist before a material is put into it.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        return renderer;
    }

    void RenderFrame()
    {
        // Comes before culling, so that renderers waiting in the pending list are dealt with
        // before the camera gathers what it will draw.
        Renderer::ProcessPendingList();
        CullResults results;
        camera->Cull(results);
        // A failure returns from RenderFrame only; the calling test goes on and reads a target
        // that was not rendered.
        ASSERT_TRUE(results.isValid);
        camera->Render(results, Camera::kRenderFlagSetTarget);
    }

    // Returns a reference so that SetUp can assign through it. The static belongs to one
    // instantiation of the template, so each device test type has its own.
    static GfxDevice*& CurrentDevice()
    {
        static GfxDevice* s_Device = nullptr;
        return s_Device;
    }

    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
};

using ForwardFrameGLES = ForwardFrameOn<GLES20Device>;

// 8-bit channel of a colour in [0, 1].
inline int Byte(float value)
{
    // Adding a half before the cut rounds to nearest: 0.5 gives 127.5, then 128. Values are not
    // clamped, so callers keep them within [0, 1].
    return int(value * 255.0f + 0.5f);
}

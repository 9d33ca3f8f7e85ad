// One camera frame of 1,000 mesh renderers sharing 10 materials, every one of them in view, drawn
// through culling, the render queues, the forward loop and the dynamic batcher onto the OpenGL ES 3.0
// device the player runs on. Measured: the
// main thread's CPU time per frame (the driver's own threads are not counted; its calls on this
// thread are). Goal: at most 4 ms a frame on one core (ratio_to_goal <= 1).
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/Shading/TextureShadingServices.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Devices come from the engine's allocator and go back to it.
struct DeleteDevice
{
    // Used by the unique_ptr in FrameScene in place of a plain delete, which would bypass the
    // engine's allocator. The label names the device's memory category.
    void operator()(GfxDevice* device) const { NORVO_DELETE(device, kMemGfxDevice); }
};

// Also the number the culling result is checked against at the end.
const int kRenderers = 1000;
const int kMaterials = 10;
const double kGoalSeconds = 0.004;
// File-wide so that the buffer callbacks in BuildScene can reach the device without capturing
// anything. It does not own it; FrameScene does.
GfxDevice* s_Device = nullptr;

// Counts the processor time of the calling thread alone, so waiting and other threads add nothing.
// Seconds and nanoseconds are joined: 1 s and 500,000,000 ns give 1.5.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Registers the classes and installs the services the scene needs, so it must run before the first
// object, mesh or material is made.
void StartRegistry()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterMeshRenderingClasses();
        RegisterCameraRenderingClasses();
        RegisterRenderersClasses();
        InstallObjectsServices();
        InstallTransformHierarchyServices();
        InstallRenderersServices();
    };
    StartEngineHost(hostOptions);
}

// A 24-vertex box, small enough for the dynamic batcher.
Mesh* MakeBox()
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<Vector3f> positions, normals;
    std::vector<uint32_t> indices;
    // Three axes with two sides each make 6 faces. Corners are not shared between faces, because
    // each face needs its own normal: 6 x 4 = 24 vertices and 6 x 6 = 36 indices.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
        {
            // n points out of the face, u and v span it along the other two axes. For axis 0 and
            // side -1, n is (-1, 0, 0), u is (0, 0.5, 0) and v is (0, 0, 0.5).
            Vector3f n(0, 0, 0), u(0, 0, 0), v(0, 0, 0);
            (&n.x)[axis] = side;
            (&u.x)[(axis + 1) % 3] = 0.5f;
            (&v.x)[(axis + 2) % 3] = 0.5f;
            // Taken before this face's corners are added, so it is the index of its first one.
            const uint32_t base = uint32_t(positions.size());
            for (int corner = 0; corner < 4; ++corner)
            {
                // Bit 0 of the corner number picks the sign of u, bit 1 that of v. With the face
                // above, corner 0 is (-0.5, -0.5, -0.5) and corner 3 is (-0.5, 0.5, 0.5).
                positions.push_back(n * 0.5f + u * (corner & 1 ? 1.0f : -1.0f) + v * (corner & 2 ? 1.0f : -1.0f));
                normals.push_back(n);
            }
            // Two triangles that share the edge between corners 1 and 2. The second face, with
            // base 4, gets 4, 5, 6 and 6, 5, 7.
            for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u})
                indices.push_back(base + i);
        }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
    // Needs the final vertex positions, so it follows them.
    mesh->RecalculateBounds();
    return mesh;
}

// The benchmark function runs several times (to settle its iteration count): the scene is built
// once, so every run draws the same 1,000 renderers.
struct FrameScene
{
    // Declared before the device so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<ReadbackTarget> target;
    std::unique_ptr<GfxDeviceGLES30, DeleteDevice> device;
    Camera* camera = nullptr;
};

FrameScene& BuildScene()
{
    // The camera pointer doubles as the "already built" mark; later calls return here with the
    // same scene.
    static FrameScene scene;
    if (scene.camera)
        return scene;
    scene.target.reset(new ReadbackTarget(256, 256));
    std::unique_ptr<GfxDeviceGLES30, DeleteDevice>& device = scene.device;
    {
        LogCapture quiet; // the detection prints the driver strings
        device.reset(static_cast<GfxDeviceGLES30*>(CreateGLES30Device()));
    }
    // The framebuffer bound at this point is handed to the device as its back buffer, so nothing
    // may bind another one between creating the target and this query.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    RenderSurfaceGLES2 color, depth;
    // The same 256 x 256 as the target above and the window rectangle below; the three have to
    // agree.
    color.width = depth.width = color.height = depth.height = 256;
    depth.dimensionOrDepthFormat = 1;
    device->SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
    StartRegistry();
    s_Device = device.get();
    SetGfxDevice(device.get());
    MeshDeviceServices services;
    // Mesh buffers are created and deleted through these, so they are installed before any mesh
    // exists.
    services.createVBO = [] { return s_Device->CreateVBO(); };
    services.deleteVBO = [](VBO* vbo) { s_Device->DeleteVBO(vbo); };
    SetMeshDeviceServices(services);
    InstallTextureShadingServices();
    InitializeBuiltinTextures();
    GetRenderManager().SetWindowRect(Rectf(0, 0, 256, 256));

    Norvo::Material* materials[kMaterials];
    for (int m = 0; m < kMaterials; ++m)
    {
        materials[m] = Norvo::Material::CreateMaterialFromSource(FindBuiltinShaderSource("Normal-VertexLit.shader"), 0);
        // Gives each material its own colour: number 3 gets red 0.3, green 0.5 and blue 0.7.
        materials[m]->SetColor(GetPropertyID("_Color"), ColorRGBAf(0.1f * float(m), 0.5f, 1.0f - 0.1f * float(m), 1));
    }
    Mesh* box = MakeBox();
    for (int i = 0; i < kRenderers; ++i)
    {
        // The null pointer ends the list of component names.
        Norvo::GameObject* object =
            Norvo::CreateGameObjectUnchecked("Box", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        object->QueryComponent<MeshFilter>()->SetSharedMesh(box);
        // A grid of 40 columns and 25 rows centred on the view axis: renderer 0 sits at (-19.5,
        // -12, 40), renderer 999 at (19.5, 12, 45). Depth varies from 40 to 46, well inside the
        // far plane of 100.
        static_cast<Transform*>(object->GetTransform())
            ->SetPosition(Vector3f(float(i % 40) - 19.5f, float(i / 40) - 12.0f, 40.0f + float(i % 7)));
        MeshRenderer* renderer = object->QueryComponent<MeshRenderer>();
        renderer->SetMaterialCount(1);
        // Materials alternate from one renderer to the next, and each ends up on 100 of them.
        // Sorting in the render queues therefore has real work to do before draws can be batched.
        renderer->SetMaterial(materials[i % kMaterials], 0);
    }
    Norvo::GameObject* cameraObject = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr);
    Camera* camera = scene.camera = cameraObject->QueryComponent<Camera>();
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetFar(100);
    // Done once here, after the renderers are complete, so that this work does not land in the
    // first measured frame.
    Renderer::ProcessPendingList();

    return scene;
}

void BM_ForwardFrameOf1000MeshRenderers(benchmark::State& state)
{
    // The context has to exist before BuildScene, which makes GL calls straight away. Without one
    // the benchmark is skipped with the reason.
    HeadlessGLContext& gl = HeadlessGLContext::Get();
    if (!gl.Valid())
    {
        state.SkipWithError(gl.Error().c_str());
        return;
    }
    Camera* camera = BuildScene().camera;
    double cpu = 0;
    int visible = 0;
    for (auto _ : state)
    {
        // The measured span covers culling and rendering. Reading the count and freeing the cull
        // results happen after the clock is read again.
        const double start = ThreadCpuSeconds();
        CullResults results;
        camera->Cull(results);
        camera->Render(results, Camera::kRenderFlagSetTarget);
        cpu += ThreadCpuSeconds() - start;
        visible = int(results.renderers.size());
        glFinish(); // the driver's rendering stays out of the next frame's time
    }
    const double perFrame = cpu / double(state.iterations());
    state.counters["visible_renderers"] = visible;
    state.counters["cpu_ms_per_frame"] = perFrame * 1e3;
    // A frame of 3 ms gives 0.003 / 0.004 = 0.75, which meets the goal.
    state.counters["ratio_to_goal"] = perFrame / kGoalSeconds;
    // Renderers culled away would make the frame cheaper and the ratio look better than it is, so
    // such a run counts as an error. The count checked is that of the last frame.
    if (visible != kRenderers)
        state.SkipWithError("not every renderer was in view");
}
// Wall time, including the wait in glFinish, only settles the iteration count and the printed
// time; the goal is judged by the CPU counters.
BENCHMARK(BM_ForwardFrameOf1000MeshRenderers)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();

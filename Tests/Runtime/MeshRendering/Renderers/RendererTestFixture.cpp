/*
 * Brings up the engine registry that renderer tests run on, takes it down again, and builds the
 * small meshes, materials, game objects and font they draw. The start describes its work in two
 * callbacks handed to the engine host; the stop destroys the remaining objects first and only then
 * the classes, scene and services they lean on. The on-device pair wraps the same start and stop
 * around a device owned by the caller, which the mesh buffer callbacks reach through a file-wide
 * pointer. The builders produce objects through the registry, so they work only between set-up and
 * teardown, and the stop frees what they made.
 */
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/MeshIdPool.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

void StartRendererRegistry(void (*registerTestClasses)())
{
    EngineHostOptions hostOptions;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    // Both callbacks capture by reference, so they are valid only while this function runs.
    hostOptions.prepare = [&]
    {
        // Drops what an earlier test in the same process may have left behind.
        ResetPlayerServices();
        DestroyRendererScene();
    };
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
        // Trails read the game time and destroy through the delayed calls.
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS(TimeManager);
        // Skinned renderers read the GPU-skinning switch and the bones-per-vertex setting; shadows read
        // the quality level.
        RegisterPlayerAndQualitySettingsClasses();
        // A test's classes come after the engine's, so their base classes are already registered.
        // The pointer is null when a test has none to add.
        if (registerTestClasses)
            registerTestClasses();
        InstallObjectsServices();
        InstallTransformHierarchyServices();
        InstallRenderersServices();
    };
    StartEngineHost(hostOptions);
    // Mesh ids start afresh for each test instead of depending on the tests run before it.
    MeshIdPool::Get().Reset();
}

void StopRendererRegistry()
{
    // One by one by id: a mesh renderer destroys the scaled copy of its mesh along with itself, so a batch
    // taken beforehand would free that copy a second time.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Ids are collected before the first destruction, because reading an id from a pointer in the
    // list later could touch an object already freed. Each id is then looked up again at its own
    // turn.
    std::vector<int> ids;
    for (Object* object : remaining)
        ids.push_back(object->GetInstanceID());
    for (int id : ids)
        DestroySingleObject(Object::IDToPointer(id));
    // As the engine's shutdown does once every shader is gone: the error shader's compiled form stays
    // behind as every shader's fallback, built on this test's device. Left, the next test's error
    // shader would take its place and leave it unowned.
    Shader::CleanupShaders();
    // Comes after the loop: objects still alive need their classes to be destroyed.
    Object::CleanupAllClasses();
    DestroyRendererScene();
    ResetRenderersGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    StopEngineHost();
}

namespace
{
// Not owned. The buffer callbacks capture nothing and read the device from here, so it must be set
// for as long as they are installed.
GfxDevice* s_MeshBufferDevice = nullptr;
}

void StartRendererRegistryOnDevice(GfxDevice* device)
{
    StartRendererRegistry();
    s_MeshBufferDevice = device;
    SetGfxDevice(device);
    MeshDeviceServices services;
    services.createVBO = [] { return s_MeshBufferDevice->CreateVBO(); };
    services.deleteVBO = [](VBO* vbo) { s_MeshBufferDevice->DeleteVBO(vbo); };
    SetMeshDeviceServices(services);
}

void StopRendererRegistryOnDevice()
{
    // Runs while the device and buffer callbacks are still in place, so that meshes destroyed here
    // can hand their buffers back. Clearing the pointer first would send deleteVBO through null.
    StopRendererRegistry();
    SetMeshDeviceServices(MeshDeviceServices());
    SetGfxDevice(nullptr);
    s_MeshBufferDevice = nullptr;
}

void RendererTest::SetUp()
{
    StartRendererRegistry();
    // A borrowed address, good until TearDown resets the device globals.
    m_Device = &MakeRecordingGfxDeviceCurrent();
}

void RendererTest::TearDown()
{
    // Objects go before the device they may hold resources of.
    StopRendererRegistry();
    ResetGfxDeviceGlobals();
}

// Every triangle gets three vertices of its own. {1, 2} gives 9 vertices: submesh 0 uses indices 0
// to 2 and spans x 0 to 1, submesh 1 uses 3 to 8 and spans x 10 to 12.
Mesh* RendererTest::MakeMesh(const std::vector<int>& trianglesPerSubmesh)
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::vector<Vector3f> positions;
    for (size_t s = 0; s < trianglesPerSubmesh.size(); ++s)
        for (int t = 0; t < trianglesPerSubmesh[s]; ++t)
        {
            // The remainder keeps a submesh within 4 units of its start, clear of the next one 10
            // units on. A fifth triangle lies exactly on the first.
            const float x = float(s) * 10 + float(t % 4);
            positions.push_back(Vector3f(x, 0, 0));
            positions.push_back(Vector3f(x + 1, 0, 0));
            positions.push_back(Vector3f(x, 1, 0));
        }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    // The submeshes must exist before SetTriangles fills them by index.
    mesh->SetSubMeshCount(int(trianglesPerSubmesh.size()), false);
    // Runs on across submeshes, in step with the order in which the positions were pushed.
    uint32_t first = 0;
    for (size_t s = 0; s < trianglesPerSubmesh.size(); ++s)
    {
        std::vector<uint32_t> indices;
        for (int i = 0; i < trianglesPerSubmesh[s] * 3; ++i)
            indices.push_back(first++);
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), int(s), kTopologyTriangles, 0);
    }
    mesh->RecalculateBounds();
    return mesh;
}

Norvo::Material* RendererTest::MakeMaterial(const char* name)
{
    LogCapture quiet; // without a shader the material falls back to the error shader, with a warning
    Norvo::Material* material = Norvo::Material::NewMaterial(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    material->SetName(name);
    return material;
}

MeshRenderer* RendererTest::MakeMeshRenderer(Mesh* mesh, const std::vector<Norvo::Material*>& materials)
{
    // The null ends the variadic list of component names.
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked("Mesh", "Transform", "MeshFilter", "MeshRenderer", nullptr);
    gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    MeshRenderer* renderer = gameObject->QueryComponent<MeshRenderer>();
    // Makes the slots that SetMaterial then fills by index; an empty list leaves the renderer with
    // none.
    renderer->SetMaterialCount(int(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i)
        renderer->SetMaterial(materials[i], int(i));
    return renderer;
}

Font* RendererTest::MakeBoxFont()
{
    Font* font = static_cast<Font*>(Object::Produce(ClassID::kFont, 0, kMemBaseObject, kCreateObjectDefault));
    // Defaults first, or they would overwrite the values set below.
    font->ResetToDefaults();
    CharacterInfo a;
    a.index = 'A';
    a.width = 50;
    // The negative height hangs the quad below the pen. At the 0.1 scale set below, 50 x 20 pixels
    // come to 5 x 2 units and a line step to 2 units.
    a.vert = GlyphRect(0, 0, 50, -20);
    a.uv = GlyphRect(0, 0, 1, 1);
    font->SetCharacterRects({a});
    font->SetLineSpacing(20);
    font->SetPixelScale(0.1f);
    return font;
}

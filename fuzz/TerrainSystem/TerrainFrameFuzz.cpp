// A terrain data asset read from arbitrary bytes, its splat and detail databases included, is loaded as a
// scene loads it (the threaded hook, then the main thread's) and drawn for one frame: an enabled terrain
// over it and a camera above it, whose culling pass selects the patch levels, builds the patch meshes,
// the splat materials with their control maps, the detail patches and the tree renderers. Whatever the
// data holds, it loads checked and the frame is built without a crash. The seeds: a small hill with two
// layers and their alphamap, a field of grass patches of 8 samples and a tree, written by the engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TerrainSystem/TerrainCore.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

namespace
{
const uint32_t kTerrainLayer = 8;

void RegisterBuiltins()
{
    RegisterPlayerBuiltinClasses();
    RegisterMeshRenderingClasses();
}

TerrainData* MakeData()
{
    return static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
}

Texture2D* MakeTexture(int side)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->ResizeWithFormat(side, side, kTexFormatARGB32, true);
    return texture;
}

// Textures the seeds and the inputs name by instance id live for the whole run, as a scene's would.
std::vector<Texture2D*> s_Textures;

void WriteSeeds(const std::string& directory)
{
    TerrainData* hill = MakeData();
    hill->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Heightmap& heightmap = hill->GetHeightmap();
    heightmap.SetResolution(33);
    heightmap.SetSize(Vector3f(64, 10, 64));
    std::vector<float> values(33 * 33);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i % 33) / 32;
    heightmap.SetHeights(0, 0, 33, 33, values.data(), false);
    std::vector<SplatPrototype> layers(2);
    layers[0].texture.SetInstanceID(s_Textures[0]->GetInstanceID());
    layers[1].texture.SetInstanceID(s_Textures[1]->GetInstanceID());
    SplatDatabase& splats = hill->GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(16);
    splats.SetSplatPrototypes(layers);
    DetailDatabase& details = hill->GetDetailDatabase();
    std::vector<DetailPrototype> grass(1);
    grass[0].prototypeTexture.SetInstanceID(s_Textures[2]->GetInstanceID());
    details.SetDetailPrototypes(grass);
    details.SetDetailResolution(32, 8);
    std::vector<int> counts(32 * 32, 3);
    details.SetLayers(0, 0, 32, 32, 0, counts.data());
    hill->GetTreeDatabase().GetInstances().resize(1);
    hill->GetTreeDatabase().GetPrototypes().resize(1);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*hill, bytes);
    FuzzSupport::WriteSeed(directory, "hill", bytes);
    DestroySingleObject(hill);
}

void Start()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        InstallObjectsServices();
        InstallPlayerServices();
    };
    hostOptions.registerClasses = [&]
    {
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterBuiltins;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterCameraRenderingClasses();
        RegisterTerrainClasses(0);
    };
    StartEngineHost(hostOptions);
    for (int side : {16, 32, 8})
        s_Textures.push_back(MakeTexture(side));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    Start();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    TerrainData* terrainData = MakeData();
    ReadObjectFromVector(*terrainData, std::vector<uint8_t>(data, data + size));
    terrainData->AwakeFromLoadThreaded();
    terrainData->AwakeFromLoad(kDidLoadThreaded);

    Norvo::GameObject* terrainObject = Norvo::CreateGameObject("Terrain", "Transform", nullptr, nullptr);
    terrainObject->SetLayer(kTerrainLayer);
    TerrainCore* core = new TerrainCore(terrainObject);
    core->SetTerrainData(terrainData);
    core->OnEnable();
    Norvo::GameObject* cameraObject = Norvo::CreateGameObject("Camera", "Transform", "Camera", nullptr);
    static_cast<Transform*>(cameraObject->GetTransform())->SetPosition(Vector3f(20, 15, -5));
    Camera* camera = cameraObject->QueryComponent<Camera>();
    GetRenderManager().SetCurrentCamera(camera);
    GetITerrainManager()->PrepareTerrainsForCamera(~0u);
    GetITerrainManager()->PrepareTerrainsForCamera(~0u); // the second frame reuses what the first built

    GetRenderManager().SetCurrentCamera(nullptr);
    core->OnDisable();
    delete core;
    Norvo::DestroyGameObjectHierarchy(*cameraObject);
    Norvo::DestroyGameObjectHierarchy(*terrainObject);
    DestroySingleObject(terrainData);
    return 0;
}

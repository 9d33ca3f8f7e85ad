/*
 * Builds a small navigation mesh in memory and makes it the scene's mesh for managed tests.
 * Loading starts by unloading, so at most one mesh made here is kept at a time, and its instance
 * id is what links the two calls. Both go through the settings object and follow a change of its
 * asset with AwakeFromLoad.
 */
#include "Tests/Managed/EngineHost/TestNavigationScene.h"

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Tests/Runtime/Navigation/TileMesh/NavTestMeshes.h"

namespace
{
// An id instead of a pointer, so a mesh destroyed elsewhere is looked up again and not followed
// blindly; 0 means none.
int s_Asset = 0; // instance id of the loaded mesh asset

NavMeshSettings& Settings()
{
    if (NavMeshSettings* settings = GetNavMeshSettings())
        return *settings;
    // Without a manager in the context, one is made with defaults and registered there.
    NavMeshSettings* settings = static_cast<NavMeshSettings*>(
        Object::Produce(NavMeshSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kNavMeshSettings, settings);
    return *settings;
}

void NavigationSceneUnload()
{
    NavMeshSettings& settings = Settings();
    // The settings drop the mesh before it is destroyed below, so they do not keep a pointer to a
    // dead object.
    settings.SetNavMeshAsset(nullptr);
    settings.AwakeFromLoad(kDefaultAwakeFromLoad);
    if (Object* asset = Object::IDToPointer(s_Asset))
        DestroySingleObject(asset);
    s_Asset = 0;
}

void NavigationSceneLoad()
{
    NavigationSceneUnload();
    GridTileSpec spec;
    spec.cells = 2;
    spec.tileSize = 4.0f;
    // With two cells a side, index 3 is 1 * 2 + 1, the far cell in both x and z; 4.0 / 2 gives the
    // 2 m cells.
    spec.holes = {3};
    const std::vector<unsigned char> set = BuildTileSet(GridParams(spec.tileSize), {{(1u << 12), MakeGridTile(spec)}});
    NavMesh* asset = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetMeshData(std::vector<uint8_t>(set.begin(), set.end()));
    asset->AwakeFromLoad(kDefaultAwakeFromLoad);
    s_Asset = asset->GetInstanceID();
    NavMeshSettings& settings = Settings();
    settings.SetNavMeshAsset(asset);
    settings.AwakeFromLoad(kDefaultAwakeFromLoad);
}
} // namespace

void RegisterTestNavigationSceneInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.NavigationScene::Load",
                                    reinterpret_cast<const void*>(&NavigationSceneLoad));
    Scripting::RegisterInternalCall("NorvoTests.NavigationScene::Unload",
                                    reinterpret_cast<const void*>(&NavigationSceneUnload));
}

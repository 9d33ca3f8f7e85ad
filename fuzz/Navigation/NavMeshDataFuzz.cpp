// A navigation mesh asset read from arbitrary bytes (its tile set and height meshes), built as loading
// builds it, then asked what the scene asks of it: a path between two points of its first tile and of the
// input's last 24 bytes read as two raw points (NaN and infinities included), that path's corners (the
// straight-path walk), a ray, the nearest position and edge, and its triangles. Whatever the data, an
// asset is refused with its error or answers every query without a crash or a hang. The seeds: a tile set
// of two linked tiles with a connection, written by the project's tile writer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "SeedTiles.h"

namespace
{

NavMesh* MakeAsset()
{
    return static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void WriteSeeds(const std::string& directory)
{
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = 2.0f;
    params.maxTiles = 16;
    params.maxPolys = 8;
    // 4 tile bits and 3 polygon bits: slot i of salt 1 is (1 << 7) | (i << 3).
    const std::vector<unsigned char> set =
        BuildTileSet(params, {{1u << 7, SeedTile(0, true)}, {(1u << 7) | (1u << 3), SeedTile(1, false)}});
    NavMesh* asset = MakeAsset();
    asset->SetMeshData(std::vector<uint8_t>(set.begin(), set.end()));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*asset, bytes);
    FuzzSupport::WriteSeed(directory, "two-tiles", bytes);
    DestroySingleObject(asset);
}

// The centre of a tile's ground polygon (its first, or its last); false when the tile has none.
bool PolygonCentre(const dtMeshTile& tile, bool last, Vector3f& centre)
{
    const TileHeader& h = *tile.header;
    for (int k = 0; k < h.polyCount; ++k)
    {
        const NavPoly& poly = tile.polys[last ? h.polyCount - 1 - k : k];
        if (poly.type() != kPolyTypeGround || poly.vertCount == 0)
            continue;
        centre = Vector3f(0, 0, 0);
        for (int j = 0; j < poly.vertCount; ++j)
        {
            const float* v = &tile.verts[poly.verts[j] * 3];
            centre = centre + Vector3f(v[0], v[1], v[2]);
        }
        centre = centre / float(poly.vertCount);
        return true;
    }
    return false;
}

void Ask(NavMesh& asset, const Vector3f& source, const Vector3f& target)
{
    dtQueryFilter filter;
    NavMeshPath path;
    if (asset.CalculatePolygonPath(path, source, target, filter) > 0)
    {
        Vector3f corners[16];
        asset.CalculatePathCorners(corners, 16, path);
    }
    NavMeshHit hit;
    asset.Raycast(hit, source, target, filter);
    asset.SamplePosition(hit, target, filter, 4.0f);
    asset.DistanceToEdge(hit, source, filter);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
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
        RegisterNavigationModule();
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterPlayerBuiltinClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
    };
    StartEngineHost(hostOptions);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    NavMesh* asset = MakeAsset();
    ReadObjectFromVector(*asset, std::vector<uint8_t>(data, data + size));
    asset->AwakeFromLoad(kDidLoadFromDisk);
    if (const dtNavMesh* mesh = asset->GetInternalNavMesh())
    {
        // From the first tile's first ground polygon to the last tile's last one.
        Vector3f source, target, centre;
        bool found = false;
        for (int s = 0; s < mesh->slotCount(); ++s)
        {
            const dtMeshTile* tile = mesh->tileSlot(s);
            if (!tile->header || !PolygonCentre(*tile, found, centre))
                continue;
            (found ? target : source) = centre;
            if (!found)
                target = centre;
            found = true;
        }
        if (found)
            Ask(*asset, source, target);
        if (size >= 24)
        {
            float raw[6];
            std::memcpy(raw, data + size - 24, sizeof(raw));
            Ask(*asset, Vector3f(raw[0], raw[1], raw[2]), Vector3f(raw[3], raw[4], raw[5]));
        }
        NavMeshTriangulation triangles;
        asset->Triangulate(triangles);
    }
    DestroySingleObject(asset);
    return 0;
}

// The crowd over a small fixed mesh, driven by arbitrary operations whose numbers may be NaN or infinite:
// members added, steered, placed, moved and given new shapes and speeds, obstacles placed, the crowd
// updated between them. Finite numbers are kept to a plausible scene's range (a finite speed of 10^38
// overflowing is no fault of the crowd); NaN and infinities pass as they are, and the crowd must refuse
// them where they enter: after every input each live member's position and velocity are finite.
// Each operation is 13 bytes: an opcode, then three raw floats.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"

namespace
{
const int kCells = 6; // a floor of 6 x 6 unit cells, one quad polygon each

std::vector<unsigned char> FloorTile()
{
    std::vector<float> verts;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            verts.insert(verts.end(), {float(x), 0.0f, float(z)});
    std::vector<TileBuildPolygon> polys;
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x)
        {
            TileBuildPolygon p;
            p.vertCount = 4;
            const int v = z * (kCells + 1) + x;
            const uint16_t corners[] = {uint16_t(v), uint16_t(v + kCells + 1), uint16_t(v + kCells + 2),
                                        uint16_t(v + 1)};
            std::memcpy(p.verts, corners, sizeof(corners));
            // Edges in vertex order: west, north, east, south; a neighbour is its polygon index + 1.
            const int i = z * kCells + x;
            p.neighbours[0] = x > 0 ? uint16_t(i - 1 + 1) : 0;
            p.neighbours[1] = z + 1 < kCells ? uint16_t(i + kCells + 1) : 0;
            p.neighbours[2] = x + 1 < kCells ? uint16_t(i + 1 + 1) : 0;
            p.neighbours[3] = z > 0 ? uint16_t(i - kCells + 1) : 0;
            polys.push_back(p);
        }
    TileBuildInput in;
    in.bmin[1] = -1.0f;
    in.bmax[0] = in.bmax[2] = float(kCells);
    in.bmax[1] = 1.0f;
    in.verts = verts.data();
    in.vertCount = int(verts.size() / 3);
    in.polys = polys.data();
    in.polyCount = int(polys.size());
    in.detailMeshes = true;
    return BuildTileData(in);
}

struct World
{
    std::vector<unsigned char> tile;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
};

World s_World;

// A finite number kept within +-limit; NaN and infinities as they came.
float Number(const uint8_t* bytes, float limit)
{
    float f;
    std::memcpy(&f, bytes, sizeof(f));
    return std::isfinite(f) ? std::max(-limit, std::min(limit, f)) : f;
}

float Size(float f, float lo, float hi)
{
    return std::isfinite(f) ? lo + std::fmod(std::fabs(f), hi - lo) : f;
}

bool Finite(const float* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

dtCrowdMemberParams Params(float a, float b, float c)
{
    dtCrowdMemberParams params;
    params.radius = Size(a, 0.05f, 2.0f);
    params.height = Size(b, 0.1f, 4.0f);
    params.maxSpeed = Size(c, 0.0f, 10.0f);
    params.maxAcceleration = Size(a * b, 0.0f, 50.0f);
    params.updateFlags = kCrowdAvoid | kCrowdAutoBrake | kCrowdAutoTraverse;
    params.avoidanceType = 3;
    return params;
}

void WriteSeeds(const std::string& directory)
{
    // Three members walk across, one gets a NaN velocity, one an infinite radius; updates between.
    std::vector<uint8_t> seed;
    auto op = [&seed](uint8_t code, float a, float b, float c)
    {
        seed.push_back(code);
        const float values[] = {a, b, c};
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(values);
        seed.insert(seed.end(), raw, raw + sizeof(values));
    };
    op(0, 0.5f, 0.0f, 0.5f);
    op(0, 5.5f, 0.0f, 0.5f);
    op(0, 3.0f, 0.0f, 3.0f);
    op(2, 5.5f, 0.0f, 5.5f);
    op(9, 0, 0, 0);
    op(1, std::nanf(""), 0, 1);
    op(6, INFINITY, 2, 3);
    op(8, 1.0f, 1.0f, 1.0f);
    op(9, 0, 0, 0);
    FuzzSupport::WriteSeed(directory, "walkers", seed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    s_World.tile = FloorTile();
    s_World.mesh = createNavMesh();
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = float(kCells);
    params.maxTiles = 4;
    params.maxPolys = 64;
    FuzzSupport::Require(NavSucceeded(s_World.mesh->init(params, 4)));
    FuzzSupport::Require(
        NavSucceeded(s_World.mesh->insertTile(s_World.tile.data(), int(s_World.tile.size()), 0, 0, nullptr)));
    s_World.query = createNavMeshQuery(s_World.mesh, 256);
    FuzzSupport::Require(s_World.query != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 13 * 512)
        return 0;
    dtAgentCrowd crowd;
    FuzzSupport::Require(crowd.Init(4, 100));
    FuzzSupport::Require(crowd.AttachNavMesh(s_World.mesh, 2.0f));
    std::vector<int> members, obstacles;
    const float extents[] = {2.0f, 2.0f, 2.0f};
    dtQueryFilter filter;
    for (size_t at = 0; at + 13 <= size; at += 13)
    {
        const uint8_t code = data[at] % 10;
        const float a = Number(data + at + 1, 1e4f), b = Number(data + at + 5, 1e4f), c = Number(data + at + 9, 1e4f);
        const float v[] = {a, b, c};
        const int member = members.empty() ? -1 : members[size_t(data[at] / 10) % members.size()];
        switch (code)
        {
        case 0:
        {
            int handle = -1;
            if (members.size() < 16 && crowd.AddMember(v, Params(1.0f, 2.0f, 3.0f), handle))
                members.push_back(handle);
            break;
        }
        case 1:
            if (member >= 0)
                crowd.SetMemberVelocity(member, v);
            break;
        case 2:
            if (member >= 0)
            {
                PolyRef ref = 0;
                float nearest[3] = {a, b, c};
                if (Finite(v))
                    s_World.query->findNearestPoly(v, extents, &filter, &ref, nearest);
                crowd.RequestGoal(member, ref, nearest);
            }
            break;
        case 3:
            if (member >= 0)
                crowd.PlaceMember(member, v);
            break;
        case 4:
            if (member >= 0)
                crowd.MoveMember(member, v);
            break;
        case 5:
            if (member >= 0)
            {
                PolyRef ref = crowd.GetMember(member).corridor.firstPoly();
                crowd.RetargetGoal(member, ref, v);
            }
            break;
        case 6:
            if (member >= 0)
                crowd.SetMemberParams(member, Params(a, b, c));
            break;
        case 7:
            if (member >= 0)
            {
                int handle = member;
                crowd.RemoveMember(handle);
                members.erase(std::find(members.begin(), members.end(), member));
            }
            break;
        case 8:
        {
            int handle = -1;
            if (obstacles.size() < 8 && crowd.AddObstacle(handle))
                obstacles.push_back(handle);
            if (!obstacles.empty())
            {
                const int obstacle = obstacles[size_t(data[at] / 10) % obstacles.size()];
                crowd.SetObstaclePosition(obstacle, v);
                crowd.SetObstacleVelocity(obstacle, v);
                crowd.SetObstacleShape(obstacle, Size(a, 0.1f, 2.0f), Size(b, 0.1f, 4.0f));
            }
            break;
        }
        default:
            crowd.Update(0.1f, nullptr);
            break;
        }
    }
    for (int frame = 0; frame < 10; ++frame)
        crowd.Update(0.1f, nullptr);
    for (int handle : members)
    {
        const dtCrowdMember& m = crowd.GetMember(handle);
        FuzzSupport::Require(Finite(m.position) && Finite(m.velocity));
    }
    return 0;
}

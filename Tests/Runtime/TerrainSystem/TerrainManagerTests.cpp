/*
 * Drives the terrain manager with enabled terrains and cameras and checks the sets, lists and
 * lights that a pass leaves. A core enters the manager's list in OnEnable and leaves it in
 * OnDisable or when freed. PrepareTerrainsForCamera makes, keeps or drops the renderer sets a core
 * holds per camera; it works for the current camera, so a test makes one first. A heightmap change
 * waits in the core until a pass takes that terrain in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TerrainSystem/Details/DetailRenderer.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainCore.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainManager.h"
#include "Runtime/TerrainSystem/Trees/TreeRenderer.h"
#include "TerrainTestFixture.h"

namespace
{
// Not layer 0, so a mask of 1 misses the terrain: 1 & 256 is 0.
const int kTerrainLayer = 8;
const uint32_t kTerrainMask = 1u << kTerrainLayer;
} // namespace

class TerrainManagers : public TerrainTest
{
  protected:
    // An enabled terrain on layer 8 over `data` (none: no data).
    TerrainCore& MakeTerrain(TerrainData* data, const Vector3f& position = Vector3f(0, 0, 0))
    {
        Norvo::GameObject& gameObject = MakeObject("Terrain", position);
        gameObject.SetLayer(kTerrainLayer);
        // Held by pointer, so a reference returned earlier stays good when the vector grows.
        cores.emplace_back(new TerrainCore(&gameObject));
        TerrainCore& core = *cores.back();
        // The data is set before OnEnable, so the core is complete when the manager learns of it.
        core.SetTerrainData(data);
        core.OnEnable();
        return core;
    }
    void TearDown() override
    {
        // The cores go before the base class clears up, because they point to game objects made
        // through it.
        for (auto& core : cores)
            core->OnDisable();
        cores.clear();
        TerrainTest::TearDown();
    }
    static ITerrainManager& Manager() { return *GetITerrainManager(); }
    static int MakeLight(int type, uint32_t cullingMask)
    {
        Light& light = *MakeObject("Light", Vector3f(0, 0, 0), "Light").QueryComponent<Light>();
        light.SetType(type);
        light.SetCullingMask(cullingMask);
        // The id is what the tree renderer reports for the lights it was handed.
        return light.GetInstanceID();
    }

    std::vector<std::unique_ptr<TerrainCore>> cores;
};

// No terrain is made here: the manager has to exist without one, and a pass over no terrains
// leaves nothing in the cull list.
TEST_F(TerrainManagers, TheDataClassPublishesTheManager)
{
    ASSERT_NE(GetITerrainManager(), nullptr);
    EXPECT_EQ(Manager().ActiveTerrain(), nullptr);
    MakeCurrentCamera(~0u);
    Manager().PrepareTerrainsForCamera(~0u);
    EXPECT_TRUE(static_cast<TerrainManager&>(Manager()).GetCullList().empty());
}

TEST_F(TerrainManagers, EnablingTwiceKeepsOneEntryAndDisablingTheActiveLeavesNone)
{
    TerrainCore& first = MakeTerrain(nullptr);
    TerrainCore& second = MakeTerrain(nullptr);
    // OnEnable has already registered this core.
    Manager().RegisterTerrain(&first);
    EXPECT_EQ(Manager().TerrainList().size(), 2u);
    EXPECT_EQ(Manager().ActiveTerrain(), &first);
    first.OnDisable();
    // No other terrain takes over, although `second` is still enabled and now heads the list.
    EXPECT_EQ(Manager().ActiveTerrain(), nullptr);
    EXPECT_EQ(Manager().TerrainList().front(), &second);
    // Keeps the calls paired, since TearDown disables both cores.
    first.OnEnable();
}

TEST_F(TerrainManagers, ATerrainOutsideTheMaskGetsNoSetAndKeepsItsChanges)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeTerrain(&data);
    EXPECT_TRUE(data.HasUser(terrain.GetGameObject()));
    MakeCurrentCamera(1u);
    terrain.OnTerrainChanged(HeightmapChanged);
    Manager().PrepareTerrainsForCamera(1u);
    EXPECT_TRUE(terrain.GetRendererSets().empty());
    // A pass that leaves the terrain out must not use up the change, or the later camera would
    // draw old heights.
    EXPECT_EQ(terrain.GetPendingChanges(), HeightmapChanged);

    MakeCurrentCamera(kTerrainMask);
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    EXPECT_EQ(terrain.GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain.GetPendingChanges(), 0);
}

TEST_F(TerrainManagers, AMoveFlushesAtTheNextPass)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeTerrain(&data);
    Camera& camera = MakeCurrentCamera(kTerrainMask);
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain.GetRendererSets()[0].cameraInstanceID, camera.GetInstanceID());
    const TerrainQuadTree* before = terrain.GetRendererSets()[0].quadTree;
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    EXPECT_EQ(terrain.GetRendererSets()[0].quadTree, before);
    // A mark on the set's detail renderer, which only a renderer made anew lacks.
    terrain.OnTerrainChanged(DropDirtyDetails);

    static_cast<Transform*>(terrain.GetGameObject()->GetTransform())->SetPosition(Vector3f(5, 0, 0));
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);
    // The drop has reached the renderer without a pass, and the move has not yet thrown the set
    // away.
    EXPECT_EQ(terrain.GetRendererSets()[0].detailRenderer->GetDirtyPatchDrops(), 1) << "kept until the pass";
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);
    // The count proves a new renderer; an address would not, since a new object may lie where the
    // old one was freed.
    EXPECT_EQ(terrain.GetRendererSets()[0].detailRenderer->GetDirtyPatchDrops(), 0) << "made anew";
    EXPECT_EQ(terrain.GetLastPosition(), Vector3f(5, 0, 0));
    // With the new position stored, this pass and the next must leave the set alone.
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    terrain.OnTerrainChanged(DropDirtyDetails);
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    EXPECT_EQ(terrain.GetRendererSets()[0].detailRenderer->GetDirtyPatchDrops(), 1) << "no move, no flush";
}

TEST_F(TerrainManagers, SampleTerrainHeightTakesBothEdgesAndRefusesTheRest)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    FillHeights(data, [](int, int) { return 0.5f; });
    const Vector3f base(100, 20, 0);
    float height = -1;
    // (132 - 100) / 32 and 32 / 32 are both exactly 1. The height is the base's 20 plus 0.5 x 10.
    EXPECT_TRUE(Manager().SampleTerrainHeight(&data, base, Vector3f(132, 0, 32), height));
    EXPECT_NEAR(height, 25.0f, 1e-3f);
    EXPECT_TRUE(Manager().SampleTerrainHeight(&data, base, Vector3f(100, 0, 0), height));
    // NaN fails ordered comparisons, so a check that asks whether a point is outside would let it
    // in.
    struct Case
    {
        const char* what;
        Vector3f point;
    } outside[] = {{"1 mm beyond u = 1", Vector3f(132.001f, 0, 16)},
                   {"1 mm before v = 0", Vector3f(116, 0, -0.001f)},
                   {"NaN", Vector3f(std::nanf(""), 0, 16)}};
    for (const Case& c : outside)
    {
        // Set again so that a refused call is seen to leave the output alone.
        height = -1;
        EXPECT_FALSE(Manager().SampleTerrainHeight(&data, base, c.point, height)) << c.what;
        EXPECT_EQ(height, -1.0f) << c.what;
    }
    // An object of another class is refused like null, so the type is checked before the pointer
    // is used.
    Norvo::GameObject& notData = MakeObject("Other", Vector3f(0, 0, 0));
    EXPECT_FALSE(Manager().SampleTerrainHeight(&notData, base, Vector3f(110, 0, 10), height));
    EXPECT_FALSE(Manager().SampleTerrainHeight(nullptr, base, Vector3f(110, 0, 10), height));
    // A data never given a resolution has no size: NaN must not pass the range tests.
    TerrainData* empty =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    // The point equals the base: 0 divided by a size of 0 is NaN.
    EXPECT_FALSE(Manager().SampleTerrainHeight(empty, base, Vector3f(100, 0, 0), height));
}

TEST_F(TerrainManagers, SetsAreKeptPerCameraAndDroppedWhenStale)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeTerrain(&data);
    MakeCurrentCamera(kTerrainMask); // used once, at frame F
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    MakeCurrentCamera(kTerrainMask);
    for (int frame = 1; frame <= 100; ++frame)
    {
        // The frame moves on before the pass, so the loop covers F + 1 to F + 100. A set unused
        // for 100 frames is kept, one unused for 101 is dropped.
        NextFrame();
        Manager().PrepareTerrainsForCamera(kTerrainMask);
    }
    EXPECT_EQ(terrain.GetRendererSets().size(), 2u) << "at F + 100";
    NextFrame();
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    EXPECT_EQ(terrain.GetRendererSets().size(), 1u) << "at F + 101";
}

// A camera at a freed camera's address is still another camera: sets follow instance ids.
TEST_F(TerrainManagers, ADestroyedCamerasSetGoesAtTheNextPass)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeTerrain(&data);
    Camera& first = MakeCurrentCamera(kTerrainMask);
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    // The next camera may get this one's address, and a set matched by pointer would then be taken
    // for its own.
    Norvo::DestroyGameObjectHierarchy(*first.GetGameObject());
    Camera& second = MakeCurrentCamera(kTerrainMask);
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain.GetRendererSets()[0].cameraInstanceID, second.GetInstanceID());
}

TEST_F(TerrainManagers, ACoreFreedWhileEnabledLeavesTheLists)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    MakeTerrain(&data);
    MakeCurrentCamera(kTerrainMask);
    Manager().PrepareTerrainsForCamera(kTerrainMask);
    // Freed without OnDisable: the destructor has to leave the lists, or the last pass would
    // follow a dangling pointer.
    cores.clear();
    EXPECT_TRUE(Manager().TerrainList().empty());
    EXPECT_EQ(Manager().ActiveTerrain(), nullptr);
    EXPECT_TRUE(static_cast<TerrainManager&>(Manager()).GetCullList().empty());
    Manager().PrepareTerrainsForCamera(kTerrainMask);
}

// The trees of a terrain are lit by the directional lights whose mask holds the terrain's layer, in
// the light manager's order; the camera's own mask plays no part.
TEST_F(TerrainManagers, TreesAreHandedTheDirectionalLightsOfTheTerrainsLayer)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TerrainCore& terrain = MakeTerrain(&data);
    const int sun = MakeLight(Light::kDirectional, ~0u);
    MakeLight(Light::kPoint, ~0u);
    MakeLight(Light::kSpot, kTerrainMask);
    MakeLight(Light::kDirectional, ~kTerrainMask);
    MakeLight(Light::kDirectional, 1u << 3); // a layer the camera renders, not the terrain's
    const int moon = MakeLight(Light::kDirectional, kTerrainMask);
    // Two of six lights remain. Point and spot fall out by type; the masks ~256 and 8 lack the bit
    // of layer 8.
    MakeCurrentCamera(kTerrainMask | 1u << 3);
    Manager().PrepareTerrainsForCamera(kTerrainMask | 1u << 3);
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain.GetRendererSets()[0].treeRenderer->GetLastLightInstanceIDs(), (std::vector<int>{sun, moon}));
}

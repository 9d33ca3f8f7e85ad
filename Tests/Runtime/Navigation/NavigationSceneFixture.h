#pragma once
// A class registry with the player's classes and the navigation module started through the class
// initialisation of NavMeshSettings, a time manager, the navigation layers in slot 15 and scene
// settings in slot 21. Mesh assets are made from tile sets of grid tiles (NavTestMeshes.h). TearDown
// cleans the classes up (which stops the module) and resets every global touched.
#include <gtest/gtest.h>

#include <vector>

#include "TileMesh/NavTestMeshes.h"

class NavMesh;
class NavMeshLayers;
class NavMeshSettings;
class TimeManager;

class NavigationSceneTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // A derived fixture's own classes and message handlers, registered beside the engine's.
    virtual void RegisterTestClasses() {}
    virtual void RegisterTestMessages() {}

    // A "MSET" blob of the tiles, record i in slot i; an empty spec list in a slot leaves it empty.
    static std::vector<uint8_t> TileSet(const std::vector<GridTileSpec>& tiles,
                                        const std::vector<int>& emptyBefore = {});
    // A loaded asset over the blob (AwakeFromLoad run).
    NavMesh& MakeAsset(const std::vector<uint8_t>& blob);
    // The settings name the asset and finish loading: the manager runs its crowd on it.
    void LoadScene(NavMesh* asset);
    // The time manager's next frame, dt seconds after the last (a fake clock).
    void StepFrame(float dt);

    TimeManager* time = nullptr;
    NavMeshLayers* layers = nullptr;
    NavMeshSettings* settings = nullptr;
};

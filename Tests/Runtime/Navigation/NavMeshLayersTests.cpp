// The navigation layers: defaults, serialized form, bad indices, name lookup, and costs reaching paths
// and the crowd.
#include <gtest/gtest.h>

#include <cstring>

#include "NavigationSceneFixture.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using NavMeshLayersTest = NavigationSceneTest;

TEST_F(NavMeshLayersTest, DefaultsFollowTheTable)
{
    // The rows pick the three built-in layers, the first user layer and the last index of the
    // table. Edit type 2 leaves only the cost open to editing, 3 the name and the cost.
    struct Row
    {
        int index;
        const char* name;
        float cost;
        int editType;
    } rows[] = {{0, "Default", 1, 2}, {1, "Not Walkable", 1, 0}, {2, "Jump", 2, 2}, {3, "", 1, 3}, {31, "", 1, 3}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(layers->GetLayer(row.index).name, row.name) << row.index;
        EXPECT_EQ(layers->GetLayer(row.index).cost, row.cost) << row.index;
        EXPECT_EQ(layers->GetLayer(row.index).editType, row.editType) << row.index;
    }
    // A reset keeps the user layers' names.
    layers->SetLayerName(5, "Water");
    layers->ResetToDefaults();
    EXPECT_EQ(layers->GetLayer(5).name, "Water");
}

TEST_F(NavMeshLayersTest, TheTypeTreeNamesLayersAndMarksWhatMayNotBeEdited)
{
    TypeTree tree;
    GenerateTypeTree(*layers, tree);
    ASSERT_EQ(tree.m_Children.size(), 32u);
    const TypeTree* jump = FindTypeTreeChild(tree, "Built-in Layer 2");
    // User layers are numbered from 0 behind the three built-in ones, so "User Layer 28" is index
    // 31, the last, and a 29 cannot exist.
    const TypeTree* user = FindTypeTreeChild(tree, "User Layer 28");
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(FindTypeTreeChild(tree, "User Layer 29"), nullptr);
    EXPECT_EQ(jump->m_Type, "NavMeshLayerData");
    // "Jump" (edit type 2): the name is not editable, the cost is; a user layer both.
    EXPECT_EQ(FindTypeTreeChild(*jump, "name")->m_MetaFlag & 0x10, 0x10u);
    EXPECT_EQ(FindTypeTreeChild(*jump, "cost")->m_MetaFlag & 0x10, 0u);
    EXPECT_EQ(FindTypeTreeChild(*user, "name")->m_MetaFlag & 0x10, 0u);
    // The mask is compared with 0x11 itself, since a test for non-zero would pass with just one of
    // the two bits set.
    EXPECT_EQ(FindTypeTreeChild(*jump, "editType")->m_MetaFlag & 0x11, 0x11u);
    EXPECT_EQ(FindTypeTreeChild(*jump, "editType")->m_Type, "int");
}

TEST_F(NavMeshLayersTest, ReadingKeepsNamesCostsAndEditTypes)
{
    layers->SetLayerName(7, "Mud");
    layers->SetLayerCost(7, 4.5f);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*layers, bytes);
    // The first record: length 7, "Default", a zero byte to 8, cost 1, edit type 2.
    ASSERT_GE(bytes.size(), 20u);
    int32_t length = 0, editType = 0;
    float cost = 0;
    std::memcpy(&length, bytes.data(), 4);
    // The name takes bytes 4 to 10 and one padding byte brings the cost to 12; the edit type
    // follows at 16 and the record ends at 20. A name of another length moves these offsets, so
    // they hold for the first record only.
    std::memcpy(&cost, bytes.data() + 12, 4);
    std::memcpy(&editType, bytes.data() + 16, 4);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 4), 7), "Default");
    EXPECT_EQ(cost, 1.0f);
    EXPECT_EQ(editType, 2);

    layers->ResetToDefaults();
    // A reset keeps user names, so "Mud" would still be there and the check below would pass
    // without any reading. The cost needs no such step, as the reset takes it back to 1.
    layers->SetLayerName(7, "");
    ReadObjectFromVector(*layers, bytes);
    EXPECT_EQ(layers->GetLayer(7).name, "Mud");
    EXPECT_EQ(layers->GetLayerCost(7), 4.5f);
}

TEST_F(NavMeshLayersTest, IndicesPastTheTableAreOutOfBounds)
{
    // 32 is the first index past the table. -1 is what a failed name lookup returns; as unsigned
    // it becomes the largest value and must be caught by the same upper bound.
    for (unsigned index : {32u, static_cast<unsigned>(-1)})
    {
        // A new capture for each index starts the count at zero: one message from the getter and
        // one from the setter make 2.
        LogCapture log;
        EXPECT_EQ(layers->GetLayerCost(index), 0.0f);
        layers->SetLayerCost(index, 3.0f);
        EXPECT_EQ(log.CountContaining("Index out of bounds"), 2u) << index;
    }
}

TEST_F(NavMeshLayersTest, NamesAreLookedUpExactly)
{
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Jump"), 2);
    EXPECT_EQ(layers->GetNavMeshLayerFromName("jump"), -1);
    // An empty string is not refused: it matches the first layer without a name, which is 3 by
    // default.
    EXPECT_EQ(layers->GetNavMeshLayerFromName(""), 3);
    // Layers 0 to 2 have names already, so once the rest are named no empty name is left to match.
    for (int i = 3; i < NavMeshLayers::kLayerCount; ++i)
        layers->SetLayerName(i, "User");
    EXPECT_EQ(layers->GetNavMeshLayerFromName(""), -1);
}

// A 5 x 3 floor of unit cells whose middle row is layer 2: the straight way runs through it, the way
// round the outer rows is longer.
class LayerCostTest : public NavigationSceneTest
{
  protected:
    NavMesh& Floor()
    {
        GridTileSpec spec;
        spec.cells = 5;
        spec.tileSize = 5.0f;
        spec.cellAreas.assign(25, 0);
        spec.cellFlags.assign(25, 1u);
        // Row 2 starts at index 10, so this marks cells 11, 12 and 13. Cells 10 and 14 stay on
        // layer 0, and a path between them can start and end on plain floor.
        for (int cx = 1; cx < 4; ++cx)
        {
            // Area and flag must agree: the area selects the cost in the filter, while the flag
            // bit is what CrossesLayer2 looks for.
            spec.cellAreas[2 * 5 + cx] = 2;
            spec.cellFlags[2 * 5 + cx] = 1u << 2;
        }
        return MakeAsset(TileSet({spec}));
    }
    // Only the first polygonCount entries belong to the path. The flags come from the asset's own
    // query, so the path must have been planned on that same asset.
    bool CrossesLayer2(const NavMeshPath& path, const NavMesh& asset)
    {
        for (int i = 0; i < path.polygonCount; ++i)
            if (asset.GetInternalQuery()->polygonFlags(path.polygons[i]) & (1u << 2))
                return true;
        return false;
    }
};

TEST_F(LayerCostTest, ACostlyLayerIsAvoidedAndTheCrowdPlansAgain)
{
    NavMesh& asset = Floor();
    LoadScene(&asset);
    layers->SetLayerCost(2, 1.0f); // as cheap as the floor round it
    dtQueryFilter filter;
    NavMeshPath path;
    ASSERT_GT(asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, 2.5f), Vector3f(4.5f, 0, 2.5f), filter), 0);
    EXPECT_TRUE(CrossesLayer2(path, asset));

    dtAgentCrowd* crowd = GetNavMeshManager()->GetCrowd();
    const float pos[] = {0.5f, 0, 2.5f};
    int member = -1;
    ASSERT_TRUE(crowd->AddMember(pos, dtCrowdMemberParams(), member));
    crowd->GetMember(member).corridor.SetChangeStamp(asset.GetInternalNavMesh()->changeStamp());

    // At cost 5 the three middle cells weigh about 15 and the straight way about 16, against
    // roughly 6 for going round through an outer row.
    layers->SetLayerCost(2, 5.0f);
    // The new cost is in the member's filter as soon as the setter returns, without a crowd step
    // in between.
    EXPECT_EQ(crowd->GetFilter(member).areaCost[2], 5.0f);
    // The filter's own costs are replaced by the layers'.
    filter.areaCost[2] = 1.0f;
    ASSERT_GT(asset.CalculatePolygonPath(path, Vector3f(0.5f, 0, 2.5f), Vector3f(4.5f, 0, 2.5f), filter), 0);
    EXPECT_FALSE(CrossesLayer2(path, asset));
}
} // namespace

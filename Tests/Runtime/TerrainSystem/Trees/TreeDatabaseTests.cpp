#include <gtest/gtest.h>

#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"
#include "Tests/Support/LogCapture.h"

class TreeDatabases : public TreeTest
{
  protected:
    TerrainData& TwoPrototypes()
    {
        Mesh& mesh = MakeTreeMesh(AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)));
        Norvo::GameObject& oak = MakePrefab("Oak", &mesh, {&MakeTreeMaterial("Test/Tree")});
        Norvo::GameObject& fir = MakePrefab("Fir", &mesh, {&MakeTreeMaterial("Test/Tree")});
        return MakeTreeData({&oak, &fir});
    }
    static std::vector<int> Indices(TreeDatabase& trees)
    {
        std::vector<int> indices;
        for (const TreeInstance& tree : trees.GetInstances())
            indices.push_back(tree.index);
        return indices;
    }
};

// Index = prototype count and -1 are both invalid; each distinct index is said once, ascending; a
// position outside [0, 1] is clamped, never a reason to go.
TEST_F(TreeDatabases, ValidationErasesBadIndicesOnceEachAndClampsPositions)
{
    TreeDatabase& trees = TwoPrototypes().GetTreeDatabase();
    std::vector<TreeInstance>& instances = trees.GetInstances();
    for (int i = 0; i < 5; ++i)
        instances.push_back(MakeInstance(0.1f, 0.1f, 2));
    instances.push_back(MakeInstance(0.2f, 0.2f, 7));
    instances.push_back(MakeInstance(1.2f, -0.5f, 1));
    instances.push_back(MakeInstance(0.3f, 0.3f, 3));
    instances.push_back(MakeInstance(0.4f, 0.4f, -1));
    instances.push_back(MakeInstance(0.5f, 0.5f, 0));
    LogCapture log;
    trees.ValidateTrees();

    EXPECT_EQ(Indices(trees), (std::vector<int>{1, 0}));
    EXPECT_FLOAT_EQ(instances[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(instances[0].position.z, 0.0f);
    const std::string all = log.All();
    EXPECT_EQ(log.CountContaining("Tree removed: invalid prototype index"), 4u);
    EXPECT_EQ(log.CountContaining("Tree removed: invalid prototype index 2"), 1u);
    const size_t minus = all.find("index -1"), two = all.find("index 2"), three = all.find("index 3"),
                 seven = all.find("index 7");
    ASSERT_NE(seven, std::string::npos);
    EXPECT_LT(minus, two);
    EXPECT_LT(two, three);
    EXPECT_LT(three, seven);
}

// A tree added stands on the terrain; a bad index adds nothing and says so.
TEST_F(TreeDatabases, AddingSeatsTheTreeOrRefusesABadIndex)
{
    TerrainData& data = TwoPrototypes();
    FillHeights(data, [](int, int) { return 0.4f; });
    TreeDatabase& trees = data.GetTreeDatabase();
    Norvo::GameObject& listener = MakeListener("Terrain");
    data.AddUser(&listener);

    EXPECT_TRUE(trees.AddTree(MakeInstance(0.5f, 0.5f, 1)));
    ASSERT_EQ(trees.GetInstances().size(), 1u);
    EXPECT_NEAR(trees.GetInstances()[0].position.y, 0.4f, 1e-4f);
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{TreesChanged}));

    LogCapture log;
    EXPECT_FALSE(trees.AddTree(MakeInstance(0.5f, 0.5f, 2)));
    EXPECT_TRUE(log.Contains("Cannot add tree instance: invalid prototype index 2"));
    EXPECT_EQ(trees.GetInstances().size(), 1u);
}

// Radius 0 removes only the matching trees exactly on the point (the circle is inclusive); -1 takes
// any prototype; with nothing removed nobody hears of it.
TEST_F(TreeDatabases, RemovingTakesTheCircleAndThePrototype)
{
    TerrainData& data = TwoPrototypes();
    TreeDatabase& trees = data.GetTreeDatabase();
    std::vector<TreeInstance>& instances = trees.GetInstances();
    instances.push_back(MakeInstance(0.5f, 0.5f, 0));
    instances.push_back(MakeInstance(0.5f, 0.5f, 1));
    instances.push_back(MakeInstance(0.5f, 0.75f, 0));
    instances.push_back(MakeInstance(0.8f, 0.5f, 1));
    Norvo::GameObject& listener = MakeListener("Terrain");
    data.AddUser(&listener);

    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0, 1), 1);
    EXPECT_EQ(Indices(trees), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0.25f, -1), 2);
    EXPECT_EQ(Indices(trees), (std::vector<int>{1}));
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{TreesChanged, TreesChanged}));

    TerrainChangeProbe::s_Received.clear();
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.1f, 0.1f), 0.1f, -1), 0);
    EXPECT_EQ(trees.RemoveTrees(Vector2f(0.8f, 0.5f), 0.1f, 0), 0);
    EXPECT_TRUE(TerrainChangeProbe::s_Received.empty());
}

// A shorter prototype list drops the trees of the lost index (said once) before the data is rebuilt,
// and then the users flush.
TEST_F(TreeDatabases, AShorterPrototypeListDropsItsTreesFirst)
{
    TerrainData& data = TwoPrototypes();
    TreeDatabase& trees = data.GetTreeDatabase();
    for (int i = 0; i < 3; ++i)
        trees.GetInstances().push_back(MakeInstance(0.1f * i, 0.5f, i % 2));
    Norvo::GameObject& listener = MakeListener("Terrain");
    data.AddUser(&listener);
    std::vector<TreePrototype> shorter(1, trees.GetPrototypes()[0]);
    LogCapture log;
    trees.SetTreePrototypes(shorter);

    EXPECT_EQ(Indices(trees), (std::vector<int>{0, 0}));
    EXPECT_EQ(log.CountContaining("Tree removed: invalid prototype index 1"), 1u);
    EXPECT_EQ(trees.GetPrototypeData().size(), 1u);
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{FlushRenderers}));
}

// Bounds centred off the pivot: the farthest horizontal face is |1.5 + 1| = 2.5 from it, so the width
// is 4.75; height 4, top 5; "_Color" and 0.5 / "_Cutoff" come from the source, and the billboard copy
// runs on the shader's "BillboardShader".
TEST_F(TreeDatabases, PrototypeDataComesFromThePrefab)
{
    Mesh& mesh = MakeTreeMesh(AABB(Vector3f(1.5f, 3, -0.5f), Vector3f(1, 2, 0.5f)));
    Norvo::Material& source = MakeTreeMaterial("Test/Tree");
    Norvo::GameObject& prefab = MakePrefab("Oak", &mesh, {&source});
    TreeDatabase& trees = MakeTreeData({&prefab}).GetTreeDatabase();

    ASSERT_EQ(trees.GetPrototypeData().size(), 1u);
    const TreePrototypeData& d = trees.GetPrototypeData()[0];
    EXPECT_EQ(d.mesh.GetInstanceID(), mesh.GetInstanceID());
    EXPECT_FLOAT_EQ(d.height, 4.0f);
    EXPECT_FLOAT_EQ(d.top, 5.0f);
    EXPECT_FLOAT_EQ(d.width, 1.9f * 2.5f);
    EXPECT_FLOAT_EQ(d.aspect, 1.9f * 2.5f / 4.0f);
    ASSERT_EQ(d.materials.size(), 1u);
    EXPECT_NE(d.materials[0], &source);
    EXPECT_EQ(d.materials[0]->GetHideFlags(), 13);
    EXPECT_FLOAT_EQ(d.halfOverCutoff[0], 0.5f / 0.25f);
    EXPECT_FLOAT_EQ(d.materialColors[0].g, 0.5f);
    EXPECT_STREQ(d.billboardMaterials[0]->GetShader()->GetName(), "Test/TreeBillboard");
}

// Each failure stops the derivation where the table says: no prefab (error, against the data), no
// mesh renderer, an empty material slot (mesh kept, no materials), a shader without the dependency
// (the slot is still made, on its own shader).
TEST_F(TreeDatabases, UnusablePrefabsLeaveRecordsEmptyWithTheirMessages)
{
    Mesh& mesh = MakeTreeMesh(AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)));
    Norvo::GameObject& bare = MakeObject("Bare", Vector3f(0, 0, 0));
    Norvo::GameObject& holey = MakePrefab("Holey", &mesh, {&MakeTreeMaterial("Test/Tree"), nullptr});
    Norvo::GameObject& plain = MakePrefab("Plain", &mesh, {&MakeTreeMaterial("Test/Plain")});
    LogCapture log;
    TerrainData& data = MakeTreeData({nullptr, &bare, &holey, &plain});
    const std::vector<TreePrototypeData>& d = data.GetTreeDatabase().GetPrototypeData();

    EXPECT_TRUE(log.Contains("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of "
                             "the  asset in a scene"));
    EXPECT_TRUE(log.Contains("The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer"));
    EXPECT_TRUE(log.Contains("The tree Holey couldn't be instanced because one of the materials is missing"));
    EXPECT_TRUE(
        log.Contains("The tree Plain must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting "
                     "will not work correctly."));
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1].prefab.GetInstanceID(), bare.GetInstanceID());
    EXPECT_EQ(d[1].mesh.GetInstanceID(), 0);
    EXPECT_FLOAT_EQ(d[1].width, 1.0f);
    EXPECT_EQ(d[2].mesh.GetInstanceID(), mesh.GetInstanceID());
    EXPECT_TRUE(d[2].materials.empty());
    EXPECT_FLOAT_EQ(d[2].height, 1.0f);
    ASSERT_EQ(d[3].billboardMaterials.size(), 1u);
    EXPECT_STREQ(d[3].billboardMaterials[0]->GetShader()->GetName(), "Test/Plain");
    EXPECT_FLOAT_EQ(d[3].halfOverCutoff[0], 1.0f);
    EXPECT_FLOAT_EQ(d[3].materialColors[0].r, 1.0f);
}

TEST_F(TreeDatabases, RemovingAPrototypeIsOnlyForTheEditor)
{
    TreeDatabase& trees = TwoPrototypes().GetTreeDatabase();
    trees.GetInstances().push_back(MakeInstance(0.5f, 0.5f, 1));
    LogCapture log;
    trees.RemoveTreePrototype(1);
    EXPECT_TRUE(log.Contains("only implemented in editor"));
    EXPECT_EQ(trees.GetPrototypes().size(), 2u);
    EXPECT_EQ(trees.GetInstances().size(), 1u);
}

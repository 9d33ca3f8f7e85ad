#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/TreeCullNode.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"

namespace
{
// Planes that let everything through: every point is 1 in front of each.
const Plane kOpen[6] = {{Vector3f(0, 0, 0), 1}, {Vector3f(0, 0, 0), 1}, {Vector3f(0, 0, 0), 1},
                        {Vector3f(0, 0, 0), 1}, {Vector3f(0, 0, 0), 1}, {Vector3f(0, 0, 0), 1}};
} // namespace

// A terrain of 100 x 50 x 100 at the origin with one prototype of local bounds `bounds`.
class TreeCulling : public TreeTest
{
  protected:
    // The hierarchy's meshes go while the objects still exist.
    void TearDown() override
    {
        root.reset();
        TreeTest::TearDown();
    }
    TreeDatabase& MakeTrees(const AABB& bounds = AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)))
    {
        Mesh& mesh = MakeTreeMesh(bounds);
        Norvo::GameObject& prefab = MakePrefab("Oak", &mesh, {&MakeTreeMaterial("Test/Tree")});
        database = &MakeTreeData({&prefab}).GetTreeDatabase();
        pass.database = database;
        pass.terrainSize = Vector3f(100, 50, 100);
        return *database;
    }
    TreeCullNode& Build()
    {
        root.reset(TreeCullNode::Build(*database, pass.terrainPosition, pass.terrainSize, 500));
        return *root;
    }
    static std::vector<uint16_t> Indices(const Mesh& mesh)
    {
        const uint16_t* data = mesh.GetSubMeshIndexData(0);
        return std::vector<uint16_t>(data, data + mesh.GetSubMesh(0).indexCount);
    }

    TreeDatabase* database = nullptr;
    TreeCullPass pass;
    std::unique_ptr<TreeCullNode> root;
};

// 500 trees make one leaf; 501 along x split by the plane x = centre of their positions, normal
// (1, 0, 0); trees on one x-z point stay together whatever their number.
TEST_F(TreeCulling, LeavesHoldFiveHundredAndSplitAtTheCentreOfThePositions)
{
    TreeDatabase& trees = MakeTrees();
    for (int i = 0; i < 500; ++i)
        trees.GetInstances().push_back(MakeInstance(0.1f + 0.8f * i / 500.0f, 0.5f, 0));
    EXPECT_TRUE(Build().IsLeaf());

    trees.GetInstances().push_back(MakeInstance(0.9f, 0.5f, 0));
    TreeCullNode& split = Build();
    ASSERT_FALSE(split.IsLeaf());
    EXPECT_EQ(split.GetSplitPlane().normal.x, 1.0f);
    EXPECT_EQ(split.GetSplitPlane().normal.z, 0.0f);
    EXPECT_NEAR(split.GetSplitPlane().d, -50.0f, 1e-3f);
    EXPECT_EQ(split.GetPositive()->GetTrees().size() + split.GetNegative()->GetTrees().size(), 501u);
    EXPECT_TRUE(split.GetTrees().empty());
    // The node's box covers every tree's box: x from 10 - 1 to 90 + 1, y from 0 to 4.
    EXPECT_NEAR(split.GetBounds().GetMin().x, 9.0f, 1e-3f);
    EXPECT_NEAR(split.GetBounds().GetMax().x, 91.0f, 1e-3f);
    EXPECT_NEAR(split.GetBounds().GetMax().y, 4.0f, 1e-3f);

    trees.GetInstances().assign(1200, MakeInstance(0.5f, 0.5f, 0));
    EXPECT_TRUE(Build().IsLeaf());
}

// A leaf takes insertions up to 1000 trees; the 1001st fails so the renderer rebuilds.
TEST_F(TreeCulling, TheThousandAndFirstInsertAsksForARebuild)
{
    TreeDatabase& trees = MakeTrees();
    trees.GetInstances().assign(999, MakeInstance(0.5f, 0.5f, 0));
    TreeCullNode& leaf = Build();
    trees.GetInstances().push_back(MakeInstance(0.5f, 0.5f, 0));
    EXPECT_TRUE(leaf.Insert(pass, 500));
    EXPECT_EQ(leaf.GetTrees().size(), 1000u);
    trees.GetInstances().push_back(MakeInstance(0.5f, 0.5f, 0));
    EXPECT_FALSE(leaf.Insert(pass, 500));
}

// The camera's region around the box, rows from +z to -z, columns from -x to +x.
TEST_F(TreeCulling, DirectionsFollowTheNineRegions)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const struct
    {
        float x, z;
        int direction;
    } cases[] = {{-5, 5, 0}, {0, 5, 1},   {5, 5, 2},  {-5, 0, 3}, {0, 0, 4},
                 {5, 0, 5},  {-1, -1, 6}, {0, -5, 7}, {5, -5, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(TreeCullNode::DirectionIndex(box, Vector3f(c.x, 0, c.z)), c.direction) << c.x << ", " << c.z;
}

// A leaf past the fade end draws its own mesh, sorted along the direction to the camera; moving
// within the region leaves the index list alone, crossing into another region re-sorts it, and
// inside the box (direction 4) the trees keep their order.
TEST_F(TreeCulling, LeafBillboardsResortOnlyWhenTheRegionChanges)
{
    TreeDatabase& trees = MakeTrees();
    for (float x : {0.5f, 0.3f, 0.7f})
        trees.GetInstances().push_back(MakeInstance(x, 0.5f, 0));
    TreeCullNode& leaf = Build();
    pass.squaredTreeDistance = 1e8f;
    pass.squaredFadeEnd = 0;

    leaf.Cull(pass, Vector3f(200, 0, 50), kOpen);
    ASSERT_EQ(pass.visibleLeaves.size(), 1u);
    ASSERT_EQ(leaf.GetBillboardMeshes().size(), 1u);
    Mesh& mesh = *leaf.GetBillboardMeshes()[0];
    EXPECT_EQ(leaf.GetDirection(), 5);
    // Ascending x: the tree at 0.3 (quads from 4), 0.5 (0), 0.7 (8).
    const std::vector<uint16_t> ascending = {4, 5, 6, 6, 5, 7, 0, 1, 2, 2, 1, 3, 8, 9, 10, 10, 9, 11};
    EXPECT_EQ(Indices(mesh), ascending);

    // Marked from outside: a re-sort would overwrite it.
    uint16_t* first = reinterpret_cast<uint16_t*>(mesh.GetIndexBuffer().data());
    first[0] = 11;
    leaf.Cull(pass, Vector3f(300, 0, 50.5f), kOpen);
    EXPECT_EQ(Indices(mesh)[0], 11);

    leaf.Cull(pass, Vector3f(-100, 0, 50), kOpen);
    EXPECT_EQ(leaf.GetDirection(), 3);
    EXPECT_EQ(Indices(mesh), (std::vector<uint16_t>{8, 9, 10, 10, 9, 11, 0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));

    pass.squaredFadeEnd = -1; // inside the box h is 0: still past the fade end
    leaf.Cull(pass, Vector3f(50, 0, 50), kOpen);
    EXPECT_EQ(leaf.GetDirection(), 4);
    EXPECT_EQ(Indices(mesh)[0], 0);
    EXPECT_EQ(Indices(mesh)[6], 4);
}

// Within the fade end a leaf hands its trees out one by one: below the fade end as meshes, from it
// to below the tree distance as billboards, at the tree distance not at all; each gets its distance.
TEST_F(TreeCulling, TreesNearTheCameraGoToTheirBands)
{
    TreeDatabase& trees = MakeTrees();
    for (float x : {0.1f, 0.2f, 0.3f, 0.4f})
        trees.GetInstances().push_back(MakeInstance(x, 0.5f, 0));
    TreeCullNode& leaf = Build();
    pass.squaredFadeEnd = 20 * 20;
    pass.squaredTreeDistance = 30 * 30;
    leaf.Cull(pass, Vector3f(0, 0, 50), kOpen);
    EXPECT_EQ(pass.meshTrees, (std::vector<int>{0}));
    EXPECT_EQ(pass.billboards, (std::vector<int>{1}));
    EXPECT_TRUE(pass.visibleLeaves.empty());
    EXPECT_FLOAT_EQ(trees.GetInstances()[2].cameraDistance, 900.0f);
    EXPECT_FLOAT_EQ(trees.GetInstances()[3].cameraDistance, 1600.0f);
}

// One tree wider than tall (bounds half size 3, 1, 3 about (0, 1, 0): height 2, top 2, width 5.7)
// at width scale 2 and height scale 0.5, in the rect (0.25, 0, 0.5, 1).
TEST_F(TreeCulling, BillboardVerticesFollowTheLayout)
{
    TreeDatabase& trees = MakeTrees(AABB(Vector3f(0, 1, 0), Vector3f(3, 1, 3)));
    TreeInstance tree = MakeInstance(0.5f, 0.5f, 0, 2, 0.5f);
    tree.position.y = 0.2f;
    tree.color = ColorRGBA32(255, 128, 0, 255);
    tree.lightmapColor = ColorRGBA32(128, 255, 255, 64);
    trees.GetInstances().push_back(tree);
    const std::vector<Rectf> rects = {Rectf(0.25f, 0, 0.5f, 1)};
    pass.billboardRects = &rects;
    std::vector<Mesh*> meshes;
    const int list[] = {0};
    FillBillboardMeshes(pass, meshes, list, 1, true);
    ASSERT_EQ(meshes.size(), 1u);
    const Mesh& mesh = *meshes[0];
    ASSERT_EQ(mesh.GetVertexCount(), 4u);
    const VertexData& data = mesh.GetVertexData();
    StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
    StrideIterator<Vector2f> uv0 = data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);
    StrideIterator<Vector2f> uv1 = data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1);
    const float expectedUv0[4][2] = {{0.25f, -5.7f}, {0.75f, -5.7f}, {0.25f, 5.7f}, {0.75f, 5.7f}};
    const float expectedUv1[4][2] = {{-5.7f, -0.925f}, {5.7f, -0.925f}, {-5.7f, 1.925f}, {5.7f, 1.925f}};
    for (int k = 0; k < 4; ++k, ++positions, ++colors, ++uv0, ++uv1)
    {
        EXPECT_NEAR(Magnitude(*positions - Vector3f(50, 10, 50)), 0.0f, 1e-4f);
        EXPECT_EQ((*colors).r, 128);
        EXPECT_EQ((*colors).g, 128);
        EXPECT_EQ((*colors).b, 0);
        EXPECT_EQ((*colors).a, 64);
        EXPECT_NEAR((*uv0).x, expectedUv0[k][0], 1e-4f);
        EXPECT_NEAR((*uv0).y, expectedUv0[k][1], 1e-4f);
        EXPECT_NEAR((*uv1).x, expectedUv1[k][0], 1e-4f);
        EXPECT_NEAR((*uv1).y, expectedUv1[k][1], 1e-4f);
    }
    EXPECT_EQ(Indices(mesh), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // Centre 0.5 x (2 - 1) above the foot; half sizes 5.7, 0.5, 5.7.
    EXPECT_NEAR(Magnitude(mesh.GetLocalAABB().m_Center - Vector3f(50, 10.5f, 50)), 0.0f, 1e-4f);
    EXPECT_NEAR(Magnitude(mesh.GetLocalAABB().m_Extent - Vector3f(5.7f, 0.5f, 5.7f)), 0.0f, 1e-4f);
    DestroyBillboardMeshes(meshes);
}

// 16384 trees fill the 16-bit range exactly; one more starts a second mesh.
TEST_F(TreeCulling, BillboardBatchesSplitAtTheSixteenBitRange)
{
    TreeDatabase& trees = MakeTrees();
    trees.GetInstances().assign(16385, MakeInstance(0.5f, 0.5f, 0));
    std::vector<int> list(16385);
    for (int i = 0; i < 16385; ++i)
        list[static_cast<size_t>(i)] = i;
    std::vector<Mesh*> meshes;
    FillBillboardMeshes(pass, meshes, list.data(), 16385, true);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->GetVertexCount(), 65536u);
    EXPECT_EQ(Indices(*meshes[0]).back(), 65535);
    EXPECT_EQ(meshes[1]->GetVertexCount(), 4u);
    FillBillboardMeshes(pass, meshes, list.data(), 3, true);
    EXPECT_EQ(meshes.size(), 1u);
    DestroyBillboardMeshes(meshes);
}

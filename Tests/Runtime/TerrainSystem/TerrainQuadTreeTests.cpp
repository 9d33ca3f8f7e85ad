/*
 * Runs the terrain quad tree and checks which patches it draws, how levels meet at edges and how
 * vertex buffers are reused. SelectLevels sets node states from error and camera distance,
 * EnforceNeighbourLevels splits patches too coarse for a neighbour, and Render fills the camera's
 * list, in that order. Node errors are written by hand, so splits are steered without shaping the
 * heights. RecordingVBOServices supplies the buffers and records uploads, draws and deletions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"
#include "TerrainTestFixture.h"
#include "Tests/Support/MeshRendering/RecordingVBO.h"

namespace
{
constexpr float kHuge = 1e6f; // splits at any distance used here
} // namespace

// Terrains of 129 x 129 samples over 128 x 128 units: three levels, 8 x 8 patches at full detail.
class TerrainQuadTrees : public TerrainTest
{
  protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // The level factor depends on the window height and the field of view, so both are fixed
        // here.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
        camera = &MakeCurrentCamera(~0u);
        camera->SetFieldOfView(60);
        camera->SetNear(0.3f);
        data = &MakeData(129, Vector3f(128, 10, 128));
    }
    void TearDown() override
    {
        // Emptied first, because the list's renderers come from the trees freed next.
        GetCameraIntermediateRenderers(*camera).Clear();
        trees.clear();
        TerrainTest::TearDown();
    }
    TerrainQuadTree& MakeTree(const Vector3f& position = Vector3f(0, 0, 0))
    {
        trees.emplace_back(new TerrainQuadTree(data->GetInstanceID(), position, -1));
        return *trees.back();
    }
    void PlaceCamera(const Vector3f& position)
    {
        static_cast<Transform*>(camera->GetGameObject()->GetTransform())->SetPosition(position);
    }
    static void SetErrors(TerrainQuadTree& tree, float error)
    {
        // Level 0 is the finest: 8 x 8 nodes with three levels, then 4 x 4, 2 x 2 and the root at
        // level 3.
        for (int level = 0; level <= tree.GetLevels(); ++level)
            for (int y = 0; y < (1 << (tree.GetLevels() - level)); ++y)
                for (int x = 0; x < (1 << (tree.GetLevels() - level)); ++x)
                    tree.GetNode(x, y, level).error = error;
    }
    // One frame of one tree: the manager's four steps, then the camera's list drawn and cleared. Far from
    // the base-map distance every patch has one renderer (no shaders here: its material is none).
    void Frame(TerrainQuadTree& tree, int maximumLOD, float basemapDistance = 0)
    {
        tree.SelectLevels(*camera, maximumLOD, 5, basemapDistance);
        // Works on the states just selected and must come before Render, which draws from them.
        tree.EnforceNeighbourLevels();
        tree.Render(*camera, 0, false, nullptr);
        DrawAndClear();
    }
    void DrawAndClear()
    {
        IntermediateRenderers& list = GetCameraIntermediateRenderers(*camera);
        VertexChannelBindings channels;
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetNodes()[i].renderer->Render(0, channels);
        // Without this the next frame would draw these patches again.
        list.Clear();
    }
    static int DrawnCount(const TerrainQuadTree& tree)
    {
        int drawn = 0;
        for (const PatchNode& node : tree.GetNodes())
            drawn += node.state == PatchNode::kDrawn;
        return drawn;
    }
    // The level of the drawn patch over full-detail patch (x, y); -1 when none is drawn there.
    static int DrawnLevelAt(TerrainQuadTree& tree, int x, int y)
    {
        // Shifting by the level finds the node above: patch (7, 0) lies in (3, 0) at level 1 and
        // (1, 0) at level 2.
        for (int level = 0; level <= tree.GetLevels(); ++level)
            if (tree.GetNode(x >> level, y >> level, level).state == PatchNode::kDrawn)
                return level;
        return -1;
    }

    // Declared before `trees`, so it is destroyed after them.
    RecordingVBOServices buffers;
    Camera* camera = nullptr;
    TerrainData* data = nullptr;
    std::vector<std::unique_ptr<TerrainQuadTree>> trees;
};

TEST_F(TerrainQuadTrees, APatchIsDrawnOnceItsErrorCoversFewerThanThePixelError)
{
    TerrainQuadTree& tree = MakeTree();
    SetErrors(tree, 0);
    // Only the root has an error, so a split stops at its four children.
    tree.GetNode(0, 0, 3).error = 1;
    // The root's bounds end at z = 128; 768 / (2 x 5 x tan 30) = 133.02.
    PlaceCamera(Vector3f(64, 0, 128 + 134));
    // At distance 134 the root's error counts 133.02 / 134 = 0.99, below 1; at 132 it counts 1.008
    // and the root splits.
    tree.SelectLevels(*camera, 0, 5, 0);
    EXPECT_NEAR(tree.GetLODFactor(), 133.02f, 0.01f);
    EXPECT_EQ(tree.GetNode(0, 0, 3).state, PatchNode::kDrawn);
    EXPECT_EQ(DrawnCount(tree), 1);

    PlaceCamera(Vector3f(64, 0, 128 + 132));
    tree.SelectLevels(*camera, 0, 5, 0);
    EXPECT_EQ(tree.GetNode(0, 0, 3).state, PatchNode::kSplit);
    EXPECT_EQ(DrawnCount(tree), 4);
}

TEST_F(TerrainQuadTrees, TheMaximumLODAtTheLevelCountDrawsOnlyTheRoot)
{
    TerrainQuadTree& tree = MakeTree();
    SetErrors(tree, kHuge);
    PlaceCamera(Vector3f(10, 1, 10));
    // The limit is the finest level allowed, whatever the error: 3 leaves the root, 0 all 8 x 8
    // patches.
    Frame(tree, 3);
    EXPECT_EQ(DrawnCount(tree), 1);
    EXPECT_EQ(tree.GetNode(0, 0, 3).state, PatchNode::kDrawn);
    Frame(tree, 7); // past the levels counts as the levels
    EXPECT_EQ(DrawnCount(tree), 1);
    Frame(tree, 0);
    EXPECT_EQ(DrawnCount(tree), 64);
}

TEST_F(TerrainQuadTrees, ADrawnPatchTwoLevelsFinerThanItsNeighbourSplitsTheNeighbourOnce)
{
    TerrainQuadTree& tree = MakeTree();
    SetErrors(tree, 0);
    // Split down to patch (4, 0) of full detail; patch (0, 0) of level 2 stays drawn on its left.
    tree.GetNode(0, 0, 3).error = kHuge;
    tree.GetNode(1, 0, 2).error = kHuge;
    tree.GetNode(2, 0, 1).error = kHuge;
    PlaceCamera(Vector3f(-50, 50, -50));
    tree.SelectLevels(*camera, 0, 5, 1000);
    EXPECT_EQ(tree.GetNode(0, 0, 2).state, PatchNode::kDrawn);
    EXPECT_EQ(tree.GetNode(4, 0, 0).state, PatchNode::kDrawn);
    // The level 2 patch spans full-detail patches 0 to 3 and touches patch 4, two levels finer.
    // One split is enough, so patch 3 stays hidden.
    tree.EnforceNeighbourLevels();
    EXPECT_EQ(tree.GetNode(0, 0, 2).state, PatchNode::kSplit);
    for (int child = 0; child < 4; ++child)
        EXPECT_EQ(tree.GetNode(child & 1, child >> 1, 1).state, PatchNode::kDrawn) << child;
    EXPECT_EQ(tree.GetNode(3, 0, 0).state, PatchNode::kHidden);
    // Bit 0 is the left edge, cleared because the patch there is coarser.
    EXPECT_EQ(tree.ComputeEdgeMask(tree.GetNode(4, 0, 0)) & 1, 0);
    // Its right neighbour lies in patch (3, 0) of level 1, drawn one level coarser.
    EXPECT_EQ(tree.ComputeEdgeMask(tree.GetNode(5, 0, 0)), 15 & ~(1 << TerrainQuadTree::kRight));
}

TEST_F(TerrainQuadTrees, LinkedTerrainsDifferByAtMostOneLevelAcrossTheirBorder)
{
    TerrainQuadTree& left = MakeTree(Vector3f(0, 0, 0));
    TerrainQuadTree& right = MakeTree(Vector3f(128, 0, 0));
    SetErrors(left, 0);      // the root, left alone
    SetErrors(right, kHuge); // full detail everywhere
    PlaceCamera(Vector3f(128, 50, -50));
    left.SelectLevels(*camera, 0, 5, 1000);
    right.SelectLevels(*camera, 0, 5, 1000);
    // Both trees have chosen their levels before either looks across the border, and the link is
    // set on both sides.
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    left.EnforceNeighbourLevels();
    right.EnforceNeighbourLevels();
    for (int y = 0; y < 8; ++y)
    {
        EXPECT_LE(std::abs(DrawnLevelAt(left, 7, y) - DrawnLevelAt(right, 0, y)), 1) << y;
        for (int x = 0; x + 1 < 8; ++x)
            EXPECT_LE(std::abs(DrawnLevelAt(left, x, y) - DrawnLevelAt(left, x + 1, y)), 1) << x << "," << y;
        for (int x = 0; x < 8 && y + 1 < 8; ++x)
            EXPECT_LE(std::abs(DrawnLevelAt(left, x, y) - DrawnLevelAt(left, x, y + 1)), 1) << x << "," << y;
    }
    // The left root of level 3 had to split down to 1 to stand next to level 0.
    EXPECT_EQ(DrawnLevelAt(left, 7, 0), 1);
    // A finer neighbour leaves the bit set.
    EXPECT_EQ(left.ComputeEdgeMask(left.GetNode(3, 0, 1)) & (1 << TerrainQuadTree::kRight), 1 << 1);
}

TEST_F(TerrainQuadTrees, ReleasingAllMeshesRebuildsEveryVisiblePatchNextFrame)
{
    TerrainQuadTree& tree = MakeTree();
    SetErrors(tree, kHuge);
    PlaceCamera(Vector3f(10, 1, 10));
    Frame(tree, 2); // four patches
    ASSERT_EQ(buffers.Created().size(), 4u);
    for (RecordingVBO* buffer : buffers.Created())
        EXPECT_EQ(buffer->vertexUploads, 1);
    Frame(tree, 2);
    for (RecordingVBO* buffer : buffers.Created())
        EXPECT_EQ(buffer->vertexUploads, 1) << "unchanged patches keep their data";

    tree.ReleaseAllMeshes();
    EXPECT_EQ(buffers.DeletedCount(), 4);
    Frame(tree, 2);
    ASSERT_EQ(buffers.Created().size(), 8u);
    // Created() keeps deleted buffers too, so the new ones are entries 4 to 7.
    for (size_t i = 4; i < 8; ++i)
    {
        EXPECT_EQ(buffers.Created()[i]->vertexUploads, 1);
        EXPECT_EQ(buffers.Created()[i]->indexUploads, 1);
        ASSERT_EQ(buffers.Created()[i]->draws.size(), 1u);
    }
}

TEST_F(TerrainQuadTrees, APatchThatAlternatesReusesItsBuffers)
{
    TerrainQuadTree& tree = MakeTree();
    SetErrors(tree, kHuge);
    PlaceCamera(Vector3f(10, 1, 10));
    Frame(tree, 3); // the root
    Frame(tree, 2); // its children
    // One child took over the root's buffer, so three new ones make four, not five.
    ASSERT_EQ(buffers.Created().size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        Frame(tree, 3);
        // The root uses one of the four buffers and three lie free until the children return.
        EXPECT_EQ(tree.GetFreeVertexBufferCount(), 3u);
        Frame(tree, 2);
        EXPECT_EQ(tree.GetFreeVertexBufferCount(), 0u);
    }
    EXPECT_EQ(buffers.Created().size(), 4u);
    EXPECT_EQ(buffers.DeletedCount(), 0);
}

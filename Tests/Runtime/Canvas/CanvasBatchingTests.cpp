// Depths, batches and batched meshes built straight from element records.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
CanvasElement Element(int material, float x, float y, float w, float h, const std::vector<UIVertex>* vertices,
                      int texture = 0)
{
    CanvasElement e;
    e.material = material;
    e.texture = texture;
    e.rect = CanvasElementRect{x, y, w, h};
    e.vertices = vertices->data();
    e.vertexCount = static_cast<int32_t>(vertices->size());
    return e;
}

std::vector<UIVertex> Quad(uint32_t color = 0xffffffffu)
{
    std::vector<UIVertex> quad(4);
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].position = Vector3f(corners[i][0], corners[i][1], 0);
        quad[i].color = color;
    }
    return quad;
}

int SubMeshCount(const BatchedMeshMap& meshes, uint32_t index)
{
    const auto found = meshes.find(index);
    return found == meshes.end() ? 0 : found->second.GetSubMeshCount();
}

class CanvasBatching : public CanvasTest
{
  protected:
    void TearDown() override
    {
        ClearBatchedMeshes(m_Meshes);
        SetActiveColorSpaceQuery(nullptr);
        CanvasTest::TearDown();
    }
    BatchedMeshMap m_Meshes;
};
} // namespace

struct DepthCase
{
    const char* name;
    std::vector<CanvasElementRect> rects;
    std::vector<int> materials;
    std::vector<int> depths;
    int batches;
};

TEST_F(CanvasBatching, DepthsClimbOnlyOverOverlappingElementsOfAnotherMaterial)
{
    const std::vector<DepthCase> cases = {
        {"apart, two materials", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {1, 2}, {0, 0}, 2},
        {"A B C overlapping", {{0, 0, 10, 10}, {5, 0, 10, 10}, {8, 0, 10, 10}}, {1, 2, 1}, {0, 1, 2}, 3},
        {"touching edges overlap", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {1, 2}, {0, 1}, 2},
        {"same material shares", {{0, 0, 10, 10}, {5, 0, 10, 10}}, {1, 1}, {0, 0}, 1},
        {"climbs over the overlapping one only",
         {{100, 0, 10, 10}, {0, 0, 10, 10}, {5, 0, 10, 10}},
         {2, 1, 2},
         {0, 0, 1},
         2},
    };
    const std::vector<UIVertex> quad = Quad();
    for (const DepthCase& c : cases)
    {
        std::vector<CanvasElement> elements;
        for (size_t i = 0; i < c.rects.size(); ++i)
            elements.push_back(
                Element(c.materials[i], c.rects[i].x, c.rects[i].y, c.rects[i].width, c.rects[i].height, &quad));
        std::vector<int32_t> depths;
        ComputeElementDepths(elements.data(), int(elements.size()), depths);
        EXPECT_EQ(c.depths, std::vector<int>(depths.begin(), depths.end())) << c.name;
        std::vector<const CanvasElement*> sorted;
        SortVisibleElements(elements.data(), int(elements.size()), sorted);
        std::vector<CanvasBatch> batches;
        MakeBatches(sorted, batches);
        EXPECT_EQ(c.batches, int(batches.size())) << c.name;
    }
}

// Every earlier visible element that overlaps (closed rects) lifts the element to its depth, or one above
// when it has another material or texture: the rule itself, over all pairs.
std::vector<int32_t> DepthsOverAllPairs(const std::vector<CanvasElement>& elements)
{
    std::vector<int32_t> depths(elements.size(), -1);
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const CanvasElement& e = elements[i];
        if (e.vertexCount == 0 || e.material == 0)
            continue;
        int32_t depth = 0;
        for (size_t j = 0; j < i; ++j)
        {
            const CanvasElementRect &a = elements[j].rect, &b = e.rect;
            if (depths[j] < 0 || a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
                b.y + b.height < a.y)
                continue;
            const bool shares = elements[j].material == e.material && elements[j].texture == e.texture;
            depth = std::max(depth, shares ? depths[j] : depths[j] + 1);
        }
        depths[i] = depth;
    }
    return depths;
}

TEST_F(CanvasBatching, DepthsOfCrowdedLayoutsFollowTheRuleOverAllPairs)
{
    // Rects on a coarse lattice, so that many only touch, with a few that span most of the canvas, some of zero
    // size, some not drawn, two textures; then the same with one rect that is not a number.
    const std::vector<UIVertex> quad = Quad(), none;
    std::mt19937 random(5);
    for (int layout = 0; layout < 40; ++layout)
    {
        const int count = 50 + layout * 10;
        std::uniform_int_distribution<int> at(0, 40), size(0, 4), material(0, 3), texture(0, 1), wide(0, 30);
        std::vector<CanvasElement> elements;
        for (int i = 0; i < count; ++i)
        {
            const bool spans = wide(random) == 0;
            const float w = spans ? 35.0f : 2.5f * size(random), h = spans ? 30.0f : 2.5f * size(random);
            const int m = material(random);
            elements.push_back(Element(m == 3 ? 0 : m + 1, 1.25f * at(random), 1.25f * at(random), w, h,
                                       i % 17 == 5 ? &none : &quad, texture(random)));
        }
        if (layout % 2 == 1)
            elements[size_t(count / 2)].rect.width = std::nanf("");
        std::vector<int32_t> depths;
        ComputeElementDepths(elements.data(), count, depths);
        EXPECT_EQ(DepthsOverAllPairs(elements), depths) << "layout " << layout;
    }
}

TEST_F(CanvasBatching, ElementsWithoutVerticesOrMaterialAreNotDrawnAndTheLowerMaterialSortsFirst)
{
    const std::vector<UIVertex> quad = Quad(), none;
    const std::vector<CanvasElement> elements = {Element(7, 0, 0, 10, 10, &quad), Element(0, 0, 0, 10, 10, &quad),
                                                 Element(3, 50, 0, 10, 10, &quad), Element(3, 0, 0, 5, 5, &none)};
    std::vector<int32_t> depths;
    ComputeElementDepths(elements.data(), int(elements.size()), depths);
    EXPECT_EQ((std::vector<int32_t>{0, -1, 0, -1}), depths);
    std::vector<const CanvasElement*> sorted;
    SortVisibleElements(elements.data(), int(elements.size()), sorted);
    ASSERT_EQ(2u, sorted.size());
    EXPECT_EQ(3, sorted[0]->material);
    EXPECT_EQ(7, sorted[1]->material);
}

TEST_F(CanvasBatching, BatchesSplitIntoMeshesOfAtMost65535Vertices)
{
    const std::vector<UIVertex> big(40000, Quad()[0]);
    const std::vector<CanvasElement> elements = {Element(1, 0, 0, 10, 10, &big), Element(2, 100, 0, 10, 10, &big)};
    BuildBatchedMeshes(elements.data(), 2, 1.0f, m_Meshes);
    EXPECT_EQ(1, SubMeshCount(m_Meshes, 0));
    EXPECT_EQ(1, SubMeshCount(m_Meshes, 1));
    ASSERT_NE(nullptr, m_Meshes[1].GetMesh());
    EXPECT_EQ(40000u, m_Meshes[1].GetMesh()->GetVertexCount());
    EXPECT_EQ(2, m_Meshes[1].materials[0]);

    // A rebuild with one small batch leaves the second entry without a mesh.
    const std::vector<UIVertex> quad = Quad();
    const CanvasElement small = Element(1, 0, 0, 10, 10, &quad);
    BuildBatchedMeshes(&small, 1, 1.0f, m_Meshes);
    EXPECT_EQ(1, SubMeshCount(m_Meshes, 0));
    EXPECT_EQ(4u, m_Meshes[0].GetMesh()->GetVertexCount());
    EXPECT_EQ(0, SubMeshCount(m_Meshes, 1));
    EXPECT_EQ(nullptr, m_Meshes[1].GetMesh());
}

TEST_F(CanvasBatching, AnElementOverTheVertexLimitIsRefusedWithAnError)
{
    // After a build that drew, the refused one leaves nothing of it in the mesh.
    const std::vector<UIVertex> quad = Quad();
    const CanvasElement drawn = Element(1, 0, 0, 10, 10, &quad);
    BuildBatchedMeshes(&drawn, 1, 1.0f, m_Meshes);
    ASSERT_EQ(4u, m_Meshes[0].GetMesh()->GetVertexCount());
    const std::vector<UIVertex> huge(70000, Quad()[0]);
    const CanvasElement element = Element(1, 0, 0, 10, 10, &huge);
    LogCapture log;
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    EXPECT_TRUE(log.Contains("Canvas element contains more than 65535 vertices. This is not supported"));
    EXPECT_EQ(0, SubMeshCount(m_Meshes, 0));
    EXPECT_EQ(0u, m_Meshes[0].GetMesh()->GetVertexCount());
}

TEST_F(CanvasBatching, OnlyWholeQuadsGetTriangles)
{
    std::vector<UIVertex> six = Quad();
    six.push_back(six[0]);
    six.push_back(six[1]);
    const CanvasElement element = Element(1, 0, 0, 10, 10, &six);
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    IndexArray indices;
    m_Meshes[0].GetMesh()->GetIndices(indices, 0);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 3, 0}), std::vector<uint32_t>(indices.begin(), indices.end()));
}

TEST_F(CanvasBatching, ColoursAreMultipliedInTheActiveColourSpace)
{
    const std::vector<UIVertex> quad = Quad(0xff000080u); // red 128, opaque
    CanvasElement element = Element(1, 0, 0, 10, 10, &quad);
    element.groupAlpha = 0.5f;
    SetActiveColorSpaceQuery([] { return 1; });
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    const ColorRGBA32* colors =
        static_cast<const ColorRGBA32*>(m_Meshes[0].GetMesh()->GetVertexData().GetChannelPointer(kShaderChannelColor));
    ASSERT_NE(nullptr, colors);
    EXPECT_EQ(55, colors[0].r);
    EXPECT_EQ(128, colors[0].a); // alpha is never converted: 255 × 0.5 + 0.5

    SetActiveColorSpaceQuery(nullptr);
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    colors =
        static_cast<const ColorRGBA32*>(m_Meshes[0].GetMesh()->GetVertexData().GetChannelPointer(kShaderChannelColor));
    EXPECT_EQ(128, colors[0].r);
}

TEST_F(CanvasBatching, NestedPlaceholdersAreBatchesOfTheirOwn)
{
    CanvasElement first, second;
    first.isNestedCanvas = second.isNestedCanvas = true;
    second.rect = CanvasElementRect{100, 100, 10, 10};
    const CanvasElement elements[] = {first, second};
    BuildBatchedMeshes(elements, 2, 1.0f, m_Meshes);
    ASSERT_EQ(2, SubMeshCount(m_Meshes, 0));
    EXPECT_TRUE(m_Meshes[0].nestedFlags[0]);
    EXPECT_TRUE(m_Meshes[0].nestedFlags[1]);
}

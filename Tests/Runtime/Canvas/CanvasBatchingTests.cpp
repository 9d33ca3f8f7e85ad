// Depths, batches and batched meshes built straight from element records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
// The element only borrows the vertices: it keeps a pointer into the vector, which must outlive
// the element and must not be resized meanwhile. An empty vector gives a vertex count of 0, which
// makes the element one that is not drawn.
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

// The corners run around the unit square, the order that the triangles 0 1 2 and 2 3 0 need. The
// positions are independent of the rect passed to Element: the depth tests work from the rect,
// while these vertices only fill the mesh.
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

// Looks the entry up with find because operator[] would insert a missing one; an absent mesh
// counts as 0 submeshes.
int SubMeshCount(const BatchedMeshMap& meshes, uint32_t index)
{
    const auto found = meshes.find(index);
    return found == meshes.end() ? 0 : found->second.GetSubMeshCount();
}

// Keeps one mesh map for the whole test, so a second build in the same test is a rebuild over the
// results of the first.
class CanvasBatching : public CanvasTest
{
  protected:
    void TearDown() override
    {
        ClearBatchedMeshes(m_Meshes);
        // The colour space query is global, so one left set would change the colours of later
        // tests.
        SetActiveColorSpaceQuery(nullptr);
        CanvasTest::TearDown();
    }
    BatchedMeshMap m_Meshes;
};
} // namespace

// One layout and its expected result. The rects, materials and depths run in parallel, one entry
// for each element in list order.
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
    // In "A B C overlapping", C shares A's material but also overlaps B at depth 1, so it climbs
    // to 2 and cannot join A's batch. In the last case the elements sort as material 1 at depth 0,
    // material 2 at depth 0 and material 2 at depth 1; the last two are neighbours of one material
    // and merge, leaving 2 batches although the depths differ.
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
        // The sort receives the elements alone, not the depths computed above. Its result points
        // into the elements vector, which must stay unchanged until the batches are made.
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
    // -1 marks an element that is not drawn; such an element keeps it and lifts nothing that comes
    // later.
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
            // The comparisons are strict, so rects that only share an edge still overlap. A
            // comparison with NaN is false, so a rect whose width is NaN has no right end and
            // overlaps everything to its right that it meets vertically.
            if (depths[j] < 0 || a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
                b.y + b.height < a.y)
                continue;
            const bool shares = elements[j].material == e.material && elements[j].texture == e.texture;
            // Over an element at depth 2, one that shares its material and texture stays at 2 and
            // any other goes to 3. The highest demand among the overlapped elements wins.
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
    // The fixed seed repeats the same random sequence, so a failing layout number can be run
    // again.
    std::mt19937 random(5);
    for (int layout = 0; layout < 40; ++layout)
    {
        const int count = 50 + layout * 10;
        // Positions are multiples of 1.25 and sizes multiples of 2.5, which floats hold exactly,
        // so edges that should touch compare as equal. About one rect in 31 is a wide one.
        std::uniform_int_distribution<int> at(0, 40), size(0, 4), material(0, 3), texture(0, 1), wide(0, 30);
        std::vector<CanvasElement> elements;
        for (int i = 0; i < count; ++i)
        {
            const bool spans = wide(random) == 0;
            const float w = spans ? 35.0f : 2.5f * size(random), h = spans ? 30.0f : 2.5f * size(random);
            // The values 0 to 2 become materials 1 to 3, and 3 becomes material 0, which is not
            // drawn.
            const int m = material(random);
            elements.push_back(Element(m == 3 ? 0 : m + 1, 1.25f * at(random), 1.25f * at(random), w, h,
                                       i % 17 == 5 ? &none : &quad, texture(random)));
        }
        // Every second layout gets its NaN width halfway down the list, so it has elements both
        // before and after it.
        if (layout % 2 == 1)
            elements[size_t(count / 2)].rect.width = std::nanf("");
        std::vector<int32_t> depths;
        ComputeElementDepths(elements.data(), count, depths);
        EXPECT_EQ(DepthsOverAllPairs(elements), depths) << "layout " << layout;
    }
}

TEST_F(CanvasBatching, LongListsSortByDepthMaterialTextureThenOwner)
{
    // Hundreds of elements over a long thin strip, so that many overlap and depths climb; material and texture
    // ids of both signs; owners rising along the list, falling, and given in pairs (a mask's two elements).
    const std::vector<UIVertex> quad = Quad();
    std::mt19937 random(11);
    for (int owners = 0; owners < 3; ++owners)
        for (int layout = 0; layout < 6; ++layout)
        {
            const int count = 100 + layout * 150;
            std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 20.0f), size(0.0f, 12.0f);
            std::uniform_int_distribution<int> material(-3, 4), texture(-1, 2);
            std::vector<CanvasElement> elements;
            for (int i = 0; i < count; ++i)
            {
                // Material 0 would hide the element, so it is replaced by 5. Every element is
                // therefore visible, and the expected list needs no filtering.
                const int m = material(random);
                elements.push_back(
                    Element(m == 0 ? 5 : m, x(random), y(random), size(random), size(random), &quad, texture(random)));
                // With i / 2, elements 0 and 1 both belong to owner 0, elements 2 and 3 to owner
                // 1, and so on, so two elements can share an owner.
                elements.back().ownerIndex = owners == 0 ? i : owners == 1 ? count - i : i / 2;
            }
            std::vector<int32_t> depths;
            ComputeElementDepths(elements.data(), count, depths);
            ASSERT_EQ(DepthsOverAllPairs(elements), depths) << "owners " << owners << ", layout " << layout;
            // Vectors compare entry by entry, so sorting these keys gives the order by depth, then
            // material, texture and owner without using the code under test.
            std::vector<std::vector<int32_t>> expected;
            for (int i = 0; i < count; ++i)
                expected.push_back({depths[size_t(i)], elements[size_t(i)].material, elements[size_t(i)].texture,
                                    elements[size_t(i)].ownerIndex});
            std::sort(expected.begin(), expected.end());
            std::vector<const CanvasElement*> sorted;
            SortVisibleElements(elements.data(), count, sorted);
            std::vector<std::vector<int32_t>> got;
            // Elements with the same four keys look alike in the list of keys, so an element
            // listed twice in place of its twin would go unnoticed there; these flags catch it.
            std::vector<bool> seen(size_t(count), false);
            for (const CanvasElement* e : sorted)
            {
                // The sorted pointers point into the elements vector, so the difference is the
                // element's index and finds its depth.
                const size_t i = size_t(e - elements.data());
                EXPECT_FALSE(seen[i]) << "element " << i << " listed twice";
                seen[i] = true;
                got.push_back({depths[i], e->material, e->texture, e->ownerIndex});
            }
            EXPECT_EQ(expected, got) << "owners " << owners << ", layout " << layout;
        }
}

TEST_F(CanvasBatching, ElementsWithoutVerticesOrMaterialAreNotDrawnAndTheLowerMaterialSortsFirst)
{
    const std::vector<UIVertex> quad = Quad(), none;
    // The second element has no material and the fourth no vertices, so both get depth -1. The
    // other two do not overlap and share depth 0, which leaves the material to decide: 3 comes
    // before 7 although it is later in the list.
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
    // Each element fits in a mesh of its own, but together they have 80000 vertices, over the
    // limit of 65535, so the second batch moves to map entry 1.
    const std::vector<UIVertex> big(40000, Quad()[0]);
    const std::vector<CanvasElement> elements = {Element(1, 0, 0, 10, 10, &big), Element(2, 100, 0, 10, 10, &big)};
    BuildBatchedMeshes(elements.data(), 2, 1.0f, m_Meshes);
    EXPECT_EQ(1, SubMeshCount(m_Meshes, 0));
    EXPECT_EQ(1, SubMeshCount(m_Meshes, 1));
    ASSERT_NE(nullptr, m_Meshes[1].GetMesh());
    EXPECT_EQ(40000u, m_Meshes[1].GetMesh()->GetVertexCount());
    // Materials are numbered from 0 within each mesh, not across the whole map.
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
    // A mesh split falls between batches, and these 70000 vertices belong to a single element, so
    // no split can make them fit.
    const std::vector<UIVertex> huge(70000, Quad()[0]);
    const CanvasElement element = Element(1, 0, 0, 10, 10, &huge);
    LogCapture log;
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    EXPECT_TRUE(log.Contains("Canvas element contains more than 65535 vertices. This is not supported"));
    EXPECT_EQ(0, SubMeshCount(m_Meshes, 0));
    // Entry 0 still has its mesh from the earlier build, now with no vertices, which is why it can
    // be read here.
    EXPECT_EQ(0u, m_Meshes[0].GetMesh()->GetVertexCount());
}

TEST_F(CanvasBatching, OnlyWholeQuadsGetTriangles)
{
    std::vector<UIVertex> six = Quad();
    // Vertices 4 and 5 begin a second quad but do not complete it, so only the first four are
    // given triangles.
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
    // With the query returning 1, red is converted from sRGB to linear: 128 / 255 is about 0.502,
    // which becomes about 0.216, and times 255 that is 55.
    SetActiveColorSpaceQuery([] { return 1; });
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    const ColorRGBA32* colors =
        static_cast<const ColorRGBA32*>(m_Meshes[0].GetMesh()->GetVertexData().GetChannelPointer(kShaderChannelColor));
    ASSERT_NE(nullptr, colors);
    EXPECT_EQ(55, colors[0].r);
    EXPECT_EQ(128, colors[0].a); // alpha is never converted: 255 × 0.5 + 0.5

    // With no query set the colours are multiplied as they are, so red stays at 128. The pointer
    // is fetched again below because a rebuild may replace the vertex data it pointed into.
    SetActiveColorSpaceQuery(nullptr);
    BuildBatchedMeshes(&element, 1, 1.0f, m_Meshes);
    colors =
        static_cast<const ColorRGBA32*>(m_Meshes[0].GetMesh()->GetVertexData().GetChannelPointer(kShaderChannelColor));
    EXPECT_EQ(128, colors[0].r);
}

// Vertices of one element in colours of their own, and a next element of another tint whose first vertex
// has the colour the last one ended on: each vertex is its own colour times its own element's.
TEST_F(CanvasBatching, EveryVertexIsItsOwnColourTimesItsElements)
{
    std::vector<UIVertex> mixed = Quad(), plain = Quad(0x40404040u);
    // Red is the lowest byte and alpha the highest: 0xff0000ff is opaque red and 0xff800000 is
    // blue at 128.
    const uint32_t colours[4] = {0xff0000ffu, 0xff00ff00u, 0xff800000u, 0x40404040u};
    for (int v = 0; v < 4; ++v)
        mixed[size_t(v)].color = colours[v];
    // Both elements use material 1 and share one mesh, in which vertices 0 to 3 come from the
    // first and 4 to 7 from the second. Vertices 3 and 4 have the same source colour under
    // different tints, so a product carried over because the colour did not change would show at
    // vertex 4.
    CanvasElement first = Element(1, 0, 0, 10, 10, &mixed), second = Element(1, 40, 0, 10, 10, &plain);
    first.color[1] = 0.5f;
    second.color[0] = 0.5f;
    const CanvasElement elements[] = {first, second};
    BuildBatchedMeshes(elements, 2, 1.0f, m_Meshes);
    ASSERT_TRUE(m_Meshes[0].GetMesh()->GetVertexData().HasChannel(kShaderChannelColor));
    const StrideIterator<ColorRGBA32> colors =
        m_Meshes[0].GetMesh()->GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    // r, g, b, a of each vertex: a channel c times its tint t comes to c × t + 0.5, rounded down.
    const uint8_t expected[8][4] = {{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}, {64, 32, 64, 64},
                                    {32, 64, 64, 64}, {32, 64, 64, 64}, {32, 64, 64, 64}, {32, 64, 64, 64}};
    // Halving 255 gives 127.5 + 0.5 = 128, and halving 64 gives 32.5, rounded down to 32. Vertex 3
    // is therefore halved in green and vertex 4 in red.
    for (int v = 0; v < 8; ++v)
    {
        const uint8_t got[4] = {colors[v].r, colors[v].g, colors[v].b, colors[v].a};
        EXPECT_EQ(0, std::memcmp(expected[v], got, 4))
            << "vertex " << v << ": " << int(got[0]) << " " << int(got[1]) << " " << int(got[2]) << " " << int(got[3]);
    }
}

TEST_F(CanvasBatching, ARebuildOfTheSameSizeHoldsWhatAFirstBuildOfTheSameElementsHolds)
{
    // Every channel of every vertex differs, so that a channel left as the last build wrote it shows.
    std::vector<UIVertex> first(4), second(4);
    for (int v = 0; v < 4; ++v)
        for (std::vector<UIVertex>* quad : {&first, &second})
        {
            // k is 1 for the first set of vertices and 2 for the second, so the rebuild below has
            // different data to write.
            const float k = quad == &first ? 1.0f : 2.0f;
            UIVertex& in = (*quad)[size_t(v)];
            in.position = Vector3f(v * k, v + k, 0.5f * k);
            in.normal = Vector3f(0, k, 1);
            in.color = 0x10203040u * uint32_t(v + 1) + uint32_t(k);
            in.uv0 = Vector2f(0.25f * v, k);
            in.uv1 = Vector2f(k, 0.5f * v);
            in.tangent = Vector4f(1, 0, k, -1);
        }
    CanvasElement a = Element(1, 0, 0, 10, 10, &first), b = Element(2, 40, 0, 10, 10, &first);
    const CanvasElement before[] = {a, b};
    BuildBatchedMeshes(before, 2, 1.0f, m_Meshes);
    Matrix4x4f moved;
    moved.SetScale(Vector3f(2, 3, 1));
    // The fourth column holds the translation, set after the scale. Vertex 1 of the second set,
    // (2, 3, 1), moves to (2 x 2 + 3, 3 x 3 - 2, 1 + 1) = (7, 7, 2).
    moved.Get(0, 3) = 3, moved.Get(1, 3) = -2, moved.Get(2, 3) = 1;
    a.matrix = moved;
    a.vertices = b.vertices = second.data();
    b.color[1] = 0.5f;
    const CanvasElement after[] = {a, b};
    // The vertex counts stay the same while the matrix, vertices, tint and third argument change,
    // so a value kept from the first build would be out of date.
    BuildBatchedMeshes(after, 2, 0.75f, m_Meshes);
    BatchedMeshMap fresh;
    BuildBatchedMeshes(after, 2, 0.75f, fresh);

    const Mesh& rebuilt = *m_Meshes[0].GetMesh();
    const Mesh& made = *fresh[0].GetMesh();
    ASSERT_EQ(8u, rebuilt.GetVertexCount());
    // The channel sets must match first, since the loop below skips any channel that the rebuilt
    // mesh does not have.
    ASSERT_EQ(made.GetAvailableChannels(), rebuilt.GetAvailableChannels());
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const VertexData& x = rebuilt.GetVertexData();
        const VertexData& y = made.GetVertexData();
        if (!x.HasChannel(channel))
            continue;
        // Only the bytes of this channel are compared, each mesh stepping by its own stride, so
        // whatever lies between two values has no influence.
        const size_t bytes = size_t(x.GetChannels()[channel].GetElementSize());
        for (int v = 0; v < 8; ++v)
            EXPECT_EQ(
                0,
                std::memcmp(static_cast<const uint8_t*>(x.GetChannelPointer(channel)) + v * x.GetChannelStride(channel),
                            static_cast<const uint8_t*>(y.GetChannelPointer(channel)) + v * y.GetChannelStride(channel),
                            bytes))
                << "channel " << channel << ", vertex " << v;
    }
    // Two builds could agree and both be wrong, so the first element's positions are also checked
    // against the matrix itself.
    const StrideIterator<Vector3f> positions =
        rebuilt.GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (int v = 0; v < 4; ++v)
    {
        const Vector3f expected = moved.MultiplyPoint3(second[size_t(v)].position);
        EXPECT_FLOAT_EQ(expected.x, positions[v].x);
        EXPECT_FLOAT_EQ(expected.y, positions[v].y);
    }
    EXPECT_EQ(made.GetLocalAABB().GetMin(), rebuilt.GetLocalAABB().GetMin());
    EXPECT_EQ(made.GetLocalAABB().GetMax(), rebuilt.GetLocalAABB().GetMax());
    // This map is local, so the fixture's TearDown does not clear it.
    ClearBatchedMeshes(fresh);
}

TEST_F(CanvasBatching, NestedPlaceholdersAreBatchesOfTheirOwn)
{
    // Neither placeholder is given vertices or a material, yet each must get a submesh: the nested
    // flag exempts them from the rule that hides such elements. They are alike and lie apart, so
    // overlap is not what separates them; nested placeholders do not merge with each other.
    CanvasElement first, second;
    first.isNestedCanvas = second.isNestedCanvas = true;
    second.rect = CanvasElementRect{100, 100, 10, 10};
    const CanvasElement elements[] = {first, second};
    BuildBatchedMeshes(elements, 2, 1.0f, m_Meshes);
    ASSERT_EQ(2, SubMeshCount(m_Meshes, 0));
    EXPECT_TRUE(m_Meshes[0].nestedFlags[0]);
    EXPECT_TRUE(m_Meshes[0].nestedFlags[1]);
}

/*
 * Runs the sprite mesh generator on painted alpha pictures and checks the outlines, their signs
 * and areas, the vertex counts after simplification, and the triangles. The outline tests paint a
 * picture, hand it to Generate and then read outlines or tessellate from the same generator; a
 * later Generate call replaces the outlines of the earlier one. Where the exact vertices are not
 * fixed, SignedArea checks orientation and MeshCovers checks which points the triangles reach.
 */
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/CameraRendering/Rectf.h"
#include "Tests/Runtime/CameraRendering/SpriteMesh/AlphaFixtures.h"

namespace
{
const int kCollapse = SpriteOutline::kCollapseByArea;
const int kSplit = SpriteOutline::kSplitSpans;

// Holds constant the arguments that these tests do not vary. A detail of -1 asks for automatic
// detail, while 0 to 1 sets it directly. Dilation defaults to 1, so a test that needs the painted
// pixels as they are must pass 0.
void Generate(SpriteMeshGenerator& generator, const AlphaPicture& picture, float detail, bool holes, int dilation = 1,
              int mode = kCollapse)
{
    generator.GenerateOutlines(picture.pixels.data(), picture.width, picture.height, detail, 0, holes, dilation, 1.0f,
                               mode);
}

// Shoelace sum: half the total of the cross products of neighbouring points, with the modulo
// closing the last edge back to the first. The sign gives the winding. The square (0,0), (1,0),
// (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2 and gives +1; the same points in reverse give -1.
double SignedArea(const std::vector<Vector2f>& points)
{
    double area = 0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vector2f& a = points[i];
        const Vector2f& b = points[(i + 1) % points.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area / 2;
}

// Whether (x, y) lies inside or on a triangle of the mesh.
bool MeshCovers(const std::vector<Vector2f>& v, const std::vector<uint32_t>& indices, float x, float y)
{
    // The t + 2 bound ignores an incomplete last triple, and an empty index list covers nothing.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const Vector2f &a = v[indices[t]], &b = v[indices[t + 1]], &c = v[indices[t + 2]];
        auto side = [&](const Vector2f& p, const Vector2f& q)
        { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        // The point is inside when it is on the same side of all three edges, whichever way the
        // triangle winds. Zero counts for both signs, so a point exactly on an edge shared by two
        // triangles is not lost between them.
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
            return true;
    }
    return false;
}
} // namespace

TEST(SpriteMeshGenerator, TransparentPixelsGiveNothingAndLeaveTheOutputs)
{
    const AlphaPicture empty = PaintAlpha(16, 16, [](float, float) { return false; });
    SpriteMeshGenerator generator;
    Generate(generator, empty, -1, true);
    EXPECT_EQ(generator.GetOutlineCount(), 0);
    Rectf rect(1, 2, 3, 4);
    EXPECT_FALSE(generator.GetOutlinesRect(rect));
    // The outputs start with one vertex and three indices, so the size checks below would show a
    // clear as well as an append.
    std::vector<Vector2f> vertices{Vector2f(7, 7)};
    std::vector<uint32_t> indices{0, 0, 0};
    generator.Tessellate(vertices, indices);
    EXPECT_EQ(vertices.size(), 1u);
    EXPECT_EQ(indices.size(), 3u);
}

TEST(SpriteMeshGenerator, OnePixelIsKeptOnlyOnceDilationMakesItAPlus)
{
    // Centres arrive as 4.5, and the conversion to int turns them back into pixel index 4.
    const AlphaPicture dot = PaintAlpha(9, 9, [](float x, float y) { return int(x) == 4 && int(y) == 4; });
    SpriteMeshGenerator generator;
    Generate(generator, dot, 0, true, 0);
    EXPECT_EQ(generator.GetOutlineCount(), 0) << "a one-pixel contour has area 1";

    // One step of dilation grows the pixel into a plus of five. Each diagonally cut inner corner
    // adds half a pixel, which gives 5 + 4 x 0.5 = 7.
    Generate(generator, dot, 0, true, 1);
    ASSERT_EQ(generator.GetOutlineCount(), 1);
    const SpriteOutline& plus = generator.GetOutlineData(0);
    EXPECT_EQ(plus.GetSign(), SpriteOutline::kSolid);
    // Five pixels; the trace cuts the four inner corners diagonally.
    EXPECT_FLOAT_EQ(plus.GetArea(), 7);
    // The outline lies one pixel outside the five pixels (3..6 in both axes), within the rectangle.
    Rectf rect;
    ASSERT_TRUE(generator.GetOutlinesRect(rect));
    EXPECT_NEAR(rect.x, 2, 0.5f);
    EXPECT_NEAR(rect.y, 2, 0.5f);
    EXPECT_NEAR(rect.GetXMax(), 7, 0.5f);
    EXPECT_NEAR(rect.GetYMax(), 7, 0.5f);
}

TEST(SpriteMeshGenerator, HolesAreKeptOnRequestAndOrientedAgainstTheirOutline)
{
    const AlphaPicture ring = PaintAlpha(40, 40, Ring(20, 20, 8, 18));
    SpriteMeshGenerator generator;
    Generate(generator, ring, 0.5f, false);
    ASSERT_EQ(generator.GetOutlineCount(), 1);
    EXPECT_EQ(generator.GetOutlineData(0).GetSign(), SpriteOutline::kSolid);

    Generate(generator, ring, 0.5f, true);
    ASSERT_EQ(generator.GetOutlineCount(), 2);
    EXPECT_EQ(generator.GetOutlineData(0).GetSign(), SpriteOutline::kSolid);
    EXPECT_EQ(generator.GetOutlineData(1).GetSign(), SpriteOutline::kHole);
    // Opposite windings are what set a hole apart from its outline geometrically, so the signed
    // areas must agree with GetSign.
    EXPECT_GT(SignedArea(generator.GetOutline(0)), 0);
    EXPECT_LT(SignedArea(generator.GetOutline(1)), 0);

    // The mesh has the hole: its centre is not covered, the ring's pixels are.
    std::vector<Vector2f> vertices;
    std::vector<uint32_t> indices;
    generator.Tessellate(vertices, indices);
    ASSERT_FALSE(indices.empty());
    // (20, 20) is the centre of the hole; (20, 6) is 14 pixels away from it, between the radii 8
    // and 18.
    EXPECT_FALSE(MeshCovers(vertices, indices, 20, 20));
    EXPECT_TRUE(MeshCovers(vertices, indices, 20, 6));

    // Automatic detail drops a hole below a quarter of the rectangle even when holes are kept.
    Generate(generator, ring, -1, true);
    // A hole of radius 8 has an area of about 201, less than a quarter of even a 36 x 36 rectangle
    // (324).
    EXPECT_EQ(generator.GetOutlineCount(), 1);
    // At radius 14 the hole is about 616 before dilation, more than a quarter of the whole 40 x 40
    // picture (400).
    const AlphaPicture wideRing = PaintAlpha(40, 40, Ring(20, 20, 14, 19));
    Generate(generator, wideRing, -1, true);
    EXPECT_EQ(generator.GetOutlineCount(), 2);
}

TEST(SpriteMeshGenerator, IslandInsideAHoleIsTracedAsSolid)
{
    const AlphaPicture target = PaintAlpha(48, 48,
                                           [](float x, float y)
                                           {
                                               // The gap from 5 to 12 is wide enough that one pixel
                                               // of dilation from both sides does not close it, so
                                               // the island stays separate.
                                               const float d = std::hypot(x - 24, y - 24);
                                               return d <= 5 || (d >= 12 && d <= 22);
                                           });
    SpriteMeshGenerator generator;
    Generate(generator, target, 0.5f, true);
    ASSERT_EQ(generator.GetOutlineCount(), 3);
    EXPECT_EQ(generator.GetOutlineData(0).GetSign(), SpriteOutline::kSolid);
    EXPECT_EQ(generator.GetOutlineData(1).GetSign(), SpriteOutline::kHole);
    EXPECT_EQ(generator.GetOutlineData(2).GetSign(), SpriteOutline::kSolid);
}

TEST(SpriteMeshGenerator, SimplificationTargetsFollowTheDetail)
{
    // Span splitting on a disc: detail 0 keeps every built vertex, 1 keeps 4, 0.5 half.
    const AlphaPicture disc = PaintAlpha(48, 48, Disc(24, 24, 20));
    SpriteMeshGenerator generator;
    for (float detail : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(detail);
        Generate(generator, disc, detail, false, 1, kSplit);
        ASSERT_EQ(generator.GetOutlineCount(), 1);
        const size_t built = generator.GetOutlineData(0).GetBuiltVertexCount();
        // With at least 12 built vertices, half of them is 6 or more, so the result for detail 0.5
        // cannot be mistaken for the 4 of detail 1.
        ASSERT_GE(built, 12u);
        // The conversion rounds down: 25 built vertices at detail 0.5 leave 12.
        const size_t expected = detail == 1 ? 4 : size_t(float(built) * (1 - detail));
        EXPECT_EQ(generator.GetOutlineData(0).GetVertices().size(), expected);
    }

    // The area collapse ends one below its target (at least 5); a hole is not clipped to bounds,
    // so its count shows that directly.
    const AlphaPicture ring = PaintAlpha(48, 48, Ring(24, 24, 12, 22));
    for (float detail : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(detail);
        Generate(generator, ring, detail, true, 1, kCollapse);
        ASSERT_EQ(generator.GetOutlineCount(), 2);
        const SpriteOutline& hole = generator.GetOutlineData(1);
        ASSERT_EQ(hole.GetSign(), SpriteOutline::kHole);
        // With 30 built vertices, detail 0.5 gives a target of 15 and 14 are left. Detail 1 gives
        // 0, which is raised to 5, so 4 are left.
        const int target = std::max(5, int(float(hole.GetBuiltVertexCount()) * (1 - detail)));
        EXPECT_EQ(int(hole.GetVertices().size()), target - 1);
    }

    // A square outline has 4 vertices and is never simplified.
    const AlphaPicture square = PaintAlpha(20, 20, [](float x, float y) { return x > 4 && x < 15 && y > 4 && y < 15; });
    // Dilation is 0 here: growing each pixel into a plus would notch the corners of the square and
    // add vertices.
    Generate(generator, square, 1, false, 0, kCollapse);
    ASSERT_EQ(generator.GetOutlineCount(), 1);
    EXPECT_EQ(generator.GetOutlineData(0).GetVertices().size(), 4u);
}

TEST(SpriteMeshGenerator, AreaCollapseNeverCutsIntoOpaquePixels)
{
    // A blob with a notch: the mesh from automatic detail and from the coarsest detail still covers
    // every opaque pixel centre, and its vertices are whole pixels inside the rectangle.
    const AlphaPicture blob =
        PaintAlpha(64, 48,
                   [](float x, float y) {
                       return (std::hypot(x - 24, y - 24) <= 18 || std::hypot(x - 44, y - 20) <= 12) &&
                              !(x > 20 && x < 28 && y < 14);
                   });
    for (float detail : {-1.0f, 0.2f, 1.0f})
    {
        SCOPED_TRACE(detail);
        SpriteMeshGenerator generator;
        Generate(generator, blob, detail, true);
        ASSERT_GE(generator.GetOutlineCount(), 1);
        std::vector<Vector2f> vertices;
        std::vector<uint32_t> indices;
        generator.Tessellate(vertices, indices);
        ASSERT_FALSE(indices.empty());
        EXPECT_EQ(indices.size() % 3, 0u);
        for (const Vector2f& v : vertices)
        {
            EXPECT_EQ(v.x, std::floor(v.x));
            EXPECT_EQ(v.y, std::floor(v.y));
            // The upper bounds are inclusive because vertices are pixel corners: the last pixel of
            // a row, 63, ends at 64.
            EXPECT_TRUE(v.x >= 0 && v.x <= 64 && v.y >= 0 && v.y <= 48) << v.x << ", " << v.y;
        }
        for (uint32_t index : indices)
            EXPECT_LT(index, vertices.size());
        // Misses are counted over the whole picture, so a failure reports how many pixels were cut
        // off instead of one message for each.
        int uncovered = 0;
        for (int y = 0; y < blob.height; ++y)
            for (int x = 0; x < blob.width; ++x)
                if (blob.Solid(x, y) && !MeshCovers(vertices, indices, float(x) + 0.5f, float(y) + 0.5f))
                    ++uncovered;
        EXPECT_EQ(uncovered, 0);
    }
}

TEST(SpriteMeshGenerator, AutomaticDetailComesFromAreaPerVertex)
{
    // One outline and one hole: n = (outline vertices - 2) + 2, net area = outline area - hole area.
    const AlphaPicture ring = PaintAlpha(48, 48, Ring(24, 24, 16, 22));
    SpriteMeshGenerator generator;
    // The run at detail 0 supplies the built vertex counts and areas from which the automatic
    // detail is predicted; the run at -1 must then arrive at that value itself.
    Generate(generator, ring, 0, true);
    ASSERT_EQ(generator.GetOutlineCount(), 2);
    const SpriteOutline& outer = generator.GetOutlineData(0);
    const SpriteOutline& hole = generator.GetOutlineData(1);
    const float n = float(outer.GetBuiltVertexCount()) - 2 + 2;
    // The ring's net area is about 716 before dilation (pi x (484 - 256)). Times the constant that
    // is about 0.29, and dividing by n leaves only a small step below 1.
    const float expected = 1 - 0.00040690103f * (outer.GetArea() - hole.GetArea()) / n;
    ASSERT_GT(expected, 0);

    Generate(generator, ring, -1, true);
    EXPECT_NEAR(generator.GetDetail(), expected, 1e-5f);
}

TEST(SpriteMeshGenerator, VerticesWithin1e5AreShared)
{
    std::vector<Vector2f> vertices;
    // The first call appends and returns index 0. The next two differ by about 5e-6 on one axis
    // and reuse it; a difference of 1e-4 is too far and appends index 1.
    EXPECT_EQ(FindOrAppendSharedVertex(vertices, 3, 4), 0u);
    EXPECT_EQ(FindOrAppendSharedVertex(vertices, 3.000005f, 4), 0u);
    EXPECT_EQ(FindOrAppendSharedVertex(vertices, 3, 4.000005f), 0u);
    EXPECT_EQ(FindOrAppendSharedVertex(vertices, 3.0001f, 4), 1u);
    EXPECT_EQ(vertices.size(), 2u);
}

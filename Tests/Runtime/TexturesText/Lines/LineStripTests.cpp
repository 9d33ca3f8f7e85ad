#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/TexturesText/Lines/LineStrip.h"

namespace
{
struct Strip
{
    std::vector<LineStripVertex> vertices;
    float bounds[6];

    // Identity camera: camera space is world space, the view ray runs from the origin.
    Strip(LineParameters parameters, const std::vector<Vector3f>& points) : vertices(points.size() * 2)
    {
        const float inf = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i)
        {
            bounds[i] = inf;
            bounds[i + 3] = -inf;
        }
        parameters.outVertices = vertices.data();
        parameters.bounds = bounds;
        BuildLineStrip(parameters, points.data(), int(points.size()));
    }
    float HalfWidth(size_t point) const
    {
        const Vector3f d = vertices[2 * point + 1].position - vertices[2 * point].position;
        return 0.5f * Magnitude(d);
    }
};

// A horizontal line in front of the camera: the ribbon opens along y.
const std::vector<Vector3f> kThreePoints = {Vector3f(-1, 0, 5), Vector3f(0, 0, 5), Vector3f(1, 0, 5)};
} // namespace

TEST(LineStrip, WidthsPositionsAndTextureCoordinatesFollowThePointIndex)
{
    LineParameters parameters;
    parameters.startWidth = 2.0f;
    parameters.endWidth = 0.0f;
    Strip strip(parameters, kThreePoints);
    const float halfWidths[] = {1.0f, 0.5f, 0.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(strip.HalfWidth(i), halfWidths[i], 1e-6f) << i;
        const Vector3f middle = (strip.vertices[2 * i].position + strip.vertices[2 * i + 1].position) * 0.5f;
        EXPECT_NEAR(Magnitude(middle - kThreePoints[i]), 0.0f, 1e-6f) << "the ribbon is centred on the point";
        EXPECT_EQ(strip.vertices[2 * i].position.z, 5.0f) << "offsets stay in the camera's x-y plane";
        EXPECT_FLOAT_EQ(strip.vertices[2 * i].u, float(i) / 2.0f);
        EXPECT_EQ(strip.vertices[2 * i].v, 1.0f);
        EXPECT_EQ(strip.vertices[2 * i + 1].v, 0.0f);
    }
    // The offset is perpendicular to the line and to the view ray.
    EXPECT_NEAR(strip.vertices[0].position.x, -1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(strip.vertices[0].position.y), 1.0f, 1e-6f);
    // Bounds hold the input points only, not the widths.
    const float expected[6] = {-1, 0, 5, 1, 0, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(strip.bounds[i], expected[i]) << i;
}

TEST(LineStrip, DegenerateDirectionsGiveZeroWidthAndNegativeWidthsSwapTheSides)
{
    LineParameters parameters;
    parameters.startWidth = parameters.endWidth = 1.0f;
    // Coincident points, then a segment straight along the view ray.
    Strip coincident(parameters, {Vector3f(0, 1, 5), Vector3f(0, 1, 5), Vector3f(2, 1, 5)});
    EXPECT_EQ(coincident.HalfWidth(0), 0.0f);
    EXPECT_NEAR(coincident.HalfWidth(1), 0.5f, 1e-6f);
    Strip alongRay(parameters, {Vector3f(0, 0, 2), Vector3f(0, 0, 4)});
    EXPECT_EQ(alongRay.HalfWidth(0), 0.0f);

    LineParameters negative = parameters;
    negative.startWidth = negative.endWidth = -1.0f;
    Strip positiveStrip(parameters, kThreePoints);
    Strip negativeStrip(negative, kThreePoints);
    for (size_t i = 0; i < 6; i += 2)
    {
        EXPECT_NEAR(Magnitude(negativeStrip.vertices[i].position - positiveStrip.vertices[i + 1].position), 0, 1e-6f);
        EXPECT_NEAR(Magnitude(negativeStrip.vertices[i + 1].position - positiveStrip.vertices[i].position), 0, 1e-6f);
    }
}

TEST(LineStrip, ColoursBlendStartToEndOrSpreadTheTable)
{
    LineParameters parameters;
    parameters.startColor = ColorRGBA32(255, 0, 100, 255);
    parameters.endColor = ColorRGBA32(0, 255, 200, 0);
    Strip blended(parameters, kThreePoints);
    EXPECT_EQ(blended.vertices[0].color, parameters.startColor);
    EXPECT_EQ(blended.vertices[1].color, parameters.startColor);
    EXPECT_EQ(blended.vertices[2].color, ColorRGBA32(128, 128, 150, 128));
    EXPECT_EQ(blended.vertices[4].color, parameters.endColor);

    const ColorRGBA32 table[5] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(64, 0, 0, 0), ColorRGBA32(128, 0, 0, 0),
                                  ColorRGBA32(192, 0, 0, 0), ColorRGBA32(255, 255, 255, 255)};
    parameters.colorTable = table;
    Strip tabled(parameters, kThreePoints);
    EXPECT_EQ(tabled.vertices[0].color, table[0]) << "t = 0 is exactly the first colour";
    // Eight bits of fraction: t = 0.5 stops 255/256 of the way from the second colour to the third.
    EXPECT_EQ(tabled.vertices[2].color, ColorRGBA32(127, 0, 0, 0));
    // t = 1 stops 255/256 of the way from the fourth colour to the fifth.
    EXPECT_EQ(tabled.vertices[4].color, ColorRGBA32(192 + (63 * 255 >> 8), 254, 254, 254));
}

TEST(LineStrip, TheLastPointKeepsTheDirectionOfTheLastSegment)
{
    LineParameters parameters;
    parameters.startWidth = parameters.endWidth = 1.0f;
    // Along x, then up: the end opens along x, across its own segment, not along y.
    Strip strip(parameters, {Vector3f(-1, 0, 5), Vector3f(0, 0, 5), Vector3f(0, 1, 5)});
    const Vector3f across = strip.vertices[5].position - strip.vertices[4].position;
    EXPECT_NEAR(std::fabs(across.x), 1.0f, 1e-6f);
    EXPECT_NEAR(across.y, 0.0f, 1e-6f);
    EXPECT_NEAR(strip.HalfWidth(2), 0.5f, 1e-6f);
}

// The inline heading trigonometry against the library's atan2, sin and cos: the axis directions exactly,
// everything else within 1e-6 absolute, over directions of every length an agent's velocity has.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Navigation/HeadingTrig.h"

namespace
{
const float kTolerance = 1e-6f;

struct Direction
{
    float x, z;
};

TEST(HeadingTrigTest, TheAxisDirectionsGiveTheLibraryAnglesExactly)
{
    const Direction axes[] = {{0.0f, 1.0f},   {-0.0f, 1.0f},  {1.0f, 0.0f},   {-1.0f, 0.0f},   {0.0f, -1.0f},
                              {-0.0f, -1.0f}, {1.0f, -0.0f},  {-1.0f, -0.0f}, {0.0f, 3.5f},    {-2.0f, 0.0f},
                              {0.0f, 0.0f},   {-0.0f, -0.0f}, {0.0f, -0.0f},  {0.0317f, 0.0f}, {0.0f, -0.0317f}};
    for (const Direction& d : axes)
    {
        const float angle = HeadingOfDirection(d.x, d.z);
        EXPECT_EQ(angle, std::atan2(d.x, d.z)) << d.x << ", " << d.z;
        EXPECT_EQ(std::signbit(angle), std::signbit(std::atan2(d.x, d.z))) << d.x << ", " << d.z;
    }
}

TEST(HeadingTrigTest, EveryDirectionAgreesWithTheLibraryAngle)
{
    // Lengths from just over the turning threshold (speed² 0.001) to far beyond any agent's speed, and the
    // directions either side of the fold points (multiples of π/8) as well as a fine sweep.
    const float lengths[] = {0.0317f, 0.5f, 1.0f, 3.5f, 120.0f, 1e6f, 1e-20f};
    float worst = 0.0f;
    for (float length : lengths)
        for (int i = -7200; i <= 7200; ++i)
        {
            const double a = i * (3.14159265358979323846 / 7200.0);
            const float x = static_cast<float>(length * std::sin(a)), z = static_cast<float>(length * std::cos(a));
            const float error = std::fabs(HeadingOfDirection(x, z) - std::atan2(x, z));
            worst = std::max(worst, error);
            ASSERT_LE(error, kTolerance) << "length " << length << " at " << x << ", " << z;
        }
    EXPECT_GT(worst, 0.0f) << "a polynomial, not the library call";
}

TEST(HeadingTrigTest, NonFiniteDirectionsFallBackOnTheLibrary)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(HeadingOfDirection(inf, inf), std::atan2(inf, inf));
    EXPECT_EQ(HeadingOfDirection(-inf, 1.0f), std::atan2(-inf, 1.0f));
    EXPECT_TRUE(std::isnan(HeadingOfDirection(std::nanf(""), 1.0f)));
}

TEST(HeadingTrigTest, SineAndCosineAgreeWithTheLibrary)
{
    float sine = 0.0f, cosine = 0.0f;
    // Half headings: a few turns either way in fine steps, the quarter-turn boundaries, and a heading
    // that has wound up over many turns.
    for (int i = -20000; i <= 20000; ++i)
    {
        const float a = i * 0.001f;
        SineAndCosine(a, sine, cosine);
        ASSERT_NEAR(sine, std::sin(a), kTolerance) << a;
        ASSERT_NEAR(cosine, std::cos(a), kTolerance) << a;
    }
    const float points[] = {0.0f,         0.78539816f, -0.78539816f, 1.57079633f, -1.57079633f, 3.14159265f,
                            -3.14159265f, 2.35619449f, 1000.25f,     -4096.5f,    60000.0f};
    for (float a : points)
    {
        SineAndCosine(a, sine, cosine);
        EXPECT_NEAR(sine, std::sin(a), kTolerance) << a;
        EXPECT_NEAR(cosine, std::cos(a), kTolerance) << a;
    }
    SineAndCosine(-0.0f, sine, cosine);
    EXPECT_TRUE(std::signbit(sine) && cosine == 1.0f) << "−0 keeps its sign";
    SineAndCosine(1e6f, sine, cosine);
    EXPECT_EQ(sine, std::sin(1e6f)) << "far headings use the library";
    EXPECT_EQ(cosine, std::cos(1e6f));
}
} // namespace

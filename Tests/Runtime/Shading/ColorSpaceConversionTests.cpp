/*
 * Gamma and linear conversions are checked against a table of single values, then on a whole
 * colour that is converted there and back.
 */
#include "Runtime/Shading/ColorSpaceConversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Foundation/Math/ColorRGBAf.h"

namespace
{
struct ConversionCase
{
    // Both functions get this same input, so the two results in a row are not inverses of each
    // other: 0.5 gives 0.214 one way and 0.735 the other.
    float input;
    float toLinear;
    float toGamma;
};

// Values at and above 1 skip the offset in both directions; the gamma exponent is 0.41666.
const ConversionCase kCases[] = {
    {0.5f, 0.2140411f, 0.7353606f},
    {0.04f, 0.04f / 12.92f, 0.2209223f},
    {0.002f, 0.002f / 12.92f, 0.002f * 12.92f},
    {2.0f, std::pow(2.0f, 2.4f), std::pow(2.0f, 0.41666f)},
    {4.0f, std::pow(4.0f, 2.4f), std::pow(4.0f, 0.41666f)},
    {-0.5f, -0.5f / 12.92f, 0.0f},
    {1.0f, 1.0f, 1.055f - 0.055f},
};

TEST(ColorSpaceConversion, ConvertsEachRangeByItsFormula)
{
    for (const ConversionCase& c : kCases)
    {
        EXPECT_NEAR(c.toLinear, GammaToLinearSpace(c.input), 1e-4f) << c.input;
        EXPECT_NEAR(c.toGamma, LinearToGammaSpace(c.input), 1e-4f) << c.input;
    }
}

TEST(ColorSpaceConversion, ColourKeepsAlpha)
{
    const ColorRGBAf linear = GammaToLinearSpace(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(0.214f, linear.r, 1e-3f);
    EXPECT_NEAR(0.214f, linear.b, 1e-3f);
    // Alpha is compared exactly, since it has to pass through unconverted, while the colour
    // channels are allowed rounding.
    EXPECT_EQ(0.5f, linear.a);
    const ColorRGBAf back = LinearToGammaSpace(linear);
    EXPECT_NEAR(0.5f, back.g, 1e-3f);
    EXPECT_EQ(0.5f, back.a);
}
} // namespace

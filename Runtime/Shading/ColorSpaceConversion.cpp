/*
 * Converts colour channels between the gamma and linear curves; the colour overloads run r, g and
 * b through the float forms and copy alpha.
 */
#include "Runtime/Shading/ColorSpaceConversion.h"

#include <cmath>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/ColorSpace.h"

namespace
{
// The stored exponent, slightly below 1 / 2.4; results must match that constant.
const float kLinearToGammaExponent = 0.41666f;
} // namespace

float GammaToLinearSpace(float value)
{
    // The straight part near black: 0.04 becomes about 0.0031. Negative input stays negative here,
    // while LinearToGammaSpace clamps it to 0.
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    const float p = std::pow(value, kLinearToGammaExponent);
    // At exactly 1 the scale and offset cancel to 1, so the two branches meet there.
    return value <= 1.0f ? p * 1.055f - 0.055f : p;
}

ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color)
{
    return ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b), color.a);
}

bool IsLinearColorSpaceActive()
{
    return GetActiveColorSpace() == 1;
}

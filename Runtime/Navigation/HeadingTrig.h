#pragma once
// The two trigonometric steps of an agent's heading, inline: the angle of the velocity direction and the
// sine and cosine of half the heading. The library calls they replace were about 40 % of the agents'
// transform step and sat on one dependent chain per agent. Both agree with std::atan2 and std::sin /
// std::cos within 1e-6 (absolute) for finite input; anything else falls back on the library calls.
#include <cmath>

// atan2(x, z) in [−π, π]: the angle from +z towards +x. Minimax polynomial on [−tan(π/8), tan(π/8)]
// after folding the ratio into it.
inline float HeadingOfDirection(float x, float z)
{
    const float ax = std::fabs(x), az = std::fabs(z);
    const float high = ax > az ? ax : az, low = ax > az ? az : ax;
    // Also catches NaN; (0, 0) keeps the library's signed zeros and ±π.
    if (!(high < 3.0e38f) || high == 0.0f)
        return std::atan2(x, z);
    float r = low / high, base = 0.0f;
    if (r > 0.41421356f)
    {
        base = 0.78539816f;
        r = (r - 1.0f) / (r + 1.0f);
    }
    const float r2 = r * r;
    const float odd = ((8.05374449538e-2f * r2 - 1.38776856032e-1f) * r2 + 1.99777106478e-1f) * r2 - 3.33329491539e-1f;
    float angle = base + odd * r2 * r + r;
    if (ax > az)
        angle = 1.57079633f - angle;
    if (z < 0.0f)
        angle = 3.14159265f - angle;
    return std::signbit(x) ? -angle : angle;
}

// sin(a) and cos(a). The quarter turns come off in double, which is exact enough far beyond any
// heading an agent reaches; the rest is a minimax polynomial on [−π/4, π/4].
inline void SineAndCosine(float a, float& sine, float& cosine)
{
    if (!(std::fabs(a) < 65536.0f))
    {
        sine = std::sin(a);
        cosine = std::cos(a);
        return;
    }
    if (a == 0.0f) // the polynomial would turn −0 into +0
    {
        sine = a;
        cosine = 1.0f;
        return;
    }
    const double quarters = static_cast<double>(a) * 0.63661977236758134308;
    const int j = static_cast<int>(quarters + (quarters >= 0.0 ? 0.5 : -0.5));
    const float r = static_cast<float>(static_cast<double>(a) - j * 1.57079632679489661923);
    const float r2 = r * r;
    const float s = ((-1.9515295891e-4f * r2 + 8.3321608736e-3f) * r2 - 1.6666654611e-1f) * r2 * r + r;
    const float even = (2.443315711809948e-5f * r2 - 1.388731625493765e-3f) * r2 + 4.166664568298827e-2f;
    const float c = even * r2 * r2 - 0.5f * r2 + 1.0f;
    switch (j & 3)
    {
    case 0:
        sine = s, cosine = c;
        break;
    case 1:
        sine = c, cosine = -s;
        break;
    case 2:
        sine = -s, cosine = -c;
        break;
    default:
        sine = -c, cosine = s;
        break;
    }
}

/*
 * Turns a polyline into pairs of camera-space vertices, one pair per point, in a single pass. The
 * fraction t of the point index drives width, colour and the u coordinate alike. Bounds are
 * gathered from the untransformed points, so they are in the space of the input and not of the
 * vertices.
 */
#include "Runtime/TexturesText/Lines/LineStrip.h"

#include <cmath>

namespace
{
uint8_t UnitToByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

ColorRGBA32 BlendColors(const ColorRGBA32& start, const ColorRGBA32& end, float t)
{
    const float s = 1.0f - t;
    return ColorRGBA32(
        UnitToByte(start.r / 255.0f * s + end.r / 255.0f * t), UnitToByte(start.g / 255.0f * s + end.g / 255.0f * t),
        UnitToByte(start.b / 255.0f * s + end.b / 255.0f * t), UnitToByte(start.a / 255.0f * s + end.a / 255.0f * t));
}

// Eight bits of fraction between neighbouring table colours, so t = 1 stops 1/256 short of the last.
ColorRGBA32 TableColor(const ColorRGBA32* table, float t)
{
    // The factor is 4 * 65536 - 1, which keeps segment + 1 inside the five colours: t = 1 gives
    // segment 3 with fraction 255, and t = 0.5 gives segment 1 with fraction 255.
    const uint32_t q = static_cast<uint32_t>(t * 262143.0f);
    const uint32_t segment = q >> 16;
    const int f = static_cast<int>((q >> 8) & 255);
    const ColorRGBA32& a = table[segment];
    const ColorRGBA32& b = table[segment + 1];
    auto mix = [f](uint8_t from, uint8_t to)
    { return static_cast<uint8_t>(from + (((int(to) - int(from)) * f) >> 8)); };
    return ColorRGBA32(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

// Only ever grows the box, so the caller must seed the six floats before the first point.
void Widen(float* bounds, const Vector3f& p)
{
    bounds[0] = std::fmin(bounds[0], p.x);
    bounds[1] = std::fmin(bounds[1], p.y);
    bounds[2] = std::fmin(bounds[2], p.z);
    bounds[3] = std::fmax(bounds[3], p.x);
    bounds[4] = std::fmax(bounds[4], p.y);
    bounds[5] = std::fmax(bounds[5], p.z);
}
} // namespace

void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count)
{
    const Matrix4x4f& toCamera = parameters.worldToCamera;
    LineStripVertex* out = parameters.outVertices;
    // A count of 1 would make this 0 and t the result of 0 / 0.
    const float last = static_cast<float>(count - 1);
    Vector3f direction(0.0f, 0.0f, 0.0f);
    Vector3f current = toCamera.MultiplyPoint3(points[0]);
    for (int i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / last;
        Vector3f next = current;
        if (i < count - 1)
        {
            next = toCamera.MultiplyPoint3(points[i + 1]);
            direction = current - next;
        }
        // The eye is the origin here, so this is perpendicular to both the view ray and the
        // segment. For a point (0, 0, -10) followed by (1, 0, -10) it is (0, 10, 0), and a width
        // of 1 puts the vertices at y = -0.5 and 0.5.
        const Vector3f c = Cross(current, direction);
        const float lengthSquared = c.x * c.x + c.y * c.y;
        // A repeated point, or a segment running straight at the eye, has no sideways direction;
        // its two vertices then coincide.
        const float k = lengthSquared != 0.0f ? 1.0f / std::sqrt(lengthSquared) : 0.0f;
        const float halfWidth = 0.5f * ((1.0f - t) * parameters.startWidth + t * parameters.endWidth);
        const Vector3f offset(halfWidth * k * c.x, halfWidth * k * c.y, 0.0f);
        const ColorRGBA32 color = parameters.colorTable ? TableColor(parameters.colorTable, t)
                                                        : BlendColors(parameters.startColor, parameters.endColor, t);
        out[2 * i] = {current - offset, color, t, 1.0f};
        out[2 * i + 1] = {current + offset, color, t, 0.0f};
        Widen(parameters.bounds, points[i]);
        current = next;
    }
}

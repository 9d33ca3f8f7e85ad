/*
 * Evaluates gradient noise at a point by finding its lattice cell, hashing the four corners and
 * blending their gradient values. The corner hashes come from a doubled permutation table that is
 * filled during static initialization and only read afterwards. Code that runs in another file's
 * static initializer could therefore reach the table before it is filled.
 */
#include "Runtime/MeshRendering/PerlinNoise.h"

#include <cmath>

namespace
{
// The published permutation of improved noise, stored twice so that indices up to 511 need no wrap.
const int kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

struct PermutationTable
{
    // The largest index used is 511: a table value of at most 255, plus a cell Y of at most 255,
    // plus 1 for the upper corner.
    int p[512];
    PermutationTable()
    {
        for (int i = 0; i < 512; ++i)
            p[i] = kPermutation[i & 255];
    }
};

const PermutationTable kTable;

float Fade(float t)
{
    // The slope and curvature of this curve are zero at t = 0 and t = 1, so neighbouring cells
    // join without a crease. Fade(0.5) is 0.5.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The gradient of improved noise over the low four hash bits, with z = 0.
float Grad(int hash, float dx, float dy)
{
    // Hash 12 gives dx + dy, while hash 13 gives -dy because its second term is zero.
    int k = hash & 15;
    float a = k < 8 ? dx : dy;
    float b = k < 4 ? dy : (k == 12 || k == 14 ? dx : 0.0f);
    return ((k & 1) ? -a : a) + ((k & 2) ? -b : b);
}
} // namespace

float PerlinNoise(float x, float y)
{
    x = std::fabs(x);
    y = std::fabs(y);
    float cellX = std::trunc(x), cellY = std::trunc(y);
    // Large coordinates do not fit an int; the cell only matters modulo 256. Infinite and NaN ones
    // have no cell: they take the first.
    const float wrappedX = std::fmod(cellX, 256.0f), wrappedY = std::fmod(cellY, 256.0f);
    int X = std::isfinite(wrappedX) ? static_cast<int>(wrappedX) & 255 : 0;
    int Y = std::isfinite(wrappedY) ? static_cast<int>(wrappedY) & 255 : 0;
    float fx = x - cellX, fy = y - cellY;
    float u = Fade(fx < 1.0f ? fx : 1.0f);
    float v = Fade(fy < 1.0f ? fy : 1.0f);

    const int* p = kTable.p;
    // X + 1 may be 256, which reads the same value as entry 0, so the pattern repeats every 256
    // units. The outer lookup below is the z step of the hash, with z = 0.
    int A = p[X] + Y, B = p[X + 1] + Y;
    int h00 = p[p[A]], h10 = p[p[B]], h01 = p[p[A + 1]], h11 = p[p[B + 1]];
    // Blends along x on both cell edges, then along y. At whole coordinates only the near corner
    // counts and its offset is zero, so the result is 0.
    return Lerp(v, Lerp(u, Grad(h00, fx, fy), Grad(h10, fx - 1.0f, fy)),
                Lerp(u, Grad(h01, fx, fy - 1.0f), Grad(h11, fx - 1.0f, fy - 1.0f)));
}

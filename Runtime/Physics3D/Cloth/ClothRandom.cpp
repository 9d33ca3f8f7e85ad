/*
 * Produces the random accelerations from one shared four-word state, so what a cloth receives
 * depends on all draws made since the last Reset.
 */
#include "Runtime/Physics3D/Cloth/ClothRandom.h"

#include <cstring>

namespace
{
// Seed 1 expanded by s[i] = 1812433253 (s[i-1] ^ (s[i-1] >> 30)) + i.
const uint32_t kSeedState[4] = {1u, 0x6C078966u, 0x714ACB3Fu, 0xDBFFE6DCu};
uint32_t s_State[4] = {kSeedState[0], kSeedState[1], kSeedState[2], kSeedState[3]};

float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}
} // namespace

namespace ClothRandom
{
void Reset()
{
    std::memcpy(s_State, kSeedState, sizeof(s_State));
}

uint32_t NextWord()
{
    // The oldest word is mixed before the shift overwrites it. From the seed, t is 0x801 and the
    // first result is 0xDBFFF5AA.
    const uint32_t t = s_State[0] ^ (s_State[0] << 11);
    s_State[0] = s_State[1];
    s_State[1] = s_State[2];
    s_State[2] = s_State[3];
    s_State[3] = s_State[3] ^ (s_State[3] >> 19) ^ t ^ (t >> 8);
    return s_State[3];
}

float NextFloat()
{
    static const float kScale = FloatFromBits(0x34000001u);
    return static_cast<float>(NextWord() & 0x7FFFFFu) * kScale;
}

Vector3f NextAcceleration(const Vector3f& r)
{
    // Separate statements fix the draw order as x, y, z; constructor arguments would be evaluated
    // in an unspecified order.
    const float u1 = NextFloat();
    const float u2 = NextFloat();
    const float u3 = NextFloat();
    return Vector3f(r.x * (1.0f - u1) - r.x * u1, r.y * (1.0f - u2) - r.y * u2, r.z * (1.0f - u3) - r.z * u3);
}
} // namespace ClothRandom

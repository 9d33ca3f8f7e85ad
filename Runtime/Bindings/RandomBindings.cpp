// The native side of NorvoEngine.Random: draws from the one generator, and the vectors and rotations
// built from several draws, taken in a fixed order so a seed reproduces every derived value.
#include <cmath>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/Rand.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

namespace
{
const float kRandomTwoPi = 6.2831855f;

// Uses up one draw. Callers rely on that, since their results depend on how many draws come before
// each value.
float RandomAngle(Rand& rand)
{
    return rand.Range(0.0f, kRandomTwoPi);
}

// 1 - 2u, from -1 to 1.
float RandomSigned(Rand& rand)
{
    return rand.Range(-1.0f, 1.0f);
}

int Random_get_seed()
{
    // The seed is unsigned inside the generator and signed in scripts. The casts keep the bits, so
    // a seed set as -1 is held as 4294967295 and reads back as -1.
    return static_cast<int>(GetScriptingRand().GetSeed());
}

void Random_set_seed(int seed)
{
    GetScriptingRand().SetSeed(static_cast<uint32_t>(seed));
}

float Random_Range(float min, float max)
{
    return GetScriptingRand().Range(min, max);
}

// The first bound is included and the second is not, whichever is larger. With a draw of 7, (0, 3)
// gives 0 + 7 % 3 = 1, and (5, 2) gives 5 - 7 % 3 = 4, out of 5, 4 and 3.
int Random_RandomRangeInt(int min, int max)
{
    // An empty range would mean a remainder by zero. Returning here also leaves the generator
    // where it was, so no draw is used.
    if (min == max)
        return min;
    const uint32_t r = GetScriptingRand().Get();
    // Done in unsigned arithmetic because the span can be too large for an int: from -2000000000
    // to 2000000000 it is 4000000000, which fits in 32 unsigned bits. The sum may wrap, and the
    // cast back gives the right signed value.
    if (min < max)
        return static_cast<int>(static_cast<uint32_t>(min) +
                                r % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    return static_cast<int>(static_cast<uint32_t>(min) - r % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
}

float Random_get_value()
{
    return GetScriptingRand().GetFloat();
}

// Taking the height evenly from -1 to 1 and the angle evenly round the axis spreads points evenly
// over the sphere's surface. The parts are handed back so that a caller can scale the point
// without drawing again.
Vector3f RandomOnUnitSphere(Rand& rand, float& z, float& h, float& angle)
{
    z = RandomSigned(rand);
    angle = RandomAngle(rand);
    // The radius of the circle at height z: for z = 0.6 it is 0.8. z must stay within -1 and 1, or
    // the root is NaN.
    h = std::sqrt(1.0f - z * z);
    return Vector3f(h * std::cos(angle), h * std::sin(angle), z);
}

Vector3f Random_get_onUnitSphere()
{
    float z, h, angle;
    return RandomOnUnitSphere(GetScriptingRand(), z, h, angle);
}

Vector3f Random_get_insideUnitSphere()
{
    Rand& rand = GetScriptingRand();
    float z, h, angle;
    RandomOnUnitSphere(rand, z, h, angle);
    // The third draw, after height and angle. Volume grows with the cube of the radius, so the
    // cube root keeps points from crowding at the centre: a draw of 0.125 gives 0.5, and an eighth
    // of the volume lies within half the radius.
    const float r = std::pow(rand.GetFloat(), 0.33333334f);
    return Vector3f(r * h * std::cos(angle), r * h * std::sin(angle), r * z);
}

void Random_GetRandomUnitCircle(Vector2f* result)
{
    Rand& rand = GetScriptingRand();
    const float angle = RandomAngle(rand);
    // Area grows with the square of the radius, hence the square root: a draw of 0.75 gives 0.5,
    // and a quarter of the disc lies inside that. The result is a point within the circle, not
    // only on its edge.
    const float radius = std::sqrt(1.0f - rand.GetFloat());
    *result = Vector2f(radius * std::cos(angle), radius * std::sin(angle));
}

// q and -q are the same rotation, so the sign can be chosen to keep w from being negative.
Quaternionf NegatedWhenWBelowZero(Quaternionf q)
{
    if (q.w < 0.0f)
        return Quaternionf(-q.x, -q.y, -q.z, -q.w);
    return q;
}

// Normalises a point drawn from a four-dimensional cube, so rotations towards the cube's corners
// come up more often. Random_get_rotationUniform spreads them evenly.
Quaternionf Random_get_rotation()
{
    Rand& rand = GetScriptingRand();
    // One statement for each draw: C++ leaves the order of evaluating function arguments open, so
    // draws nested in a single call could give other results for the same seed.
    const float x = RandomSigned(rand);
    const float y = RandomSigned(rand);
    const float z = RandomSigned(rand);
    const float w = RandomSigned(rand);
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // Dividing by a length this close to zero would give useless components, so the identity
    // rotation is returned.
    if (length < 0.00001f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return NegatedWhenWBelowZero(Quaternionf(x / length, y / length, z / length, w / length));
}

Quaternionf Random_get_rotationUniform()
{
    Rand& rand = GetScriptingRand();
    const float s = rand.Range(0.0f, 1.0f);
    const float a1 = RandomAngle(rand);
    const float a2 = RandomAngle(rand);
    // The squares of s1 and s2 add up to 1, so the quaternion has unit length without a division:
    // s = 0.36 gives 0.8 and 0.6.
    const float s1 = std::sqrt(1.0f - s);
    const float s2 = std::sqrt(s);
    return NegatedWhenWBelowZero(
        Quaternionf(s1 * std::sin(a1), s1 * std::cos(a1), s2 * std::sin(a2), s2 * std::cos(a2)));
}

const InternalCall kRandomCalls[] = {
    {"NorvoEngine.Random::get_seed", NORVO_BINDING(Random_get_seed)},
    {"NorvoEngine.Random::set_seed", NORVO_BINDING(Random_set_seed)},
    {"NorvoEngine.Random::Range", NORVO_BINDING(Random_Range)},
    {"NorvoEngine.Random::RandomRangeInt", NORVO_BINDING(Random_RandomRangeInt)},
    {"NorvoEngine.Random::get_value", NORVO_BINDING(Random_get_value)},
    {"NorvoEngine.Random::get_insideUnitSphere", NORVO_BINDING(Random_get_insideUnitSphere)},
    {"NorvoEngine.Random::GetRandomUnitCircle", NORVO_BINDING(Random_GetRandomUnitCircle)},
    {"NorvoEngine.Random::get_onUnitSphere", NORVO_BINDING(Random_get_onUnitSphere)},
    {"NorvoEngine.Random::get_rotation", NORVO_BINDING(Random_get_rotation)},
    {"NorvoEngine.Random::get_rotationUniform", NORVO_BINDING(Random_get_rotationUniform)},
};
} // namespace

void RegisterRandomBindings()
{
    RegisterInternalCalls(kRandomCalls);
}

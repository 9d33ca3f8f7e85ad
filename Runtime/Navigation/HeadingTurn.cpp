#include "Runtime/Navigation/HeadingTurn.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Four lanes in the compiler's vector types (SSE2 on x86-64, NEON on ARM). Every operation below is the
// one-agent form's, on each lane, in the same order; choices are made on bits, both sides computed.
typedef float Floats __attribute__((vector_size(16)));
typedef uint32_t Bits __attribute__((vector_size(16)));
typedef int32_t Ints __attribute__((vector_size(16)));
typedef double Doubles __attribute__((vector_size(16)));
typedef uint64_t WideBits __attribute__((vector_size(16)));

const uint32_t kSign = 0x80000000u;

Floats Load(const float* p)
{
    Floats v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(float* p, Floats v)
{
    std::memcpy(p, &v, sizeof v);
}

Floats Choose(Bits pick, Floats a, Floats b)
{
    return reinterpret_cast<Floats>((reinterpret_cast<Bits>(a) & pick) | (reinterpret_cast<Bits>(b) & ~pick));
}

Floats Abs(Floats v)
{
    return reinterpret_cast<Floats>(reinterpret_cast<Bits>(v) & ~kSign);
}

Floats Splat(float f)
{
    return Floats{f, f, f, f};
}

// Square roots, correctly rounded as std::sqrt's.
Floats Roots(Floats v)
{
#if defined(__SSE2__)
    return reinterpret_cast<Floats>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    Floats roots;
    for (int k = 0; k < 4; ++k)
        roots[k] = std::sqrt(v[k]);
    return roots;
#endif
}

// HeadingOfDirection; lanes it leaves to the library are marked in fallback.
Floats HeadingsOfDirections(Floats x, Floats z, Bits& fallback)
{
    const Floats ax = Abs(x), az = Abs(z);
    const Bits xLonger = reinterpret_cast<Bits>(ax > az);
    const Floats high = Choose(xLonger, ax, az), low = Choose(xLonger, az, ax);
    fallback = ~reinterpret_cast<Bits>(high < Splat(3.0e38f)) | reinterpret_cast<Bits>(high == Splat(0.0f));
    const Floats ratio = low / high;
    const Bits fold = reinterpret_cast<Bits>(ratio > Splat(0.41421356f));
    const Floats r = Choose(fold, (ratio - 1.0f) / (ratio + 1.0f), ratio);
    const Floats base = Choose(fold, Splat(0.78539816f), Splat(0.0f));
    const Floats r2 = r * r;
    const Floats odd = ((8.05374449538e-2f * r2 - 1.38776856032e-1f) * r2 + 1.99777106478e-1f) * r2 - 3.33329491539e-1f;
    Floats angle = base + odd * r2 * r + r;
    angle = Choose(xLonger, 1.57079633f - angle, angle);
    angle = Choose(reinterpret_cast<Bits>(z < Splat(0.0f)), 3.14159265f - angle, angle);
    return reinterpret_cast<Floats>(reinterpret_cast<Bits>(angle) ^ (reinterpret_cast<Bits>(x) & kSign));
}

// The quarter-turn count and the rest of two lanes, in double as SineAndCosine takes them.
void QuarterTurns(double a0, double a1, int32_t* j, float* rest)
{
    const Doubles a = {a0, a1};
    const Doubles quarters = a * 0.63661977236758134308;
    const WideBits positive = reinterpret_cast<WideBits>(quarters >= Doubles{0.0, 0.0});
    const Doubles half = reinterpret_cast<Doubles>((reinterpret_cast<WideBits>(Doubles{0.5, 0.5}) & positive) |
                                                   (reinterpret_cast<WideBits>(Doubles{-0.5, -0.5}) & ~positive));
    const Doubles rounded = quarters + half;
    for (int k = 0; k < 2; ++k)
    {
        j[k] = static_cast<int32_t>(rounded[k]);
        rest[k] = static_cast<float>(a[k] - j[k] * 1.57079632679489661923);
    }
}

// SineAndCosine of lanes below 65536 in magnitude (the caller keeps the others out).
void SinesAndCosines(Floats a, Floats& sine, Floats& cosine)
{
    int32_t jLanes[4];
    float rLanes[4];
    QuarterTurns(a[0], a[1], jLanes, rLanes);
    QuarterTurns(a[2], a[3], jLanes + 2, rLanes + 2);
    Ints j;
    std::memcpy(&j, jLanes, sizeof j);
    const Floats r = Load(rLanes);
    const Floats r2 = r * r;
    const Floats s = ((-1.9515295891e-4f * r2 + 8.3321608736e-3f) * r2 - 1.6666654611e-1f) * r2 * r + r;
    const Floats even = (2.443315711809948e-5f * r2 - 1.388731625493765e-3f) * r2 + 4.166664568298827e-2f;
    const Floats c = even * r2 * r2 - 0.5f * r2 + 1.0f;
    const Bits swap = reinterpret_cast<Bits>((j & 1) != 0);
    const Bits sBits = reinterpret_cast<Bits>(s), cBits = reinterpret_cast<Bits>(c);
    const Bits first = (sBits & ~swap) | (cBits & swap), second = (cBits & ~swap) | (sBits & swap);
    const Bits zero = reinterpret_cast<Bits>(a == Splat(0.0f));
    sine = Choose(zero, a, reinterpret_cast<Floats>(first ^ (reinterpret_cast<Bits>(j & 2) << 30)));
    cosine = Choose(zero, Splat(1.0f), reinterpret_cast<Floats>(second ^ (reinterpret_cast<Bits>((j + 1) & 2) << 30)));
}

// Bits 0-3: the lanes whose mask is set (masks are all ones or all zeros).
uint8_t LaneBits(Bits mask)
{
#if defined(__SSE2__)
    return static_cast<uint8_t>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
    return static_cast<uint8_t>((mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u));
#endif
}

void TurnOne(HeadingBatch& batch, size_t i, float heading, float rotationHeading, float halfSine, float halfCosine,
             float dt);

// The velocity directions of slots [i, i + 4); the moving lanes whose direction the four-wide form leaves
// to the library, as bits 0-3 of the result.
uint8_t FourDirections(HeadingBatch& batch, size_t i)
{
    const Floats x = Load(&batch.x[i]), z = Load(&batch.z[i]);
    Bits directionFallback;
    Store(&batch.direction[i], HeadingsOfDirections(x, z, directionFallback));
    const Bits fallback = reinterpret_cast<Bits>(x * x + z * z > Splat(0.001f)) & directionFallback;
    return LaneBits(fallback);
}

// The headings of slots [i, i + 4) turned towards their directions, in place; the lanes whose wrap the
// four-wide form leaves to the library, as bits 0-3 of the result.
uint8_t TurnFourHeadings(HeadingBatch& batch, size_t i, float dt)
{
    using namespace HeadingTurnConstants;
    const Floats x = Load(&batch.x[i]), z = Load(&batch.z[i]), heading = Load(&batch.heading[i]);
    const Floats s2 = x * x + z * z;
    const Bits moving = reinterpret_cast<Bits>(s2 > Splat(0.001f));
    const Floats theta = Load(&batch.direction[i]);
    const Floats turn = theta - heading;
    const Floats turnMagnitude = Abs(turn);
    const Bits shortWrap =
        reinterpret_cast<Bits>(turnMagnitude >= Splat(1e-30f)) & reinterpret_cast<Bits>(turnMagnitude < Splat(6.28f));
    Floats delta = turn + Choose(reinterpret_cast<Bits>(turn < Splat(0.0f)), Splat(kTwoPi), Splat(0.0f));
    delta = Choose(reinterpret_cast<Bits>(delta > Splat(kPi)), delta - kTwoPi, delta);
    const Floats limit = Load(&batch.angularSpeed[i]) / 360.0f * kTwoPi;
    const Floats magnitude = Abs(delta);
    const Floats wanted = magnitude * (Roots(s2) + 1.0f);
    const Floats step = dt * Choose(reinterpret_cast<Bits>(wanted < limit), wanted, limit);
    const Floats taken = Choose(reinterpret_cast<Bits>(magnitude < step), magnitude, step);
    const Floats sign = Choose(reinterpret_cast<Bits>(delta >= Splat(0.0f)), Splat(1.0f), Splat(-1.0f));
    Store(&batch.heading[i], Choose(moving, heading + taken * sign, heading));
    const Bits fallback = moving & ~shortWrap;
    return LaneBits(fallback);
}

// The half angles of slots [i, i + 4) for their turned headings, in place; a lane the four-wide form leaves
// to the library (fallback from the heading's turn, or a far heading) is turned again by the one-agent
// form from its inputs.
void HalfAnglesFour(HeadingBatch& batch, size_t i, uint8_t fallback, float dt)
{
    const Floats turned = Load(&batch.heading[i]);
    const Floats rotationHeading = Load(&batch.rotationHeading[i]);
    const Bits changed =
        reinterpret_cast<Bits>(reinterpret_cast<Bits>(turned) != reinterpret_cast<Bits>(rotationHeading));
    const Floats half = turned * 0.5f;
    const Bits far = changed & ~reinterpret_cast<Bits>(Abs(half) < Splat(65536.0f));
    Floats sine, cosine;
    SinesAndCosines(Choose(far, Splat(0.0f), half), sine, cosine);
    const Floats halfSine = Load(&batch.halfSine[i]), halfCosine = Load(&batch.halfCosine[i]);
    Store(&batch.rotationHeading[i], Choose(changed, turned, rotationHeading));
    Store(&batch.halfSine[i], Choose(changed, sine, halfSine));
    Store(&batch.halfCosine[i], Choose(changed, cosine, halfCosine));
    fallback |= LaneBits(far);
    if (fallback == 0)
        return;
    for (int k = 0; k < 4; ++k)
        if (fallback & (1u << k))
            TurnOne(batch, i + k, batch.inputHeading[i + k], batch.inputRotationHeading[i + k], halfSine[k],
                    halfCosine[k], dt);
}

void TurnOne(HeadingBatch& batch, size_t i, float heading, float rotationHeading, float halfSine, float halfCosine,
             float dt)
{
    heading = TurnHeading(heading, batch.x[i], batch.z[i], batch.angularSpeed[i], dt);
    UpdateHalfAngles(heading, rotationHeading, halfSine, halfCosine);
    batch.heading[i] = heading;
    batch.rotationHeading[i] = rotationHeading;
    batch.halfSine[i] = halfSine;
    batch.halfCosine[i] = halfCosine;
}
} // namespace

void HeadingBatch::Clear(int capacity)
{
    const size_t size = static_cast<size_t>(capacity > 0 ? capacity : 0);
    for (NavigationArray<float>* lane : {&heading, &rotationHeading, &halfSine, &halfCosine, &x, &z, &angularSpeed,
                                         &inputHeading, &inputRotationHeading, &direction})
        lane->resize(size);
    fallback.resize(size / 4);
    m_Count = 0;
}

void TurnHeadings(HeadingBatch& batch, float dt)
{
    const size_t count = static_cast<size_t>(batch.Count()), whole = count & ~size_t(3);
    // Three passes (directions, turns, half angles), each a shorter chain of dependent steps than the whole
    // turn, so that the processor overlaps more groups of four.
    for (size_t i = 0; i < whole; i += 4)
        batch.fallback[i / 4] = FourDirections(batch, i);
    for (size_t i = 0; i < whole; i += 4)
        batch.fallback[i / 4] |= TurnFourHeadings(batch, i, dt);
    for (size_t i = 0; i < whole; i += 4)
        HalfAnglesFour(batch, i, batch.fallback[i / 4], dt);
    for (size_t i = whole; i < count; ++i)
        TurnOne(batch, i, batch.heading[i], batch.rotationHeading[i], batch.halfSine[i], batch.halfCosine[i], dt);
}

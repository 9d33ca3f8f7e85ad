// The colour, size and texture-sheet modules over a hand-made buffer: what drawing makes of each
// particle, with the stored particles untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/ParticleSystems/Modules/ColorModules.h"
#include "Runtime/ParticleSystems/Modules/SizeModules.h"
#include "Runtime/ParticleSystems/Modules/UVModule.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"

namespace
{
// age in [0, 1] of a start lifetime of 1 (or of startLifetime when given).
void AddParticle(ParticleBuffer& buffer, float age, const Vector3f& velocity = Vector3f(0, 0, 0), uint32_t seed = 7,
                 float startLifetime = 1)
{
    // Appends one particle and leaves the earlier ones alone, so tests can build a buffer call by
    // call.
    const size_t i = buffer.Count();
    buffer.Resize(i + 1);
    buffer.position[i] = Vector3f(0, 0, 0);
    buffer.velocity[i] = velocity;
    buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
    buffer.size[i] = 2;
    buffer.color[i] = ColorRGBA32(255, 255, 255, 255);
    buffer.randomSeed[i] = seed;
    buffer.startLifetime[i] = startLifetime;
    // lifetime is the time left, so the modules get the age back as (startLifetime - lifetime) /
    // startLifetime: for age 0.3 it is 0.7, and (1 - 0.7) / 1 = 0.3. A startLifetime of 0 makes
    // both zero and the age 0 / 0, which is NaN.
    buffer.lifetime[i] = startLifetime * (1 - age);
}

// A linear curve from 0 at time 0 to 1 at time 1.
AnimationCurve Ramp()
{
    AnimationCurve curve;
    KeyframeTpl<float> start(0, 0), end(1, 1);
    // Slopes of 1 at both ends make the cubic between the keys a straight line, so the value
    // equals the time. With flat slopes it would ease instead, giving about 0.156 at time 0.25.
    start.outSlope = start.inSlope = 1;
    end.inSlope = end.outSlope = 1;
    curve.AddKey(start);
    curve.AddKey(end);
    return curve;
}

// White throughout, with alpha falling from 1 at time 0 to 0 at time 1, so the resulting alpha
// tells the gradient time that was used.
MinMaxGradient FadeOut()
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMMGGradient;
    const GradientColorKey colors[] = {{ColorRGBAf(1, 1, 1, 1), 0}, {ColorRGBAf(1, 1, 1, 1), 1}};
    const GradientAlphaKey alphas[] = {{1, 0}, {0, 1}};
    gradient.maxGradient.SetKeys(colors, 2, alphas, 2);
    return gradient;
}
} // namespace

TEST(ColorModules, DefaultsChangeNothing)
{
    ParticleBuffer buffer;
    AddParticle(buffer, 0.3f, Vector3f(1, 0, 0));
    // Four different channel values, so a swapped or altered channel shows. Process multiplies
    // into this array in place, over the half-open range given by the last two arguments.
    std::vector<ColorRGBA32> colors = {ColorRGBA32(10, 20, 30, 40)};
    ColorModule::Process(ColorModule(), buffer, colors.data(), 0, 1);
    ColorBySpeedModule::Process(ColorBySpeedModule(), buffer, colors.data(), 0, 1);
    EXPECT_EQ(colors[0].GetUInt32(), ColorRGBA32(10, 20, 30, 40).GetUInt32());
}

TEST(ColorModules, FadingToTransparentGivesHalfAlphaAtHalfLife)
{
    ParticleBuffer buffer;
    AddParticle(buffer, 0.5f);
    AddParticle(buffer, 0.5f, Vector3f(0, 0, 0), 7, 0); // no lifetime: gradient time 0
    ColorModule module;
    module.gradient = FadeOut();
    std::vector<ColorRGBA32> colors(2, ColorRGBA32(255, 255, 255, 255));
    ColorModule::Process(module, buffer, colors.data(), 0, 2);
    // Half of 255 is 127.5, which the packed arithmetic brings down to 127. The second particle's
    // NaN age must count as time 0, hence full alpha.
    EXPECT_EQ(colors[0].a, 127);
    EXPECT_EQ(colors[1].a, 255);
    EXPECT_EQ(buffer.color[0].a, 255); // stored colour untouched
}

TEST(ColorModules, BySpeedMapsTheRangeOntoTheGradient)
{
    struct Case
    {
        float speed;
        int alpha; // 255 × (1 − t) through the packed mix
    };
    // With the range 2 to 4, speed 3 gives t = (3 - 2) / (4 - 2) = 0.5. Speed 1 falls below the
    // range and is held at t = 0; speed 10 would give t = 4 and is held at 1.
    const Case cases[] = {{3, 127}, {1, 255}, {10, 0}};
    ColorBySpeedModule module;
    module.gradient = FadeOut();
    module.range = Vector2f(2, 4);
    for (const Case& c : cases)
    {
        ParticleBuffer buffer;
        // Age is 0 in each case, so a module that read age instead of speed would return 255
        // throughout.
        AddParticle(buffer, 0, Vector3f(0, c.speed, 0));
        std::vector<ColorRGBA32> colors(1, ColorRGBA32(255, 255, 255, 255));
        ColorBySpeedModule::Process(module, buffer, colors.data(), 0, 1);
        EXPECT_NEAR(colors[0].a, c.alpha, 1) << "speed " << c.speed;
    }
}

TEST(ColorModules, EqualSeedsPickTheSameOfTwoColours)
{
    ColorModule module;
    module.gradient.minMaxState = kMMGRandomBetweenTwoColors;
    module.gradient.minColor = ColorRGBA32(0, 0, 0, 255);
    module.gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    ParticleBuffer buffer;
    AddParticle(buffer, 0.1f, Vector3f(0, 0, 0), 1234);
    // Same seed but a different age: the choice must not change while a particle lives.
    AddParticle(buffer, 0.8f, Vector3f(0, 0, 0), 1234);
    std::vector<ColorRGBA32> colors(2, ColorRGBA32(255, 255, 255, 255));
    ColorModule::Process(module, buffer, colors.data(), 0, 2);
    // The two results are compared with each other, so the test does not depend on which colour
    // seed 1234 gives.
    EXPECT_EQ(colors[0].GetUInt32(), colors[1].GetUInt32());
}

TEST(ColorModules, BySpeedRangeIsKeptOpen)
{
    ColorBySpeedModule colors;
    colors.range = Vector2f(5, 4);
    colors.CheckConsistency();
    // The lower end is pulled to 0.001 below the upper one, which stays put: 4 - 0.001 = 3.999.
    // Mapping a speed to t divides by the width of the range, so the width must stay above zero.
    EXPECT_FLOAT_EQ(colors.range.x, 3.999f);
    EXPECT_FLOAT_EQ(colors.range.y, 4);
    SizeBySpeedModule sizes;
    sizes.range = Vector2f(2, 1);
    sizes.CheckConsistency();
    EXPECT_FLOAT_EQ(sizes.range.x, 0.999f);
    EXPECT_FLOAT_EQ(sizes.range.y, 1);
}

TEST(SizeModules, ScaleTheRenderSizesOnlyAndNeverBelowZero)
{
    ParticleBuffer buffer;
    AddParticle(buffer, 0.5f, Vector3f(0.5f, 0, 0));
    SizeModule overLife;
    overLife.curve.minMaxState = kMMCCurve;
    overLife.curve.maxCurve = Ramp();
    // The optimised form is made from the keys, so it is built after maxCurve is assigned;
    // changing the keys later calls for another build.
    overLife.curve.BuildOptimizedCurves();
    SizeBySpeedModule bySpeed;
    bySpeed.curve.minMaxState = kMMCCurve;
    bySpeed.curve.maxCurve = Ramp();
    bySpeed.curve.BuildOptimizedCurves();
    std::vector<float> sizes = {2};
    SizeModule::Update(overLife, buffer, sizes.data(), 0, 1);
    SizeBySpeedModule::Update(bySpeed, buffer, sizes.data(), 0, 1);
    // Age 0.5 and speed 0.5 each give a factor of 0.5 on the ramp. Both modules multiply into the
    // same array, so 2 becomes 1 and then 0.5.
    EXPECT_NEAR(sizes[0], 2 * 0.5f * 0.5f, 1e-4f); // both factors multiply
    EXPECT_FLOAT_EQ(buffer.size[0], 2);

    SizeModule negative;
    negative.curve.SetScalar(-1);
    // sizes still holds about 0.5 from above; times -1 that would be negative, and the module
    // holds it at 0.
    SizeModule::Update(negative, buffer, sizes.data(), 0, 1);
    EXPECT_EQ(sizes[0], 0);
}

TEST(SizeModules, BySpeedTakesTheCurveEndsAtRestAndAboveTheRange)
{
    SizeBySpeedModule bySpeed;
    bySpeed.curve.minMaxState = kMMCCurve;
    bySpeed.curve.maxCurve = Ramp();
    bySpeed.curve.BuildOptimizedCurves();
    ParticleBuffer buffer;
    AddParticle(buffer, 0, Vector3f(0, 0, 0));
    AddParticle(buffer, 0, Vector3f(0, 0, 3));
    // Starting sizes of 1 make the result the curve factor itself. Both ages are 0, so the
    // difference between the two particles comes from speed.
    std::vector<float> sizes = {1, 1};
    SizeBySpeedModule::Update(bySpeed, buffer, sizes.data(), 0, 2);
    EXPECT_NEAR(sizes[0], 0, 1e-4f);
    EXPECT_NEAR(sizes[1], 1, 1e-4f);
}

namespace
{
float SheetIndex(const UVModule& module, float age)
{
    ParticleBuffer buffer;
    AddParticle(buffer, age);
    // Starts at -1, outside the valid indices, so an Update that wrote nothing would not pass for
    // frame 0.
    float index = -1;
    UVModule::Update(module, buffer, &index, 0, 1);
    return index;
}
} // namespace

TEST(UVModuleTest, DefaultsShowTheFirstFrame)
{
    EXPECT_FLOAT_EQ(SheetIndex(UVModule(), 0.4f), 0);
}

TEST(UVModuleTest, WholeSheetCyclesAndWraps)
{
    UVModule module;
    module.tilesX = module.tilesY = 4;
    module.cycles = 2;
    module.frameOverTime.minMaxState = kMMCCurve;
    module.frameOverTime.maxCurve = Ramp();
    module.frameOverTime.BuildOptimizedCurves();
    // Two cycles at age 0.3 give 2 × 0.3 = 0.6 of the sheet, and 16 × 0.6 = 9.6 is frame 9. At age
    // 0.5 the product reaches 1 and wraps to the first frame.
    const float index = SheetIndex(module, 0.3f);
    EXPECT_NEAR(index, 0.6f, 1e-4f);
    EXPECT_EQ(int(16 * index), 9);
    EXPECT_NEAR(SheetIndex(module, 0.5f), 0, 1e-4f);
}

TEST(UVModuleTest, SingleRowAndNegativeFrames)
{
    UVModule module;
    module.tilesX = module.tilesY = 4;
    module.animationType = UVModule::kSingleRow;
    module.randomRow = false;
    module.rowIndex = 2;
    module.frameOverTime.SetScalar(0.5f);
    // The index is (row + frame) / tilesY = (2 + 0.5) / 4 = 0.625. Times 16 that is frame 10, the
    // third frame of row 2, which starts at frame 8.
    const float index = SheetIndex(module, 0.3f);
    EXPECT_NEAR(index, 0.625f, 1e-5f);
    EXPECT_EQ(int(16 * index), 10);

    UVModule negative;
    negative.frameOverTime.SetScalar(-0.25f);
    // -0.25 wraps upwards, -0.25 - floor(-0.25) = 0.75, and is not held at 0.
    EXPECT_NEAR(SheetIndex(negative, 0.3f), 0.75f, 1e-5f);
}

namespace
{
// The first draw of a generator seeded with seed, mapped to [0, 1]: written out here from the xorshift's
// definition so the modules' seed offsets are checked against it rather than against themselves.
float FirstDraw(uint32_t seed)
{
    // Four state words are chained from the seed; the unsigned arithmetic wraps modulo 2^32, which
    // the generator depends on.
    uint32_t x = seed, y = x * 1812433253u + 1u, z = y * 1812433253u + 1u, w = z * 1812433253u + 1u;
    const uint32_t t = x ^ (x << 11);
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    // The low 23 bits are divided by their own maximum, 0x7fffff = 8388607, so the interval is
    // closed: a draw of exactly 1 is possible.
    return float(w & 0x7fffff) * (1.0f / 8388607.0f);
}

// Like SheetIndex, but the age is fixed and the seed varies.
float SheetIndexOfSeed(const UVModule& module, uint32_t seed)
{
    ParticleBuffer buffer;
    AddParticle(buffer, 0.2f, Vector3f(0, 0, 0), seed);
    float index = -1;
    UVModule::Update(module, buffer, &index, 0, 1);
    return index;
}
} // namespace

// Frames of a non-square sheet in single-row mode: the row height is 1 / tilesY, and the frame the
// renderer derives (tilesX * tilesY * index) stays in the chosen row.
TEST(UVModuleTest, SingleRowOnANonSquareSheet)
{
    const struct
    {
        int tilesX, tilesY, row;
        float frameOverTime, index;
        int frame;
    } cases[] = {{4, 2, 1, 0.5f, 0.75f, 6}, {2, 4, 3, 0.25f, 0.8125f, 6}, {3, 5, 0, 0.9f, 0.18f, 2}};
    for (const auto& c : cases)
    {
        UVModule module;
        module.tilesX = c.tilesX;
        module.tilesY = c.tilesY;
        module.animationType = UVModule::kSingleRow;
        module.randomRow = false;
        module.rowIndex = c.row;
        module.frameOverTime.SetScalar(c.frameOverTime);
        const float index = SheetIndex(module, 0.3f);
        EXPECT_NEAR(c.index, index, 1e-5f) << c.tilesX << "x" << c.tilesY;
        EXPECT_EQ(c.frame, int(float(c.tilesX * c.tilesY) * index)) << c.tilesX << "x" << c.tilesY;
    }
}

// Each particle's place between two constants and its random row come from its own seed with the
// module's two offsets, so they stay fixed over its life and differ between the two properties.
TEST(UVModuleTest, RandomPositionAndRowFollowTheParticlesSeed)
{
    UVModule whole;
    whole.frameOverTime.minMaxState = kMMCTwoConstants;
    // The expected value is 0.999 times the draw. Staying below 1 keeps even the largest draw from
    // wrapping round to 0.
    whole.frameOverTime.SetScalar(0.999f);
    // randomRow is left at its default, and the expected rows below rely on that default being on.
    // A frame position of 0 leaves the index as row / 5.
    UVModule rows;
    rows.tilesX = 3;
    rows.tilesY = 5;
    rows.animationType = UVModule::kSingleRow;
    rows.frameOverTime.SetScalar(0.0f);
    // The seeds include 0 and large values; 0xfffffff0 overflows with either offset, so the
    // addition must wrap as uint32_t does.
    for (uint32_t seed : {0u, 7u, 1234u, 0x80000000u, 0xfffffff0u})
    {
        EXPECT_NEAR(0.999f * FirstDraw(seed + 0x13740583u), SheetIndexOfSeed(whole, seed), 1e-5f) << seed;
        const float row = std::floor(5.0f * FirstDraw(seed + 0xaf502044u));
        EXPECT_NEAR(row / 5.0f, SheetIndexOfSeed(rows, seed), 1e-5f) << seed;
    }
}

// The largest draw (exactly 1) would pick the row past the last one and sample outside the texture;
// seed 148879 gives it for the row offset.
TEST(UVModuleTest, RandomRowsStayOnTheSheet)
{
    // Checks the premise first: if this seed no longer drew 1, the next expectation would not test
    // the edge.
    ASSERT_EQ(1.0f, FirstDraw(148879u + 0xaf502044u));
    UVModule module;
    module.tilesX = 3;
    module.tilesY = 4;
    module.animationType = UVModule::kSingleRow;
    module.frameOverTime.SetScalar(0.0f);
    // floor(4 × 1) = 4 would be a fifth row at index 1.0; the row is held at 3, giving 3 / 4 =
    // 0.75.
    EXPECT_NEAR(0.75f, SheetIndexOfSeed(module, 148879u), 1e-6f) << "the last row";
    for (uint32_t seed = 0; seed < 2000; ++seed)
        ASSERT_LT(SheetIndexOfSeed(module, seed), 1.0f) << seed;
}

TEST(UVModuleTest, ConsistencyCheckClampsStoredValues)
{
    UVModule module;
    module.cycles = 0.5f;
    module.tilesX = 0;
    module.tilesY = 4;
    module.rowIndex = 7;
    module.animationType = 3;
    // A cycle count or tile count below 1 becomes 1, the row is held to tilesY - 1 = 3, and the
    // animation type to 1.
    module.CheckConsistency();
    EXPECT_EQ(module.cycles, 1);
    EXPECT_EQ(module.tilesX, 1);
    EXPECT_EQ(module.rowIndex, 3);
    EXPECT_EQ(module.animationType, 1);
    module.cycles = 2.7f;
    module.CheckConsistency();
    // Fractional cycles are cut down to a whole number, not rounded: 2.7 gives 2, not 3.
    EXPECT_EQ(module.cycles, 2);
}

// Runs of particles take the modules' vectorisable loops; each particle must get what the curve or
// gradient gives it alone: ages across and beyond [0, 1], one particle without a lifetime (age NaN),
// a curve below zero, and frames before the sheet's start.
TEST(RenderModulesRuns, EveryParticleOfARunGetsItsOwnCurveAndGradientValue)
{
    // 37 is not a multiple of 4 or 8, so a loop working in such groups also has leftover particles
    // to handle. Ages go from -0.1 to 1.1 in steps of 1.2 / 36.
    const size_t n = 37;
    ParticleBuffer buffer;
    for (size_t i = 0; i < n; ++i)
        AddParticle(buffer, -0.1f + 1.2f * float(i) / float(n - 1), Vector3f(0, 0, 0), uint32_t(i));
    buffer.startLifetime[5] = buffer.lifetime[5] = 0;
    // -0.6 at 0, 1.3 at 1 through a middle key: both segments of the fast form.
    std::vector<Keyframe> keys = {Keyframe(0, -0.6f), Keyframe(0.4f, 0.2f), Keyframe(1, 1.3f)};
    MinMaxCurve curve;
    curve.minMaxState = kMMCCurve;
    curve.maxCurve.Assign(keys.data(), keys.data() + keys.size());
    // The runs below are meant to use the optimised form, so the test stops if the curve cannot be
    // turned into one.
    ASSERT_TRUE(curve.BuildOptimizedCurves());
    auto ageOf = [&](size_t i)
    {
        const float age = (buffer.startLifetime[i] - buffer.lifetime[i]) / buffer.startLifetime[i];
        // NaN is the one value not equal to itself, so this turns particle 5's age into 0.
        return age == age ? age : 0.0f;
    };

    SizeModule size;
    size.curve = curve;
    std::vector<float> sizes(n, 2.0f);
    SizeModule::Update(size, buffer, sizes.data(), 0, n);
    UVModule sheet;
    sheet.tilesX = sheet.tilesY = 4;
    sheet.cycles = 2;
    sheet.frameOverTime = curve;
    std::vector<float> indices(n, -1.0f);
    UVModule::Update(sheet, buffer, indices.data(), 0, n);
    for (size_t i = 0; i < n; ++i)
    {
        const float value = curve.Evaluate(ageOf(i), 0.0f);
        // Exact equality is intended: the run must give the same float as a single evaluation,
        // with negative curve values giving size 0.
        EXPECT_EQ(sizes[i], 2.0f * (value > 0 ? value : 0.0f)) << "particle " << i;
        const float v = 2.0f * value;
        const float m = v - std::floor(v);
        // A value of -0.6 gives v = -1.2 and m = -1.2 + 2 = 0.8. For a tiny negative v, v -
        // floor(v) can round up to exactly 1, which would lie past the sheet, so it becomes 0.
        EXPECT_EQ(indices[i], m < 1.0f ? m : 0.0f) << "particle " << i;
    }

    ColorModule color;
    color.gradient = FadeOut();
    std::vector<ColorRGBA32> run(n, ColorRGBA32(200, 100, 50, 255));
    ColorModule::Process(color, buffer, run.data(), 0, n);
    for (size_t i = 0; i < n; ++i)
    {
        ColorRGBA32 alone(200, 100, 50, 255);
        ParticleBuffer one;
        AddParticle(one, 0);
        // Both lifetimes are copied from the run instead of recomputed from an age, so the single
        // particle has the same age to the last bit, NaN included.
        one.startLifetime[0] = buffer.startLifetime[i];
        one.lifetime[0] = buffer.lifetime[i];
        ColorModule::Process(color, one, &alone, 0, 1);
        EXPECT_EQ(run[i], alone) << "particle " << i;
    }
}

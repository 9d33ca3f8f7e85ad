// The batch of heading turns against the one-agent form, bit for bit: every direction, speed, heading and
// turn rate an agent meets, the lanes left to the library (non-finite velocities, wound-up and far
// headings), headings that keep their half-angle pair, and batches whose length is not a multiple of the
// lane count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Navigation/HeadingTurn.h"

namespace
{
const float kDt = 1.0f / 30.0f;

struct TurnInput
{
    float heading, rotationHeading, halfSine, halfCosine, x, z, angularSpeed;
};

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Turns the inputs as one batch and checks each slot against the one-agent form.
void ExpectBatchMatchesOneByOne(const std::vector<TurnInput>& inputs, float dt)
{
    HeadingBatch batch;
    batch.Clear(static_cast<int>(inputs.size()));
    for (const TurnInput& in : inputs)
        batch.Add(in.heading, in.rotationHeading, in.halfSine, in.halfCosine, in.x, in.z, in.angularSpeed);
    TurnHeadings(batch, dt);
    ASSERT_EQ(batch.Count(), static_cast<int>(inputs.size()));
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const TurnInput& in = inputs[i];
        float rotationHeading = in.rotationHeading, halfSine = in.halfSine, halfCosine = in.halfCosine;
        const float heading = TurnHeading(in.heading, in.x, in.z, in.angularSpeed, dt);
        UpdateHalfAngles(heading, rotationHeading, halfSine, halfCosine);
        const auto where = [&]
        {
            return testing::Message() << "slot " << i << ": heading " << in.heading << ", velocity " << in.x << ", "
                                      << in.z << ", angular speed " << in.angularSpeed;
        };
        ASSERT_EQ(Bits(batch.heading[i]), Bits(heading))
            << where() << " gives " << batch.heading[i] << " not " << heading;
        ASSERT_EQ(Bits(batch.rotationHeading[i]), Bits(rotationHeading)) << where();
        ASSERT_EQ(Bits(batch.halfSine[i]), Bits(halfSine)) << where();
        ASSERT_EQ(Bits(batch.halfCosine[i]), Bits(halfCosine)) << where();
    }
}

TEST(HeadingTurnTest, EveryDirectionSpeedAndHeadingTurnsAsOneAgentDoes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Speeds from below the turning threshold (speed² 0.001) to far beyond any agent's; headings either
    // side of the wrap's short form (|δ| 6.28) and wound up over turns; turn rates that limit every step,
    // some steps and none.
    const float speeds[] = {0.0f, 0.03f, 0.0317f, 0.5f, 3.5f, 120.0f};
    const float headings[] = {0.0f, -0.0f, 0.3f, -3.0f, 3.14159265f, 6.2f, -6.2f, 9.5f, -40.0f, 1000.0f};
    const float angularSpeeds[] = {0.0f, 120.0f, 1e6f};
    std::vector<TurnInput> inputs;
    for (float speed : speeds)
        for (float heading : headings)
            for (float angularSpeed : angularSpeeds)
                for (int i = 0; i < 64; ++i)
                {
                    const double a = i * (6.283185307179586 / 64.0) - 3.0;
                    const float x = static_cast<float>(speed * std::sin(a)),
                                z = static_cast<float>(speed * std::cos(a));
                    // Every fourth slot already holds the pair for its heading, the others none yet.
                    const bool kept = i % 4 == 1;
                    inputs.push_back(
                        {heading, kept ? heading : nan, kept ? 0.25f : 0.0f, kept ? 0.75f : 1.0f, x, z, angularSpeed});
                }
    ExpectBatchMatchesOneByOne(inputs, kDt);
    ExpectBatchMatchesOneByOne(inputs, 0.5f);
}

TEST(HeadingTurnTest, LanesLeftToTheLibraryTurnAsOneAgentDoes)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<TurnInput> inputs = {
        {0.5f, nan, 0.0f, 1.0f, inf, 1.0f, 120.0f},      {0.5f, nan, 0.0f, 1.0f, -inf, -inf, 120.0f},
        {0.5f, nan, 0.0f, 1.0f, nan, 1.0f, 120.0f},      {0.5f, nan, 0.0f, 1.0f, 2e19f, 1.0f, 120.0f},
        {2e5f, nan, 0.0f, 1.0f, 1.0f, 1.0f, 120.0f},     {-3e5f, nan, 0.0f, 1.0f, 0.0f, -2.0f, 1e6f},
        {1e-31f, nan, 0.0f, 1.0f, 1.0f, 1e-32f, 120.0f}, {nan, nan, 0.0f, 1.0f, 1.0f, 0.0f, 120.0f},
        {0.5f, nan, 0.0f, 1.0f, 1.0f, 1.0f, nan},        {0.5f, nan, 0.0f, 1.0f, 1.0f, 1.0f, -60.0f},
        {0.5f, 0.5f, 0.2f, 0.9f, 0.0f, 0.0f, 120.0f},
    };
    ExpectBatchMatchesOneByOne(inputs, kDt);
}

TEST(HeadingTurnTest, BatchesOfEveryLengthTurnEverySlot)
{
    for (int count = 0; count <= 9; ++count)
    {
        std::vector<TurnInput> inputs;
        for (int i = 0; i < count; ++i)
            inputs.push_back({0.1f * i, std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f - 0.3f * i,
                              -0.5f + 0.2f * i, 120.0f});
        ExpectBatchMatchesOneByOne(inputs, kDt);
    }
    HeadingBatch batch;
    batch.Clear(1);
    EXPECT_EQ(batch.Add(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 120.0f), 0);
    EXPECT_EQ(batch.Add(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 120.0f), -1) << "beyond the room given";
    batch.Clear(4);
    EXPECT_EQ(batch.Count(), 0);
}
} // namespace

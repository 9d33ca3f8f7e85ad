/*
 * Checks the table of well-known names against CRCs computed by zlib, and the damper against a
 * table of expected values. The CRC is recomputed for every name in the table, so a name changed
 * without its id fails.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <zlib.h>

#include "Runtime/AnimationCore/Values/Damper.h"
#include "Runtime/AnimationCore/Values/WellKnownValueNames.h"

namespace
{
using namespace kinemo;

uint32_t ZlibCrc(const char* text)
{
    // The terminating zero is not part of the checksum.
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(std::strlen(text))));
}

TEST(KinemoWellKnownValueNames, IdsAreTheZlibCrcOfEveryName)
{
    EXPECT_EQ(ZlibCrc("GravityWeight"), GetWellKnownValueId(kGravityWeightValueName));
    EXPECT_EQ(ZlibCrc("Result"), GetWellKnownValueId(12));
    const WellKnownValueName* names = GetWellKnownValueNames();
    EXPECT_STREQ("T", names[0].name);
    EXPECT_STREQ("LeftFoot.WeightT", names[67].name);
    EXPECT_STREQ("DynamicCurve", names[kWellKnownValueNameCount - 1].name);
    for (uint32_t i = 0; i < kWellKnownValueNameCount; ++i)
        EXPECT_EQ(ZlibCrc(names[i].name), names[i].id) << names[i].name;
}

struct DamperCase
{
    float dampTime;
    float deltaTime;
    float expected;
};

class KinemoDamper : public testing::TestWithParam<DamperCase>
{
};

TEST_P(KinemoDamper, MovesTowardTheTarget)
{
    Damper damper;
    damper.m_DampTime = GetParam().dampTime;
    damper.m_Value = 0;
    damper.Update(10.0f, GetParam().deltaTime);
    EXPECT_FLOAT_EQ(GetParam().expected, damper.m_Value);
}

// A damp time of 0 or less jumps straight to the target. The other rows agree with 10 * |dt| /
// (damp + |dt|): 10 * 1 / (3 + 1) = 2.5, and a step of -1 gives the same 5 as a step of 1.
INSTANTIATE_TEST_SUITE_P(Table, KinemoDamper,
                         testing::Values(DamperCase{0, 0.1f, 10}, DamperCase{-1, 0.1f, 10}, DamperCase{1, 1, 5},
                                         DamperCase{1, -1, 5}, DamperCase{3, 1, 2.5f}));
} // namespace

/*
 * Checks the table that links muscle curve slots, their names and the CRC-32 hashes of those
 * names. InitMuscleCurveNames has to run before the lookups, so both tests call it first. One test
 * compares chosen slots with their names, and the other checks the sorted id list and the search
 * from hash to slot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <zlib.h>

#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Clip/MuscleCurveNames.h"

namespace
{
using namespace kinemo;

TEST(KinemoMuscleCurveNames, SlotsAreNamedAsTheTablesBuildThem)
{
    InitMuscleCurveNames();
    // The samples lie mostly at the edges of the blocks, where a wrong block length would show:
    // motion 0 to 6, root 7 to 13, four goals up to 41, body muscles 42 to 93, then the fingers.
    const std::pair<int, const char*> expected[] = {{0, "MotionT.x"},
                                                    {6, "MotionQ.w"},
                                                    {7, "RootT.x"},
                                                    {13, "RootQ.w"},
                                                    {14, "LeftFootT.x"},
                                                    {20, "LeftFootQ.w"},
                                                    {41, "RightHandQ.w"},
                                                    {42, "Spine Front-Back"},
                                                    {93, "Right Hand In-Out"},
                                                    {94, "LeftHand.Thumb.1 Stretched"},
                                                    {99, "LeftHand.Index.Spread"},
                                                    {133, "RightHand.Little.3 Stretched"}};
    for (const auto& e : expected)
        EXPECT_STREQ(e.second, MuscleCurveName(e.first)) << e.first;
}

TEST(KinemoMuscleCurveNames, IdsAreTheCrc32OfTheNamesSortedByHash)
{
    InitMuscleCurveNames();
    const MuscleCurveId* ids = MuscleCurveIds();
    // Marks the slots found in the id list. The list has as many entries as there are slots, so if
    // all are marked at the end, each occurs exactly once.
    bool seen[kMuscleCurveSlotCount] = {};
    for (int i = 0; i < kMuscleCurveSlotCount; ++i)
    {
        const char* name = MuscleCurveName(ids[i].slot);
        // The hash is computed afresh with zlib from the name's characters, without the
        // terminating zero, so it does not depend on the code under test.
        EXPECT_EQ(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(name), std::strlen(name))),
                  ids[i].hash);
        if (i > 0)
        {
            // The search by hash relies on this order. Equal neighbours are allowed by this check.
            EXPECT_LE(ids[i - 1].hash, ids[i].hash);
        }
        seen[ids[i].slot] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    const char* name = "LeftFootT.x";
    EXPECT_EQ(14, FindMuscleCurveSlot(crc32(0, reinterpret_cast<const Bytef*>(name), std::strlen(name))));
    // A hash that belongs to no slot gives -1, which cannot be mistaken for slot 0.
    EXPECT_EQ(-1, FindMuscleCurveSlot(0x12345678u));
}
} // namespace

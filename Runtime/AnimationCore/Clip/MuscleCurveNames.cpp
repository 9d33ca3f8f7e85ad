/*
 * Builds the names of the muscle curve slots and an index that leads from a name's hash back to
 * its slot. gNames is ordered by slot and gIds by hash, so a position in one means nothing in the
 * other. InitMuscleCurveNames fills both without locking, and the lookups hand out pointers
 * straight into these tables.
 */
#include "Runtime/AnimationCore/Clip/MuscleCurveNames.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Human/Hand.h"
#include "Runtime/AnimationCore/Human/HumanTables.h"
#include "Runtime/Foundation/Streams/Crc32.h"

namespace kinemo
{
namespace
{
const size_t kNameBytes = 128;
char gNames[kMuscleCurveSlotCount][kNameBytes];
MuscleCurveId gIds[kMuscleCurveSlotCount];

// Bounded: the buffer stays zero-terminated whatever the lengths.
void Append(char* buffer, const char* text)
{
    size_t used = std::strlen(buffer);
    // One byte is kept for the terminator, so at most 127 characters fit and longer text is cut
    // silently.
    size_t room = kNameBytes - 1 - used;
    size_t length = std::min(room, std::strlen(text));
    std::memcpy(buffer + used, text, length);
    buffer[used + length] = 0;
}

void Name(int slot, const char* a, const char* b = "", const char* c = "", const char* d = "")
{
    gNames[slot][0] = 0;
    Append(gNames[slot], a);
    Append(gNames[slot], b);
    Append(gNames[slot], c);
    Append(gNames[slot], d);
}

// Fills seven consecutive slots: "Motion" gives MotionT.x to MotionT.z, then MotionQ.x to
// MotionQ.w.
void NameTransformSlots(int first, const char* bone)
{
    static const char* const kChannels[7] = {".x", ".y", ".z", ".x", ".y", ".z", ".w"};
    for (int k = 0; k < 7; ++k)
        Name(first + k, bone, k < 3 ? "T" : "Q", kChannels[k]);
}
} // namespace

void InitMuscleCurveNames()
{
    NameTransformSlots(kMotionTSlot, "Motion");
    NameTransformSlots(kRootTSlot, "Root");
    for (int g = 0; g < kHumanGoalCount; ++g)
        NameTransformSlots(kGoalTSlot + 7 * g, HumanBoneName(GoalBone(g)));
    for (int m = 0; m < kHumanMuscleCount; ++m)
        Name(kMuscleSlot + m, HumanMuscleName(m));
    for (int f = 0; f < kHandFingerCount; ++f)
        for (int m = 0; m < kHandFingerMuscleKinds; ++m)
        {
            // Each finger owns four slots, so finger 1, muscle 2 lands 6 past the hand's first
            // slot. More than four muscle kinds would run into the next finger.
            Name(kLeftHandSlot + 4 * f + m, "LeftHand.", HandFingerName(f), ".", HandMuscleName(m));
            Name(kRightHandSlot + 4 * f + m, "RightHand.", HandFingerName(f), ".", HandMuscleName(m));
        }
    // Hashing has to wait until the names are complete. The terminator is not part of the hash.
    for (int slot = 0; slot < kMuscleCurveSlotCount; ++slot)
        gIds[slot] = MuscleCurveId{slot, CrcFinish(CrcUpdate(CrcInit(), gNames[slot], std::strlen(gNames[slot])))};
    std::sort(gIds, gIds + kMuscleCurveSlotCount,
              [](const MuscleCurveId& a, const MuscleCurveId& b) { return a.hash < b.hash; });
}

const char* MuscleCurveName(int32_t slot)
{
    return gNames[slot];
}

const MuscleCurveId* MuscleCurveIds()
{
    return gIds;
}

int32_t FindMuscleCurveSlot(uint32_t hash)
{
    MuscleCurveId* end = gIds + kMuscleCurveSlotCount;
    MuscleCurveId* found =
        std::lower_bound(gIds, end, hash, [](const MuscleCurveId& a, uint32_t h) { return a.hash < h; });
    // lower_bound yields the first hash not below the wanted one, so equality must still be
    // checked.
    return found != end && found->hash == hash ? found->slot : -1;
}
} // namespace kinemo

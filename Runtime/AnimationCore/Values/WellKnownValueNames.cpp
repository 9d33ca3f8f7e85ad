/*
 * Holds a constant table that pairs each well-known name with its CRC-32, worked out by the
 * compiler from the name's own text. The macro passes one literal to both the hash and the name
 * field, so the two cannot drift apart. One accessor hands out the whole table, the other reads a
 * single id by position. Other code refers to entries by position, through constants such as
 * kGravityWeightValueName, so entries must keep their places.
 */
#include "Runtime/AnimationCore/Values/WellKnownValueNames.h"

namespace kinemo
{
namespace
{
// The reflected CRC-32 of zlib (polynomial 0xEDB88320, initial and final value 0xFFFFFFFF).
constexpr uint32_t CompileTimeCrc32(const char* text)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (; *text; ++text)
    {
        // The cast keeps a char above 0x7F from being sign-extended where char is signed, which
        // would disturb the upper 24 bits. For 'T' (0x54) this line turns 0xFFFFFFFF into
        // 0xFFFFFFAB.
        crc ^= static_cast<uint8_t>(*text);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch. From 0xFFFFFFAB, whose low bit is 1, the shift
        // gives 0x7FFFFFD5 and the xor 0x92477CF5.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

#define KINEMO_WELL_KNOWN(name)                                                                                        \
    {                                                                                                                  \
        CompileTimeCrc32(name), name                                                                                   \
    }

// Counting from 0, "T" is entry 0, "Result" 12, "GravityWeight" 43 and "DynamicCurve" 102. Append
// new names at the end and raise kWellKnownValueNameCount with them. Too many entries fail to
// compile, but too few compile silently and leave the remaining entries with id 0 and a null name.
constexpr WellKnownValueName kWellKnownValueNames[kWellKnownValueNameCount] = {
    KINEMO_WELL_KNOWN("T"),
    KINEMO_WELL_KNOWN("Q"),
    KINEMO_WELL_KNOWN("S"),
    KINEMO_WELL_KNOWN("A"),
    KINEMO_WELL_KNOWN("B"),
    KINEMO_WELL_KNOWN("C"),
    KINEMO_WELL_KNOWN("D"),
    KINEMO_WELL_KNOWN("E"),
    KINEMO_WELL_KNOWN("X"),
    KINEMO_WELL_KNOWN("Y"),
    KINEMO_WELL_KNOWN("Z"),
    KINEMO_WELL_KNOWN("W"),
    KINEMO_WELL_KNOWN("Result"),
    KINEMO_WELL_KNOWN("Min"),
    KINEMO_WELL_KNOWN("Max"),
    KINEMO_WELL_KNOWN("Value"),
    KINEMO_WELL_KNOWN("MinMin"),
    KINEMO_WELL_KNOWN("MinMax"),
    KINEMO_WELL_KNOWN("MaxMin"),
    KINEMO_WELL_KNOWN("MaxMax"),
    KINEMO_WELL_KNOWN("In"),
    KINEMO_WELL_KNOWN("Out"),
    KINEMO_WELL_KNOWN("RangeA"),
    KINEMO_WELL_KNOWN("RangeB"),
    KINEMO_WELL_KNOWN("RangeC"),
    KINEMO_WELL_KNOWN("RangeD"),
    KINEMO_WELL_KNOWN("RangeE"),
    KINEMO_WELL_KNOWN("WeightA"),
    KINEMO_WELL_KNOWN("WeightB"),
    KINEMO_WELL_KNOWN("WeightC"),
    KINEMO_WELL_KNOWN("WeightD"),
    KINEMO_WELL_KNOWN("WeightE"),
    KINEMO_WELL_KNOWN("OutA"),
    KINEMO_WELL_KNOWN("OutB"),
    KINEMO_WELL_KNOWN("OutC"),
    KINEMO_WELL_KNOWN("OutD"),
    KINEMO_WELL_KNOWN("OutE"),
    KINEMO_WELL_KNOWN("Num"),
    KINEMO_WELL_KNOWN("Den"),
    KINEMO_WELL_KNOWN("Rem"),
    KINEMO_WELL_KNOWN("DampTime"),
    KINEMO_WELL_KNOWN("DeltaTime"),
    KINEMO_WELL_KNOWN("PreviousValue"),
    KINEMO_WELL_KNOWN("GravityWeight"),
    KINEMO_WELL_KNOWN("SrcRefX"),
    KINEMO_WELL_KNOWN("DstRefX"),
    KINEMO_WELL_KNOWN("SrcPivotX"),
    KINEMO_WELL_KNOWN("DstPivotX"),
    KINEMO_WELL_KNOWN("RefWeight"),
    KINEMO_WELL_KNOWN("PivotWeight"),
    KINEMO_WELL_KNOWN("XI"),
    KINEMO_WELL_KNOWN("XO"),
    KINEMO_WELL_KNOWN("Condition"),
    KINEMO_WELL_KNOWN("StateTime"),
    KINEMO_WELL_KNOWN("StateSpeed"),
    KINEMO_WELL_KNOWN("StateExitTime"),
    KINEMO_WELL_KNOWN("DoTransition"),
    KINEMO_WELL_KNOWN("NextStateStartTime"),
    KINEMO_WELL_KNOWN("TransitionDuration"),
    KINEMO_WELL_KNOWN("TransitionOffset"),
    KINEMO_WELL_KNOWN("TransitionStartTime"),
    KINEMO_WELL_KNOWN("StateMachineWeight"),
    KINEMO_WELL_KNOWN("TransitionTime"),
    KINEMO_WELL_KNOWN("BlendWeight"),
    KINEMO_WELL_KNOWN("StateWeight"),
    KINEMO_WELL_KNOWN("StabilizeFeet"),
    KINEMO_WELL_KNOWN("RootX"),
    KINEMO_WELL_KNOWN("LeftFoot.WeightT"),
    KINEMO_WELL_KNOWN("LeftFoot.WeightR"),
    KINEMO_WELL_KNOWN("RightFoot.WeightT"),
    KINEMO_WELL_KNOWN("RightFoot.WeightR"),
    KINEMO_WELL_KNOWN("ComputeSource"),
    KINEMO_WELL_KNOWN("LookAt"),
    KINEMO_WELL_KNOWN("LeftFootX"),
    KINEMO_WELL_KNOWN("RightFootX"),
    KINEMO_WELL_KNOWN("LeftFootSpeedT"),
    KINEMO_WELL_KNOWN("LeftFootSpeedQ"),
    KINEMO_WELL_KNOWN("RightFootSpeedT"),
    KINEMO_WELL_KNOWN("RightFootSpeedQ"),
    KINEMO_WELL_KNOWN("LeftFootStableT"),
    KINEMO_WELL_KNOWN("LeftFootStableQ"),
    KINEMO_WELL_KNOWN("RightFootStableT"),
    KINEMO_WELL_KNOWN("RightFootStableQ"),
    KINEMO_WELL_KNOWN("RootSpeedT"),
    KINEMO_WELL_KNOWN("RootSpeedQ"),
    KINEMO_WELL_KNOWN("RootStableT"),
    KINEMO_WELL_KNOWN("RootStableQ"),
    KINEMO_WELL_KNOWN("LeftFootProjX"),
    KINEMO_WELL_KNOWN("RightFootProjX"),
    KINEMO_WELL_KNOWN("PlantFeet"),
    KINEMO_WELL_KNOWN("LeftFootSafeX"),
    KINEMO_WELL_KNOWN("RightFootSafeX"),
    KINEMO_WELL_KNOWN("PositionX"),
    KINEMO_WELL_KNOWN("PositionY"),
    KINEMO_WELL_KNOWN("PositionZ"),
    KINEMO_WELL_KNOWN("QuaternionX"),
    KINEMO_WELL_KNOWN("QuaternionY"),
    KINEMO_WELL_KNOWN("QuaternionZ"),
    KINEMO_WELL_KNOWN("QuaternionW"),
    KINEMO_WELL_KNOWN("ScaleX"),
    KINEMO_WELL_KNOWN("ScaleY"),
    KINEMO_WELL_KNOWN("ScaleZ"),
    KINEMO_WELL_KNOWN("DynamicCurve"),
};
#undef KINEMO_WELL_KNOWN
} // namespace

// The table has static storage, so the pointer stays valid for the whole run and is never
// released.
const WellKnownValueName* GetWellKnownValueNames()
{
    return kWellKnownValueNames;
}

// There is no range check: an index of 103 or more reads past the table.
uint32_t GetWellKnownValueId(uint32_t index)
{
    return kWellKnownValueNames[index].id;
}
} // namespace kinemo

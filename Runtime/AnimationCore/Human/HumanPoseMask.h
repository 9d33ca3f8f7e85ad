#pragma once
// The humanoid parts a layer affects, one bit each, in two words: bit 0 the root, bits 1-52 the muscles
// (muscle + 1), bits 53-56 the goals, bit 57 the left hand's fingers, bit 58 the right hand's.
#include <cstdint>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

namespace kinemo
{
constexpr uint32_t kMaskRootBit = 0;
constexpr uint32_t kMaskFirstMuscleBit = 1;
constexpr uint32_t kMaskFirstGoalBit = 53;
constexpr uint32_t kMaskLeftHandBit = 57;
constexpr uint32_t kMaskRightHandBit = 58;
constexpr uint32_t kMaskBitCount = 59;

struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;

    bool Test(uint32_t bit) const { return ((bit < 32 ? word0 >> bit : word1 >> (bit - 32)) & 1u) != 0; }
    void Set(uint32_t bit, bool on)
    {
        uint32_t& word = bit < 32 ? word0 : word1;
        uint32_t flag = 1u << (bit & 31u);
        word = on ? (word | flag) : (word & ~flag);
    }

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(word0);
        TRANSFER(word1);
    }
};

void SetFullHumanPoseMask(HumanPoseMask& mask);
bool IsFullHumanPoseMask(const HumanPoseMask& mask);
// Every muscle of both legs (bits 19-34).
bool MaskCoversBothLegs(const HumanPoseMask& mask);
} // namespace kinemo

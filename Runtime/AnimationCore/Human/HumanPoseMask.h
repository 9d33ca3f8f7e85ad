#pragma once
// The humanoid parts a layer affects, one bit each, in two words.
#include <cstdint>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

namespace kinemo
{
struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(word0);
        TRANSFER(word1);
    }
};
} // namespace kinemo

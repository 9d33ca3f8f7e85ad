#pragma once
// The one random sequence every cloth draws its random acceleration from: Marsaglia's 128-bit
// xorshift from seed 1, restarted at start-up and after every level load. Main thread only (the
// fixed step and skinned cloth's late update); it takes no lock.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"

namespace ClothRandom
{
// Back to the seed-1 state.
void Reset();
uint32_t NextWord();
// A float in [0, 1]: the low 23 bits of a draw times one unit above 2^-23, so 1 is reachable.
float NextFloat();
// r x (1 - 2u) per axis with three draws, computed as r(1 - u) - r u so r = 0 adds exactly zero.
Vector3f NextAcceleration(const Vector3f& amplitude);
} // namespace ClothRandom

#pragma once
// Half-precision to single-precision conversion, exact for every half value (infinities and NaNs
// keep their mantissa bits).
#include <cstdint>

float HalfToFloat(uint16_t half);

#pragma once
// Times from scripts become the kit's unsigned positions and clocks here, so no conversion is ever
// undefined: NaN and negative values give 0, values past the type's range its largest value.
#include <cstdint>
#include <limits>

inline uint32_t ToUInt32Clamped(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

inline uint64_t ToUInt64Clamped(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 18446744073709551615.0) // 2^64 as a double
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

// a + b, held at the largest value instead of wrapping: a clock past the end of time never comes.
inline uint64_t AddClamped(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

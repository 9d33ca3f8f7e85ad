#pragma once
// The consistency clamp the effect filters and the reverb zone share: below the lower bound becomes
// the lower bound, otherwise above the upper bound becomes the upper bound. NaN passes unchanged (the
// kit's units read it as their default).
template <typename T> inline void ClampField(T& value, T low, T high)
{
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
}

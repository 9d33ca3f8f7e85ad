#pragma once
// Small numeric helpers the particle modules share.

// The value when above 0, else 0; NaN counts as 0 too.
inline float NonNegative(float value)
{
    return value > 0.0f ? value : 0.0f;
}

#pragma once
// A state's per-target curve entry names one curve of the state's clip: which list, and the index in it.
// 0 is "no curve for this target". Entries stay valid until the clip's curves change, which marks the
// states for a rebuild before the next sample.
#include <cstddef>
#include <cstdint>

class AnimationClip;

enum StateCurveList : uint32_t
{
    kStateCurveNone = 0,
    kStateCurveRotation = 1,
    kStateCurvePosition = 2,
    kStateCurveScale = 3,
    kStateCurveFloat = 4,
};

inline uint32_t MakeStateCurveRef(StateCurveList list, size_t index)
{
    return (static_cast<uint32_t>(list) << 28) | static_cast<uint32_t>(index + 1);
}
inline StateCurveList StateCurveListOf(uint32_t ref)
{
    return static_cast<StateCurveList>(ref >> 28);
}
inline size_t StateCurveIndexOf(uint32_t ref)
{
    return static_cast<size_t>((ref & 0x0FFFFFFFu) - 1);
}

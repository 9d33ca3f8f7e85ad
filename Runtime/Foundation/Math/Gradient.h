#pragma once
// Colour ramp over [0, 1]: up to eight colour keys and, independently, up to eight alpha keys, each
// time a 16-bit fraction (0 = 0.0, 65535 = 1.0). A fixed-size value with no heap memory, embedded and
// serialized inline by its holders; fields are in serialized order.
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"

struct GradientColorKey
{
    ColorRGBAf color; // alpha unused
    float time;
};

struct GradientAlphaKey
{
    float alpha;
    float time;
};

// One entry per distinct key time, for the particle update.
struct PackedGradient
{
    ColorRGBA32 colors[16];
    uint32_t times[16];
    // Entry k >= 1: 0x1000000 / (times[k] - times[k-1]) + 1; entry 0 is not written.
    uint32_t reciprocals[16];
    int32_t count;
};

class Gradient
{
  public:
    static constexpr int kMaxKeys = 8;

    // Slot i: the red, green, blue of colour key i and the alpha of alpha key i.
    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys; // 2 to 8
    uint8_t m_NumAlphaKeys; // 2 to 8

    // Two opaque white keys at 0 and 1, for colour and for alpha.
    Gradient();

    // Counts above 8 are cut to 8; fewer than two keys are repaired to two. Sorted by time, keys
    // with equal times keep their input order.
    void SetColorKeys(const GradientColorKey* keys, int count);
    void SetAlphaKeys(const GradientAlphaKey* keys, int count);
    void SetKeys(const GradientColorKey* colorKeys, int colorCount, const GradientAlphaKey* alphaKeys, int alphaCount);

    // Repair for stored data: counts below 2 become 2 (slot 1 copied from slot 0, times 0 and 65535)
    // and counts above 8 become 8.
    void ValidateKeyCounts();

    ColorRGBA32 Evaluate(float time) const;
    void BuildPackedGradient(PackedGradient& out) const;

    // Serialized form (66 bytes, then aligned); a read repairs the key counts. Defined in
    // Runtime/Objects/Serialize/GradientTransfer.h, which users of the visitors include.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The 16-bit key time of t (clamped to [0, 1]; NaN gives 0).
uint16_t GradientTimeToUInt16(float t);
// The byte of a colour channel (clamped to [0, 1]; NaN gives 0).
uint8_t GradientChannelToByte(float c);

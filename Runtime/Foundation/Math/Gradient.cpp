/*
 * Stores a colour track and an alpha track in one array of eight keys, each track with its own
 * times and count, and samples them in integer arithmetic. The setters quantise keys to bytes and
 * 16-bit times, then sort their track or, with fewer than two keys, widen it to a constant.
 * Evaluate relies on that order to find the segment around a time in each track.
 * BuildPackedGradient merges the times of both tracks and calls Evaluate at each, giving a single
 * list of full colours.
 */
#include "Runtime/Foundation/Math/Gradient.h"

static_assert(sizeof(Gradient) == 66, "gradient is 8 keys, 8 + 8 times and two counts, unpadded");
static_assert(sizeof(PackedGradient) == 16 * 12 + 4, "packed gradient layout");

namespace
{
// Stored counts are trusted only within the slots that exist.
int UsableCount(uint8_t count)
{
    if (count < 2)
        return 2;
    return count > Gradient::kMaxKeys ? Gradient::kMaxKeys : count;
}

// Rounds down where plain division would round towards zero: -1 gives -1, -256 gives -1 and -257
// gives -2.
int FloorDiv256(int v)
{
    return v >= 0 ? v / 256 : -((-v + 255) / 256);
}

// Exchange (gnome) sort: swaps only when the earlier time is strictly greater, so equal times keep
// their order. swapSlots moves whatever belongs to a key along with its time.
template <typename SwapSlots> void GnomeSort(uint16_t* times, int count, SwapSlots swapSlots)
{
    int i = 1;
    while (i < count)
    {
        // After a swap the moved entry is compared with its new predecessor. The i > 0 test lets
        // the walk turn round at the front.
        if (i > 0 && times[i - 1] > times[i])
        {
            uint16_t t = times[i - 1];
            times[i - 1] = times[i];
            times[i] = t;
            swapSlots(i - 1, i);
            --i;
        }
        else
            ++i;
    }
}

// Interpolation factor in [0, 256] between two 16-bit times.
unsigned Factor(unsigned t, unsigned t0, unsigned t1)
{
    // Needs t0 <= t <= t1, as the arithmetic is unsigned; the largest difference, 65535, still
    // fits 32 bits after the shift. Equal times give 0, which selects the left key. For t = 32768
    // between 0 and 65535 the result is 128.
    unsigned d = t1 - t0;
    if (d == 0)
        d = 1;
    return (((t - t0) << 16) / d) >> 8;
}

uint8_t Blend(uint8_t c0, uint8_t c1, unsigned f)
{
    // Flooring makes falling and rising blends agree: halfway (f = 128) from 1 to 0 and from 0 to
    // 1 both give 0. A factor of 256 yields c1 exactly.
    return static_cast<uint8_t>(c0 + FloorDiv256((int(c1) - int(c0)) * int(f)));
}
} // namespace

uint16_t GradientTimeToUInt16(float t)
{
    if (t > 1.0f)
        return 65535;
    // NaN fails both comparisons and ends up as 0. Adding 0.5 rounds to nearest, so 0.5 becomes
    // 32768.
    float clamped = t > 0.0f ? t : 0.0f;
    return static_cast<uint16_t>(static_cast<unsigned>(clamped * 65535.0f + 0.5f));
}

uint8_t GradientChannelToByte(float c)
{
    if (c > 1.0f)
        return 255;
    float clamped = c > 0.0f ? c : 0.0f;
    return static_cast<uint8_t>(static_cast<unsigned>(clamped * 255.0f + 0.5f));
}

Gradient::Gradient()
{
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void Gradient::SetColorKeys(const GradientColorKey* keys, int count)
{
    // Surplus keys are dropped before sorting, so the first eight in the caller's order are kept,
    // not the eight earliest.
    int n = count < 0 ? 0 : (count > kMaxKeys ? kMaxKeys : count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].r = GradientChannelToByte(keys[i].color.r);
        m_Keys[i].g = GradientChannelToByte(keys[i].color.g);
        m_Keys[i].b = GradientChannelToByte(keys[i].color.b);
        m_ColorTimes[i] = GradientTimeToUInt16(keys[i].time);
    }
    // Set before ValidateKeyCounts, which reads it. With no keys passed, slot 0 keeps its previous
    // colour and that colour fills the gradient.
    m_NumColorKeys = static_cast<uint8_t>(n);
    if (n >= 2)
    {
        GnomeSort(m_ColorTimes, n,
                  [this](int a, int b)
                  {
                      // Alpha stays put, because the alpha in this slot belongs to the other track
                      // and is ordered by m_AlphaTimes.
                      ColorRGBA32& ka = m_Keys[a];
                      ColorRGBA32& kb = m_Keys[b];
                      ColorRGBA32 t = ka;
                      ka.r = kb.r, ka.g = kb.g, ka.b = kb.b;
                      kb.r = t.r, kb.g = t.g, kb.b = t.b;
                  });
    }
    else
        ValidateKeyCounts();
}

void Gradient::SetAlphaKeys(const GradientAlphaKey* keys, int count)
{
    int n = count < 0 ? 0 : (count > kMaxKeys ? kMaxKeys : count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].a = GradientChannelToByte(keys[i].alpha);
        m_AlphaTimes[i] = GradientTimeToUInt16(keys[i].time);
    }
    m_NumAlphaKeys = static_cast<uint8_t>(n);
    if (n >= 2)
    {
        GnomeSort(m_AlphaTimes, n,
                  [this](int a, int b)
                  {
                      // The counterpart of the colour swap: only alpha moves, so the colours stay
                      // matched to m_ColorTimes.
                      uint8_t t = m_Keys[a].a;
                      m_Keys[a].a = m_Keys[b].a;
                      m_Keys[b].a = t;
                  });
    }
    else
        ValidateKeyCounts();
}

void Gradient::SetKeys(const GradientColorKey* colorKeys, int colorCount, const GradientAlphaKey* alphaKeys,
                       int alphaCount)
{
    SetColorKeys(colorKeys, colorCount);
    SetAlphaKeys(alphaKeys, alphaCount);
}

void Gradient::ValidateKeyCounts()
{
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        // The key's own time is discarded: one key at 0.3 becomes two equal keys at 0 and 65535, a
        // constant track.
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;
}

ColorRGBA32 Gradient::Evaluate(float time) const
{
    const unsigned t16 = GradientTimeToUInt16(time);
    ColorRGBA32 result(255, 255, 255, 255);

    const int numColors = UsableCount(m_NumColorKeys);
    // Clamping to the first and last key times holds the end values outside the keys. With sorted
    // times it also ensures that the loop finds a segment, so the initial white is replaced.
    unsigned tc = t16 < m_ColorTimes[0] ? m_ColorTimes[0] : t16;
    if (tc > m_ColorTimes[numColors - 1])
        tc = m_ColorTimes[numColors - 1];
    for (int k = 1; k < numColors; ++k)
    {
        if (m_ColorTimes[k] >= tc)
        {
            unsigned f = Factor(tc, m_ColorTimes[k - 1], m_ColorTimes[k]);
            const ColorRGBA32& c0 = m_Keys[k - 1];
            const ColorRGBA32& c1 = m_Keys[k];
            result.r = Blend(c0.r, c1.r, f);
            result.g = Blend(c0.g, c1.g, f);
            result.b = Blend(c0.b, c1.b, f);
            break;
        }
    }

    // The alpha track is searched separately, since its times and count may differ from those of
    // the colours.
    const int numAlphas = UsableCount(m_NumAlphaKeys);
    unsigned ta = t16 < m_AlphaTimes[0] ? m_AlphaTimes[0] : t16;
    if (ta > m_AlphaTimes[numAlphas - 1])
        ta = m_AlphaTimes[numAlphas - 1];
    for (int k = 1; k < numAlphas; ++k)
    {
        if (m_AlphaTimes[k] >= ta)
        {
            unsigned f = Factor(ta, m_AlphaTimes[k - 1], m_AlphaTimes[k]);
            result.a = Blend(m_Keys[k - 1].a, m_Keys[k].a, f);
            break;
        }
    }
    return result;
}

void Gradient::BuildPackedGradient(PackedGradient& out) const
{
    uint16_t times[2 * kMaxKeys];
    int count = 0;
    const int numColors = UsableCount(m_NumColorKeys);
    const int numAlphas = UsableCount(m_NumAlphaKeys);
    for (int i = 0; i < numColors; ++i)
        times[count++] = m_ColorTimes[i];
    for (int i = 0; i < numAlphas; ++i)
        times[count++] = m_AlphaTimes[i];

    // Removes duplicate times by overwriting them with the last entry, which breaks the order, so
    // sorting comes afterwards. The default gradient's 0, 65535, 0, 65535 shrinks to 0, 65535.
    for (int i = 0; i < count; ++i)
    {
        int j = i + 1;
        while (j < count)
        {
            if (times[j] == times[i])
                times[j] = times[--count]; // the moved entry is tested again
            else
                ++j;
        }
    }
    GnomeSort(times, count, [](int, int) {});

    for (int k = 0; k < count; ++k)
    {
        out.times[k] = times[k];
        // Evaluate rounds this float back to the same 16-bit time, so the sample falls exactly on
        // the key.
        out.colors[k] = Evaluate(times[k] / 65535.0f);
        if (k > 0)
        {
            unsigned d = times[k] - times[k - 1];
            // Fixed-point inverse of the segment ending at key k, with 24 fractional bits; adding
            // 1 offsets the truncation. A segment of 65535 gives 256 + 1 = 257.
            out.reciprocals[k] = 0x1000000u / (d ? d : 1u) + 1u;
        }
    }
    out.count = count;
}

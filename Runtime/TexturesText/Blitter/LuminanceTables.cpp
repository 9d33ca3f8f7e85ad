/*
 * Builds the three weight tables once and shares them; each entry is rounded down, so the sum can
 * fall below the exact luminance.
 */
#include "Runtime/TexturesText/Blitter/LuminanceTables.h"

namespace
{
LuminanceTables Build()
{
    LuminanceTables t;
    for (int i = 0; i < 256; ++i)
    {
        t.r[i] = uint8_t(int(float(i) * 0.299f));
        t.g[i] = uint8_t(int(float(i) * 0.587f));
        t.b[i] = uint8_t(int(float(i) * 0.114f));
    }
    return t;
}
} // namespace

const LuminanceTables& GetLuminanceTables()
{
    static const LuminanceTables tables = Build();
    return tables;
}

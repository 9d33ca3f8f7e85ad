/*
 * Splits a packed combiner word into sources, modifiers, scale and operation, with bit 15 deciding
 * how bits 8 to 14 are read.
 */
#include "Runtime/Shading/TextureCombiner.h"

namespace ShaderKit
{
DecodedCombiner DecodeCombiner(uint32_t word, bool multiplyAddOps)
{
    DecodedCombiner out;
    out.sources[0] = int((word >> 16) & 3);
    out.modifiers[0] = int((word >> 18) & 0x3F);
    out.sources[1] = int(word & 3);
    out.modifiers[1] = int((word >> 2) & 0x3F);
    out.scale = int(word >> 24);
    if (word & 0x8000)
    {
        // Three-source operations: the third source's modifier always reads alpha.
        static const int kThreeSourceOps[4] = {5, 8, 10, 9};
        const int selector = int((word >> 13) & 3);
        out.sources[2] = int((word >> 8) & 3);
        out.modifiers[2] = 1 | int(((word >> 11) & 3) << 1);
        // Only selector 2 depends on the flag: it gives 10 with multiplyAddOps and 5 without.
        out.operation = (selector == 2 && !multiplyAddOps) ? 5 : kThreeSourceOps[selector];
    }
    else
    {
        out.operation = int((word >> 8) & 0xFF);
    }
    return out;
}
} // namespace ShaderKit

/*
 * Translates render states by table or range check; in the tables the engine's value is the index
 * and Metal's number the entry.
 */
#include "Runtime/GfxDevices/Metal/MetalStateMapping.h"

namespace
{
template <int N> uint32_t Lookup(const uint32_t (&table)[N], int value, uint32_t fallback)
{
    return value >= 0 && value < N ? table[value] : fallback;
}
} // namespace

uint32_t MetalBlendFactor(int blendMode)
{
    // Engine values 5 and 10 become 4 and 5, source alpha and one minus source alpha in Metal.
    static const uint32_t kFactors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    return Lookup(kFactors, blendMode, 0);
}

uint32_t MetalBlendOperation(int blendOp)
{
    static const uint32_t kOperations[] = {0, 1, 2, 3, 4};
    return Lookup(kOperations, blendOp, 0);
}

uint32_t MetalCompareFunction(int compare)
{
    // From 1 up the Metal value is one lower: 4 becomes 3, less or equal.
    static const uint32_t kCompares[] = {7, 0, 1, 2, 3, 4, 5, 6, 7};
    return Lookup(kCompares, compare, 7);
}

uint32_t MetalStencilOperation(int op)
{
    return op >= 0 && op <= 7 ? (uint32_t)op : 0;
}

uint32_t MetalCullMode(int cullMode)
{
    return cullMode >= 0 && cullMode <= 2 ? (uint32_t)cullMode : 0;
}

uint32_t MetalFrontFacingWinding(int cullMode, bool mirroredBackface, bool userBackface, bool invertedProjection)
{
    return cullMode != 0 && ((mirroredBackface == userBackface) == invertedProjection) ? 1 : 0;
}

#pragma once
// The fixed-function combiner word of a texture stage, taken apart for the program generators.
#include <cstdint>

namespace ShaderKit
{
// Operation codes: 0 replace, 1 modulate, 2 add, 3 add signed, 4 subtract, 5 lerp by the third
// source, 6 dot3, 7 dot3 into alpha as well, 8 multiply-add, 9 multiply-subtract, 10 signed
// multiply-add. Modifier bit 0: the alpha channel; bit 1: one minus the value.
struct DecodedCombiner
{
    int operation = 0;
    int sources[3] = {0, 0, 0};
    int modifiers[3] = {0, 0, 0};
    int scale = 1;
};

// multiplyAddOps: the generator has the multiply-add family; without it a lerp-coded three-source
// word stays a lerp.
DecodedCombiner DecodeCombiner(uint32_t word, bool multiplyAddOps);
} // namespace ShaderKit

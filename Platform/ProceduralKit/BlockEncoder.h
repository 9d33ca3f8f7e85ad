#pragma once
// A plain block encoder for the kit's compressed output codes: DXT1 and DXT5 take the corners of each
// 4x4 block's colour box as end points, PVRTC 4 bits a texel the means of each block's darker and
// brighter halves (blocks in Morton order), ETC1 each half block's mean in its individual mode; every
// texel then the nearest palette entry. Quality is modest; the output is what the engine's block
// decoders read. PVRTC needs power-of-two sides, which "$outputsize" always gives.
#include <cstddef>
#include <cstdint>

namespace ProceduralKit
{
// Bytes one level of width x height takes in the code (raw: 4 per texel); 0 for an unknown code.
size_t EncodedLevelSize(uint32_t formatCode, int width, int height);
// Encodes width x height RGBA8 texels (rows top to bottom) into out, EncodedLevelSize bytes.
void EncodeLevel(uint32_t formatCode, const uint8_t* rgba, int width, int height, uint8_t* out);
} // namespace ProceduralKit

#pragma once
// A plain block encoder for the kit's compressed output codes: each 4x4 block takes the corners of its
// colour box as end points and every texel the nearest palette entry (DXT1, DXT5 with its interpolated
// alpha). Quality is modest; the output is what the engine's block decoders read.
#include <cstddef>
#include <cstdint>

namespace ProceduralKit
{
// Bytes one level of width x height takes in the code (raw: 4 per texel); 0 for an unknown code.
size_t EncodedLevelSize(uint32_t formatCode, int width, int height);
// Encodes width x height RGBA8 texels (rows top to bottom) into out, EncodedLevelSize bytes.
void EncodeLevel(uint32_t formatCode, const uint8_t* rgba, int width, int height, uint8_t* out);
} // namespace ProceduralKit

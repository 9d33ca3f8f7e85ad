#pragma once
// Pixel operations on TextureFormat images, mapped onto the blitter. Each does nothing when a view
// involved has no data.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

class ImageReference;
struct ColorRGBA32;

// Scale mode 0 copies the overlapping top-left rectangle, 1 scales nearest, 2 bilinear (nearest when
// the formats differ).
void BlitImage(const ImageReference& dest, const ImageReference& source, int scaleMode);
void BlitImageAtOffset(const ImageReference& dest, int x, int y, const ImageReference& source);
// Flag bit 0 clears the colour channels, bit 1 the alpha channel.
void ClearImage(const ImageReference& image, const ColorRGBA32& color, int flags);
void FlipImageY(const ImageReference& image);

// Fills the mip levels that follow level 0 in one buffer; each level holds its depth slices of
// height rows of width × bytes per pixel bytes, levels one after the other.
void CreateMipMaps(uint8_t* data, int width, int height, int depth, TextureFormat format);
// Repeats the last used column and row into the rest of the image; 1 ≤ used width ≤ width and
// 1 ≤ used height ≤ height, anything else is refused with an error.
void PadImageEdges(const ImageReference& image, int usedWidth, int usedHeight);

// Block rows of a block-compressed image into a wider and taller block image.
void CopyCompressedImagePadded(TextureFormat format, const uint8_t* source, int width, int height, uint8_t* dest,
                               int destWidth, int destHeight, bool clearRest);
// 8-byte DXT1 blocks to 16-byte blocks whose alpha half is opaque in both DXT3 and DXT5.
void ExpandDXT1ToOpaqueAlphaBlocks(const uint8_t* source, int width, int height, uint8_t* dest, int destWidth);

/*
 * Picks the decoder that matches a compressed format, sizes the caller's image as RGBA32 and lets
 * the decoder write straight into its pixels.
 */
#include "Runtime/TexturesText/Texture/DecodeTextureLevel.h"

#include "Runtime/TexturesText/Decode/DXTDecoder.h"
#include "Runtime/TexturesText/Decode/DecodeCompressedTexture.h"
#include "Runtime/TexturesText/Image/Image.h"

bool DecodeTextureLevelToRGBA32(TextureFormat format, const uint8_t* source, int decodeWidth, int decodeHeight,
                                Image& image)
{
    const bool isDXT = format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
    if (!isDXT && !IsCompressedTextureFormat(format))
        return false;
    // Runs only after the format test, so an unsupported format leaves the image alone. A decoder
    // that fails later does so on an image already changed to the new size and format.
    image.SetImage(decodeWidth, decodeHeight, kTexFormatRGBA32, false);
    if (!image.GetImageData())
        return false;
    if (isDXT)
        return DecompressDXTBlocks(format, decodeWidth, decodeHeight, source, decodeWidth, decodeHeight,
                                   image.GetImageData());
    return DecodeCompressedTexture(format, decodeWidth, decodeHeight, source, decodeWidth, decodeHeight,
                                   image.GetImageData());
}

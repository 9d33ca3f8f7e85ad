/*
 * Decodes PNG or JPEG bytes straight into a texture's own pixel memory. Once a decoder knows the
 * image's size it calls TextureImageSink, which re-initialises the texture if needed and hands
 * back a view for the rows. LoadImage tries JPEG, then PNG, then a built-in placeholder, and
 * finally calls UpdateImageData. The two single-format loaders stop after decoding and leave the
 * update and any fallback to their caller.
 */
#include "Runtime/TexturesText/ImageFile/TextureImageLoading.h"

#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/ImageFile/ImageDecoding.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// A red question mark on white, 8 × 8 RGB24, data row 0 (the bottom of the picture) first.
const char* const kPlaceholderRows[8] = {"WWWRRWWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW",
                                         "WWWWRRWW", "WRRWWRRW", "WRRWWRRW", "WWRRRRWW"};

class TextureImageSink : public DecodedImageSink
{
  public:
    explicit TextureImageSink(Texture2D& texture) : m_Texture(texture) {}

    bool Prepare(int width, int height, TextureFormat format, ImageReference& view) override
    {
        // A texture that already matches is overwritten in place, so a decode that fails later can
        // leave it partly changed. Missing pixel memory forces a new initialisation even when size
        // and format agree.
        if (m_Texture.GetDataWidth() != width || m_Texture.GetDataHeight() != height ||
            m_Texture.GetTextureFormat() != format || !m_Texture.GetRawImageData())
        {
            if (!m_Texture.InitTexture(width, height, format, m_Texture.HasMipMap() ? kTexInitMipMap : 0, 1, 0))
                return false;
        }
        return m_Texture.GetImageReference(view, 0, 0);
    }

  private:
    Texture2D& m_Texture;
};

void LoadPlaceholderImage(Texture2D& texture)
{
    if (!texture.InitTexture(8, 8, kTexFormatRGB24, 0, 1, 0))
        return;
    // The texture was set up without mips, so the loops fill exactly 8 × 8 × 3 = 192 bytes. R
    // becomes 255, 0, 0 and W becomes 255, 255, 255.
    uint8_t* texel = texture.GetRawImageData();
    for (const char* row : kPlaceholderRows)
        for (int x = 0; x < 8; ++x, texel += 3)
        {
            const bool red = row[x] == 'R';
            texel[0] = 255;
            texel[1] = red ? 0 : 255;
            texel[2] = red ? 0 : 255;
        }
}
} // namespace

bool LoadJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, int maxSize)
{
    TextureImageSink sink(texture);
    return DecodeJPEGImage(data, size, maxSize, sink);
}

bool LoadPNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, int maxSize)
{
    TextureImageSink sink(texture);
    return DecodePNGImage(data, size, maxSize, sink);
}

// The result is true even when the data could not be decoded; the warning and the placeholder are
// the only signs of that.
bool Texture2D::LoadImage(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable,
                          int maxSize)
{
    // No DXT compressor exists here: a texture that asked for one keeps the decoded pixels.
    if (compress && GetGraphicsCaps().supportsTextureFormat[kTexFormatDXT1])
        NORVO_WARNING_OBJECT("No texture compressor is available; the loaded image stays uncompressed.",
                             texture.GetInstanceID());
    // PNG is tried only after JPEG has refused the data. The JPEG decoder rejects a PNG file at
    // its header, before the sink has touched the texture.
    if (!LoadJPEGIntoTexture(texture, data, size, maxSize) && !LoadPNGIntoTexture(texture, data, size, maxSize))
    {
        NORVO_WARNING_OBJECT(Format("Texture '%s': the data is neither a PNG nor a JPEG image the engine can read "
                                    "(%zu bytes); it shows a placeholder instead.",
                                    texture.GetName(), size)
                                 .c_str(),
                             texture.GetInstanceID());
        LoadPlaceholderImage(texture);
    }
    if (markNonReadable)
        texture.MarkNoLongerReadable();
    // Runs for the placeholder too, and after the non-readable mark has been set.
    texture.UpdateImageData();
    return true;
}

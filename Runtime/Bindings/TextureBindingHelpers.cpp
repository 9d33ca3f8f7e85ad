/*
 * Provides the two checks that pixel bindings make before touching a texture's memory: one raises
 * a script exception, the other logs an error and returns -1.
 */
#include "Runtime/Bindings/TextureBindingHelpers.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

bool RaiseUnlessReadable(const Texture2D& texture)
{
    if (texture.IsReadable())
        return true;
    Scripting::RaiseNorvoException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                                   "You can make the texture readable in the Texture Import Settings.",
                                   texture.GetName());
    return false;
}

int64_t BlockPixelCount(const Texture2D& texture, int blockWidth, int blockHeight, int mipLevel)
{
    if (blockWidth < 0 || blockHeight < 0)
    {
        NORVO_ERROR("Width and height must be positive");
        return -1;
    }
    // Shifting an int by a negative count or by 32 or more is undefined, so the level is limited
    // first.
    const int shift = std::clamp(mipLevel, 0, 30);
    // Each side stays at least 1: a 256 × 64 texture at level 7 has 2 × 1 = 2 pixels.
    const int64_t levelPixels =
        int64_t(std::max(1, texture.GetDataWidth() >> shift)) * std::max(1, texture.GetDataHeight() >> shift);
    // Widened before multiplying, since 65536 × 65536 does not fit in 32 bits. Only this area is
    // compared, not the block's position.
    const int64_t count = int64_t(blockWidth) * blockHeight;
    if (count > levelPixels)
    {
        NORVO_ERROR("Texture rectangle is out of bounds");
        return -1;
    }
    return count;
}

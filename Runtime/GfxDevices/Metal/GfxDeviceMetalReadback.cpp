// Read-back of the Metal device: screenshots and image reads wait for the GPU on a command buffer
// of their own; a grab copies into a render texture on the frame's command buffer.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
// A rectangle in bottom-up surface coordinates, clipped to the surface.
struct ReadRect
{
    int x, y, width, height;
};

// The read part of what the caller asked for; empty when the two do not overlap.
ReadRect ClipToSurface(int x, int y, int width, int height, const MTLTexture& texture)
{
    // Right and top are exclusive edges. With x = -10 and width = 50 on a surface 100 wide, right
    // is 40, so x becomes 0 and the width 40. With x = 120 and width = 10 the difference is -20,
    // which is held at 0.
    const int right = std::min(x + width, (int)texture.width());
    const int top = std::min(y + height, (int)texture.height());
    ReadRect clipped = {std::max(x, 0), std::max(y, 0), 0, 0};
    clipped.width = std::max(right - clipped.x, 0);
    clipped.height = std::max(top - clipped.y, 0);
    return clipped;
}

// A multisampled colour surface is read through its single-sample second texture. In a depth
// surface the second texture holds stencil, hence the isColor test. The reference points into the
// surface and lasts no longer than it.
const MTLTextureRef& ReadTexture(const RenderSurfaceMetal& surface)
{
    return surface.secondTexture && surface.isColor ? surface.secondTexture : surface.texture;
}

// Breaking off a pass must not lose what it has drawn, so the first colour target and depth are
// marked to be loaded again when the pass reopens, and stored at its end.
void ResetActiveLoadStore()
{
    MetalTargets& targets = GetMetalRenderContext().targets;
    for (RenderSurfaceMetal* surface : {targets.color[0], targets.depth})
        if (surface)
        {
            surface->loadMode = kMetalLoadContents;
            surface->storeMode = kMetalStoreContents;
        }
}

// Metal allows one open encoder per command buffer and wants it ended before a commit or a blit.
// Without an open encoder this does nothing.
void EndEncoder()
{
    MetalRenderContext& context = GetMetalRenderContext();
    if (context.renderEncoder)
        context.renderEncoder->endEncoding();
    context.renderEncoder.reset();
}

// The image of the rectangle, rows top-down, in format 4 (RGBA) or 14 (BGRA) by the pixel format.
// Waits for everything encoded so far; the frame continues on a new command buffer.
bool MetalReadPixels(const RenderSurfaceMetal* surface, const ReadRect& rect, std::vector<uint8_t>& out,
                     TextureFormat& format)
{
    ResetActiveLoadStore();
    EndEncoder();
    MetalRenderContext& context = GetMetalRenderContext();
    if (MTLCommandBufferRef commands = MetalTakeCommandBuffer())
    {
        // getBytes copies on the CPU and does not wait for the GPU, so the rendering has to be
        // finished first.
        commands->commit();
        commands->waitUntilCompleted();
    }
    // This comes before the surface is checked, so a failed read also leaves a command buffer and
    // a pending pass to go on with.
    MetalEnsureCommandBuffer();
    context.passState = kMetalPassPending;
    const MTLTexture* texture = surface ? ReadTexture(*surface).get() : nullptr;
    if (!texture)
    {
        NORVO_ERROR("Metal: there is no colour surface to read from");
        return false;
    }
    const MTLPixelFormat pixelFormat = texture->pixelFormat();
    format = pixelFormat == MTLPixelFormatRGBA8Unorm || pixelFormat == MTLPixelFormatRGBA8Unorm_sRGB ? kTexFormatRGBA32
                                                                                                     : kTexFormatBGRA32;
    const int rowBytes = GetRowBytesFromWidthAndFormat(rect.width, format);
    out.assign((size_t)rowBytes * rect.height, 0);
    // Metal counts rows from the top: on a surface 100 high, a rectangle at y = 10 with height 20
    // starts at row 70. An empty rectangle skips the copy and still counts as a successful read.
    if (rect.width > 0 && rect.height > 0)
        texture->getBytes(out.data(), (uint32_t)rowBytes,
                          {(uint32_t)rect.x, texture->height() - (uint32_t)(rect.y + rect.height), 0,
                           (uint32_t)rect.width, (uint32_t)rect.height, 1});
    return true;
}

// Puts the read rows (top-down) bottom-up into dest at (destX, destY), converting the format.
void BlitReadRows(std::vector<uint8_t>& rows, TextureFormat format, const ReadRect& rect, const ImageReference& dest,
                  int destX, int destY)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const ImageReference read(rect.width, rect.height, GetRowBytesFromWidthAndFormat(rect.width, format), format,
                              rows.data());
    // The image is a view of rows, so the flip changes the caller's vector in place.
    FlipImageY(read);
    BlitImageAtOffset(dest, destX, destY, read);
}
} // namespace

bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (!rgba32 || width <= 0 || height <= 0)
        return false;
    const RenderSurfaceMetal& backBuffer = GetMetalRenderContext().backBufferColor;
    const MTLTexture* texture = ReadTexture(backBuffer).get();
    const ReadRect rect = texture ? ClipToSurface(left, bottom, width, height, *texture) : ReadRect{0, 0, 0, 0};
    std::vector<uint8_t> rows;
    TextureFormat format = kTexFormatRGBA32;
    const bool read = MetalReadPixels(&backBuffer, rect, rows, format);
    // The encoder is gone whether or not the read succeeded, so the cached state is dropped before
    // the result is looked at.
    InvalidateState();
    if (!read)
        return false;
    memset(rgba32, 0, (size_t)width * height * 4);
    const ImageReference dest(width, height, width * 4, kTexFormatRGBA32, rgba32);
    // The offset keeps clipped pixels in their place: with left = -10, rect.x is 0 and the rows
    // land at x = 10, after ten columns that stay zero.
    BlitReadRows(rows, format, rect, dest, rect.x - left, rect.y - bottom);
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    const RenderSurfaceMetal* surface = GetMetalRenderContext().targets.color[0];
    const MTLTexture* texture = surface ? ReadTexture(*surface).get() : nullptr;
    // What lies outside the surface or the image is not read.
    ReadRect rect = texture ? ClipToSurface(left, bottom, width, height, *texture) : ReadRect{0, 0, 0, 0};
    // Clipping on the left or bottom moves the destination by the same amount: left = -5 and destX
    // = 3 give rect.x = 0 and atX = 8.
    const int atX = destX + rect.x - left, atY = destY + rect.y - bottom;
    rect.width = std::max(0, std::min(rect.width, image.GetWidth() - atX));
    rect.height = std::max(0, std::min(rect.height, image.GetHeight() - atY));
    // A destination that starts left of or below the image drops the whole read instead of
    // trimming it. The call still waits for the GPU and succeeds if there is a surface.
    if (atX < 0 || atY < 0)
        rect.width = rect.height = 0;
    std::vector<uint8_t> rows;
    TextureFormat format = kTexFormatRGBA32;
    const bool read = MetalReadPixels(surface, rect, rows, format);
    InvalidateState();
    if (!read)
        return false;
    BlitReadRows(rows, format, rect, image, atX, atY);
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle, int x, int y, int width,
                                           int height)
{
    MetalRenderContext& context = GetMetalRenderContext();
    const RenderSurfaceMetal* active = context.targets.color[0];
    const RenderSurfaceMetal* destination = static_cast<RenderSurfaceMetal*>(rs);
    if (!context.renderEncoder || !active || !destination)
        return;
    const MTLTextureRef source = ReadTexture(*active);
    const MTLTextureRef target = destination->texture;
    // Different pixel formats cannot be copied: the pass goes on as it was.
    if (!source || !target || source->pixelFormat() != target->pixelFormat())
        return;
    ResetActiveLoadStore();
    EndEncoder();
    // The size is limited to the target first, because the copy starts at the target's origin, and
    // then to the source.
    const ReadRect rect =
        ClipToSurface(x, y, std::min(width, (int)target->width()), std::min(height, (int)target->height()), *source);
    if (rect.width > 0 && rect.height > 0 && context.commandBuffer)
        if (auto blit = context.commandBuffer->blitCommandEncoder())
        {
            blit->copyFromTexture(source, 0, 0, (uint32_t)rect.x, (uint32_t)rect.y, (uint32_t)rect.width,
                                  (uint32_t)rect.height, target, 0, 0, 0, 0);
            blit->endEncoding();
        }
    // The encoder was ended above, so the pass must reopen and its state be set again even when
    // nothing was copied.
    context.passState = kMetalPassPending;
    InvalidateState();
}

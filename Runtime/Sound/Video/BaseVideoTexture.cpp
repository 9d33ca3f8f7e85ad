/*
 * Manages the storage of live video textures and the list that the passes over all of them walk.
 * AllocateFrameStorage settles three sizes (picture, buffer and device texture), makes the buffer
 * and calls CreateGpuTexture, which gives the device texture its first content and scales the UVs
 * to the picture. Later frames are written into the buffer and sent by UploadFrame. Constructor
 * and destructor keep the list in step with the living objects.
 */
#include "Runtime/Sound/Video/BaseVideoTexture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

namespace
{
// Opaque black in the base frame format (bytes FF 00 00 00 of ARGB32).
const uint32_t kFillPixel = 255;

// A local static is built on first use, so the list exists whenever the first texture registers
// itself.
std::vector<BaseVideoTexture*>& VideoTextures()
{
    static std::vector<BaseVideoTexture*> textures;
    return textures;
}

// Walks a copy: a texture's Play or Stop may create or destroy video textures.
template <class Action> void ForEachVideoTexture(Action action)
{
    // Each pointer is looked up in the live list before it is used, so a texture destroyed by an
    // earlier action is skipped. One created during the walk waits for the next pass.
    const std::vector<BaseVideoTexture*> textures = VideoTextures();
    for (BaseVideoTexture* texture : textures)
        if (std::find(VideoTextures().begin(), VideoTextures().end(), texture) != VideoTextures().end())
            action(*texture);
}

bool NonPowerOfTwoTexturesSupported()
{
    return IsGfxDevice() && GetGraphicsCaps().npot > kNPOTNone;
}
} // namespace

BaseVideoTexture::BaseVideoTexture(MemLabel label) : Texture(label)
{
    VideoTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    ReleaseFrameBuffer();
    std::vector<BaseVideoTexture*>& textures = VideoTextures();
    auto it = std::find(textures.begin(), textures.end(), this);
    if (it != textures.end())
        textures.erase(it);
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(GetTextureID());
}

int BaseVideoTexture::GetMemorySize() const
{
    // Counts the device texture at four bytes a pixel, not the frame buffer: the initial 16 x 16
    // gives 1024.
    return m_TextureWidth * m_TextureHeight * 4;
}

bool BaseVideoTexture::ExtractImage(ImageReference& destination, int) const
{
    if (!m_FrameBuffer)
        return false;
    // The row stride comes from the buffer width while the image size is the picture's, so the
    // margin is stepped over and not copied.
    const ImageReference source(m_VideoWidth, m_VideoHeight, m_BufferWidth * 4, GetFrameFormat(), m_FrameBuffer);
    BlitImage(destination, source, 0);
    return true;
}

void BaseVideoTexture::AllocateFrameStorage(int width, int height)
{
    m_VideoWidth = width;
    m_VideoHeight = height;
    // For a 640 x 480 picture without non-power-of-two support the texture is 1024 x 512 and the
    // buffer 641 x 481. With support both are 640 x 480 and there is no margin.
    const bool npot = NonPowerOfTwoTexturesSupported();
    m_TextureWidth = npot ? width : NextPowerOfTwoSize(width);
    m_TextureHeight = npot ? height : NextPowerOfTwoSize(height);
    m_BufferWidth = width < m_TextureWidth ? width + 1 : m_TextureWidth;
    m_BufferHeight = height < m_TextureHeight ? height + 1 : m_TextureHeight;

    if (m_IsReadable)
    {
        ReleaseFrameBuffer();
        // The sums are done in 64 bits so that the limits are tested on the true values and not on
        // wrapped ones. A 641 x 481 buffer takes 641 * 482 = 308962 pixels, or 1235848 bytes,
        // spare row included.
        const int64_t w = m_BufferWidth, h = m_BufferHeight;
        if (h + 1 > std::numeric_limits<int32_t>::max())
        {
            NORVO_ERROR("integer overflow in addition");
            return;
        }
        const int64_t pixels = w * (h + 1);
        if (w < 0 || pixels > std::numeric_limits<int32_t>::max() || pixels * 4 > std::numeric_limits<uint32_t>::max())
        {
            NORVO_ERROR("integer overflow in multiplication");
            return;
        }
        m_FrameAllocation = NORVO_MALLOC_ALIGNED(GetMemoryLabel(), size_t(pixels) * 4, 16);
        // The buffer starts one row into the allocation, so this pointer must never be freed
        // itself; ReleaseFrameBuffer frees m_FrameAllocation.
        m_FrameBuffer = static_cast<uint32_t*>(m_FrameAllocation) + w;
        std::fill(m_FrameBuffer, m_FrameBuffer + w * h, kFillPixel);
    }
    CreateGpuTexture(false);
}

void BaseVideoTexture::FreeFrameStorage()
{
    ReleaseFrameBuffer();
}

void BaseVideoTexture::ReleaseFrameBuffer()
{
    if (m_FrameAllocation)
        NORVO_FREE(GetMemoryLabel(), m_FrameAllocation);
    // Both pointers are cleared together, which makes a repeated release harmless.
    m_FrameAllocation = nullptr;
    m_FrameBuffer = nullptr;
}

// The pixels are left uninitialised, so the caller has to fill them before anyone reads. A width
// or height of zero or less leaves no buffer at all.
void BaseVideoTexture::AllocateExactFrameBuffer(int width, int height)
{
    ReleaseFrameBuffer();
    if (width <= 0 || height <= 0)
        return;
    m_FrameAllocation = NORVO_MALLOC_ALIGNED(GetMemoryLabel(), size_t(width) * size_t(height) * 4, 16);
    m_FrameBuffer = static_cast<uint32_t*>(m_FrameAllocation);
}

void BaseVideoTexture::CreateGpuTexture(bool uploadFrame)
{
    if (m_IsReadable)
    {
        // With equal sizes the buffer covers the whole texture and can be sent directly. Otherwise
        // the area beyond it needs defined pixels first, and the frame is laid over them on
        // request.
        if (m_TextureWidth == m_BufferWidth && m_TextureHeight == m_BufferHeight)
            UploadWholeTexture(m_FrameBuffer);
        else
        {
            std::vector<uint32_t> fill(size_t(m_TextureWidth) * size_t(m_TextureHeight), kFillPixel);
            UploadWholeTexture(fill.data());
            if (uploadFrame)
                UploadFrame();
        }
        m_DidUpdateThisFrame = true;
    }
    if (IsGfxDevice())
        GetGfxDevice().SetTextureParams(GetTextureID(), kTexDimension2D, kTexFilterBilinear, kTexWrapClamp, 1, false,
                                        GetActiveTextureColorSpace());
    // Limits sampling to the picture: 640 x 480 in a 1024 x 512 texture gives 0.625 and 0.9375.
    SetUVScale(float(m_VideoWidth) / float(m_TextureWidth), float(m_VideoHeight) / float(m_TextureHeight));
}

void BaseVideoTexture::UploadWholeTexture(const uint32_t* pixels)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // The old texture goes first because the new one is created under the same id, possibly with
    // another size.
    device.DeleteTexture(GetTextureID());
    device.UploadTexture2D(GetTextureID(), kTexDimension2D, reinterpret_cast<const uint8_t*>(pixels),
                           m_TextureWidth * m_TextureHeight * 4, m_TextureWidth, m_TextureHeight, GetFrameFormat(), 1,
                           1, 0, 0, GetActiveTextureColorSpace());
    TextureIdMap::Insert(GetTextureID(), this);
}

void BaseVideoTexture::UploadFrame()
{
    if (!m_FrameBuffer)
    {
        m_DidUpdateThisFrame = !m_IsReadable;
        return;
    }
    const int w = m_BufferWidth, h = m_BufferHeight;
    // Bilinear filtering at the picture's edge also reads the neighbouring texel, so the margin
    // repeats the edge instead of letting the fill colour bleed in. At 640 x 480, row 479 is
    // copied to row 480.
    if (h > m_VideoHeight && h >= 2 && m_VideoHeight >= 1)
        std::copy(m_FrameBuffer + size_t(m_VideoHeight - 1) * w, m_FrameBuffer + size_t(m_VideoHeight) * w,
                  m_FrameBuffer + size_t(m_VideoHeight) * w);
    // Runs after the row copy and includes the margin row, so the corner pixel gets the picture's
    // corner too.
    if (w > m_VideoWidth && w >= 2 && h >= 1 && m_VideoWidth >= 1)
        for (int y = 0; y < h; ++y)
            m_FrameBuffer[size_t(y) * w + m_VideoWidth] = m_FrameBuffer[size_t(y) * w + m_VideoWidth - 1];
    if (IsGfxDevice())
        GetGfxDevice().UploadTextureSubData2D(GetTextureID(), reinterpret_cast<const uint8_t*>(m_FrameBuffer),
                                              w * h * 4, 0, 0, 0, w, h, GetFrameFormat(), GetActiveTextureColorSpace());
    m_DidUpdateThisFrame = true;
}

void BaseVideoTexture::SetReadable(bool readable)
{
    if (MaySetReadable(readable))
        m_IsReadable = readable;
}

void BaseVideoTexture::UpdateAll()
{
    ForEachVideoTexture(
        [](BaseVideoTexture& texture)
        {
            // Cleared for paused textures as well, and before UpdateFrame, which may set it again.
            texture.m_DidUpdateThisFrame = false;
            if (texture.IsPlaying())
                texture.UpdateFrame();
        });
}

void BaseVideoTexture::PauseAll()
{
    ForEachVideoTexture([](BaseVideoTexture& texture) { texture.Pause(); });
}

void BaseVideoTexture::StopAll()
{
    ForEachVideoTexture(
        [](BaseVideoTexture& texture)
        {
            texture.Stop();
            texture.UnloadFromGfxDevice(false);
            texture.UploadToGfxDevice();
        });
}

int BaseVideoTexture::LiveCount()
{
    return static_cast<int>(VideoTextures().size());
}

#pragma once
// The view layer Metal draws into: it hands out one drawable (a texture of the layer's size and
// format) per frame. A layer made with a size of 0 has no drawables to give. Main thread only.
#include <cstdint>
#include <memory>

#include "Platform/Metal/MetalDevice.h"

class CAMetalDrawable : public MTLObject
{
  public:
    explicit CAMetalDrawable(MTLTextureRef texture);
    const MTLTextureRef& texture() const { return m_Texture; }

  private:
    MTLTextureRef m_Texture;
};

class CAMetalLayer : public MTLObject
{
  public:
    CAMetalLayer(uint32_t width, uint32_t height);
    void setDevice(MTLDeviceRef device);
    void setPixelFormat(MTLPixelFormat format);
    void setFramebufferOnly(bool only);
    void setPresentsWithTransaction(bool with);
    void setDrawsAsynchronously(bool async);
    void setBackgroundColor(const float rgba[4]);
    void setDrawableSize(uint32_t width, uint32_t height);
    // Null without a device or a size; each call makes a new drawable.
    std::shared_ptr<CAMetalDrawable> nextDrawable();

    MTLPixelFormat pixelFormat() const { return m_PixelFormat; }
    bool framebufferOnly() const { return m_FramebufferOnly; }
    uint32_t width() const { return m_Width; }
    uint32_t height() const { return m_Height; }

  private:
    MTLDeviceRef m_Device;
    MTLPixelFormat m_PixelFormat = MTLPixelFormatBGRA8Unorm;
    bool m_FramebufferOnly = true;
    uint32_t m_Width, m_Height;
};

using CAMetalLayerRef = std::shared_ptr<CAMetalLayer>;
using CAMetalDrawableRef = std::shared_ptr<CAMetalDrawable>;

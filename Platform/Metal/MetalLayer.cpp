/*
 * Keeps a layer's device, pixel format and size, and turns them into a new texture wrapped in a
 * drawable on each nextDrawable call. A device and a non-zero size must be in place before that
 * call succeeds. Some setters store nothing and only leave a line in the call log.
 */
#include "Platform/Metal/MetalLayer.h"

#include "Platform/Metal/MetalCallLog.h"

// Expands to a member call, so it works only inside methods of an MTLObject.
#define NAME logName().c_str()

CAMetalDrawable::CAMetalDrawable(MTLTextureRef texture) : MTLObject("drawable"), m_Texture(std::move(texture)) {}

CAMetalLayer::CAMetalLayer(uint32_t width, uint32_t height) : MTLObject("layer"), m_Width(width), m_Height(height) {}

void CAMetalLayer::setDevice(MTLDeviceRef device)
{
    m_Device = std::move(device);
    // Reads the member, because the parameter has just been moved from.
    MetalCallLog::Record("%s setDevice %s", NAME, MTLLogName(m_Device));
}

void CAMetalLayer::setPixelFormat(MTLPixelFormat format)
{
    m_PixelFormat = format;
    MetalCallLog::Record("%s setPixelFormat %u", NAME, format);
}

void CAMetalLayer::setFramebufferOnly(bool only)
{
    m_FramebufferOnly = only;
    MetalCallLog::Record("%s setFramebufferOnly %d", NAME, only ? 1 : 0);
}

void CAMetalLayer::setPresentsWithTransaction(bool with)
{
    MetalCallLog::Record("%s setPresentsWithTransaction %d", NAME, with ? 1 : 0);
}

void CAMetalLayer::setDrawsAsynchronously(bool async)
{
    MetalCallLog::Record("%s setDrawsAsynchronously %d", NAME, async ? 1 : 0);
}

void CAMetalLayer::setBackgroundColor(const float rgba[4])
{
    MetalCallLog::Record("%s setBackgroundColor %g %g %g %g", NAME, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void CAMetalLayer::setDrawableSize(uint32_t width, uint32_t height)
{
    // Applies from the next drawable on; those already handed out keep their textures.
    m_Width = width;
    m_Height = height;
}

std::shared_ptr<CAMetalDrawable> CAMetalLayer::nextDrawable()
{
    if (!m_Device || m_Width == 0 || m_Height == 0)
    {
        MetalCallLog::Record("%s nextDrawable -> nil", NAME);
        return nullptr;
    }
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = m_PixelFormat;
    descriptor.width = m_Width;
    descriptor.height = m_Height;
    descriptor.usage = 4;
    // The size was checked above and the mip count defaults to 1, so the device doesn't refuse
    // this descriptor.
    auto drawable = std::make_shared<CAMetalDrawable>(m_Device->newTextureWithDescriptor(descriptor));
    MetalCallLog::Record("%s nextDrawable -> %s", NAME, drawable->logName().c_str());
    return drawable;
}

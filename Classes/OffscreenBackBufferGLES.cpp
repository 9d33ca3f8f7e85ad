/*
 * Owns one GL framebuffer with its colour and depth storage, and lends it to the device as the
 * back buffer. Prepare has to succeed first, since it records the size and sets the valid flag
 * that ReadPixels and HandToDevice test before touching anything. After that the device draws into
 * the framebuffer and ReadPixels copies the finished picture out, leaving the caller's framebuffer
 * binding as it was.
 */
#include "Classes/OffscreenBackBufferGLES.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <cstring>
#include <vector>

#include "Platform/UIKit/PixelImage.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

bool OffscreenBackBufferGLES::Prepare(int width, int height, unsigned rgba)
{
    // Cleared up front, so a failed resize also stops ReadPixels and HandToDevice from using the
    // earlier size.
    m_Valid = false;
    if (width <= 0 || height <= 0)
        return false;
    // The names are generated once; later calls only give the same render buffers new storage.
    if (!m_Framebuffer)
    {
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Color);
        glGenRenderbuffers(1, &m_Depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24_OES, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        ConsolePrintf("The offscreen back buffer (%dx%d) is not complete: 0x%x\n", width, height, status);
        return false;
    }
    glViewport(0, 0, width, height);
    // Red is the top byte: 0xFF8000FF clears to red 1.0, green 128/255 (about 0.5), blue 0 and
    // alpha 1.0.
    glClearColor(((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
                 (rgba & 255) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_Width = width;
    m_Height = height;
    m_Valid = true;
    return true;
}

bool OffscreenBackBufferGLES::ReadPixels(PixelImage& image) const
{
    if (!m_Valid)
        return false;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    image.Resize(m_Width, m_Height);
    // A row is width * 4 bytes, already a multiple of 4, so this alignment adds no padding and the
    // rows fit the image exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // GL's rows run bottom to top.
    const size_t row = static_cast<size_t>(m_Width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in; with height 5, rows 0 and 1 trade with 4 and 3, and row 2
    // stays.
    for (int y = 0; y < m_Height / 2; ++y)
    {
        uint8_t* top = &image.rgba[y * row];
        uint8_t* bottom = &image.rgba[(m_Height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return true;
}

bool OffscreenBackBufferGLES::HandToDevice(GfxDevice& device) const
{
    // The OpenGL ES 3.0 device is built on the 2.0 one and takes the framebuffer the same way.
    const int renderer = device.GetRenderer();
    // This test also guards the static_cast below, which is valid only for the GLES device
    // classes.
    if (!m_Valid || (renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30))
        return false;
    RenderSurfaceGLES2 color, depth;
    color.width = depth.width = m_Width;
    color.height = depth.height = m_Height;
    depth.dimensionOrDepthFormat = 2; // 24-bit depth
    static_cast<GfxDeviceGLES20&>(device).SetBackBufferSurfaces(color, depth, m_Framebuffer);
    device.SetViewport(0, 0, m_Width, m_Height);
    return true;
}

#pragma once
// The main display's back buffer while frames render offscreen: a framebuffer with an RGBA8 colour and
// a 24-bit depth render buffer on the launch context. Bound before the OpenGL ES device first changes
// render targets, it is the framebuffer the device renders its frames into; the shell reads each
// presented frame back to show it in the window. Resizing keeps the framebuffer's name, so the
// device's back buffer stays valid. Main thread, with the launch context current.
class GfxDevice;
struct PixelImage;

class OffscreenBackBufferGLES
{
  public:
    // The GL objects live as long as the launch context (the process): nothing is freed here.
    // Makes (or resizes) the storage, binds the framebuffer and clears it to `rgba` (0xRRGGBBAA);
    // false with a log line when the framebuffer is not complete.
    bool Prepare(int width, int height, unsigned rgba);
    bool Valid() const { return m_Valid; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // The frame as the window shows it (rows top to bottom).
    bool ReadPixels(PixelImage& image) const;
    // Makes this the back buffer of an OpenGL ES 2 device (its viewport the whole buffer); false for
    // any other device or before Prepare.
    bool HandToDevice(GfxDevice& device) const;

  private:
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Valid = false;
};

#pragma once
// A surfaceless Mesa GLES 3 context for tests that draw or ask the driver. One per test binary,
// made current on first use and kept for the life of the process (tearing Mesa's context down
// leaks inside the driver). Valid() is false, with Error() saying why, where no context can be had;
// such tests skip.
//
//     HeadlessGLContext& gl = HeadlessGLContext::Get();
//     if (!gl.Valid()) GTEST_SKIP() << gl.Error();
#include <cstdint>
#include <string>

class HeadlessGLContext
{
  public:
    static HeadlessGLContext& Get();

    bool Valid() const { return m_Context != nullptr; }
    const std::string& Error() const { return m_Error; }

    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

  private:
    HeadlessGLContext();

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    std::string m_Error;
};

// An RGBA8 colour target (with a 16-bit depth buffer) bound as the framebuffer while it lives, for
// reading back what a draw produced. Needs a valid context.
class ReadbackTarget
{
  public:
    ReadbackTarget(int width, int height);
    ~ReadbackTarget();
    ReadbackTarget(const ReadbackTarget&) = delete;
    ReadbackTarget& operator=(const ReadbackTarget&) = delete;

    bool Complete() const { return m_Complete; }
    // The pixel as 0xAABBGGRR (bytes in memory order r, g, b, a).
    uint32_t Pixel(int x, int y) const;

  private:
    unsigned m_Framebuffer = 0;
    unsigned m_Color = 0;
    unsigned m_Depth = 0;
    bool m_Complete = false;
};

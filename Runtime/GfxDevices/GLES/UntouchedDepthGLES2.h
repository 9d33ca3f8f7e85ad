#pragma once
// Knows when the bound framebuffer's depth buffer holds nothing but the far value 1.0: from a clear of
// the whole buffer to 1.0 until the first draw that writes depth, a clear to another value, a change of
// framebuffer or an invalidation. While it does, a depth test of "less or equal" or "always" without
// depth writes passes every fragment (a fragment's depth never exceeds 1.0), so the device may draw with
// the test off: the same pixels, without the rasterizer reading the depth buffer for each of them.
// Owned by the device; main thread, as the device's GL context.
#include <GLES2/gl2.h>

struct DeviceDepthState;

class UntouchedDepthGLES2
{
  public:
    // After a glClear that cleared the depth buffer of the bound framebuffer: the whole buffer when the
    // scissor test is off, to `depth`.
    void NoteDepthCleared(float depth, bool wholeBuffer);
    // A draw with this depth state is about to be made.
    void NoteDraw(const DeviceDepthState* state);
    void Forget() { m_Untouched = false; }

    // The state to draw with in place of `wanted`: `testOff` where the test cannot fail, `wanted` otherwise.
    const DeviceDepthState* Effective(const DeviceDepthState* wanted, const DeviceDepthState* testOff) const;

  private:
    bool m_Untouched = false;
    GLint m_Framebuffer = -1;
};

/*
 * Keeps one flag and the framebuffer it was raised for: clears raise or drop the flag, draws drop
 * it, and the choice of depth state reads both. The binding is asked of GL each time, so a
 * framebuffer switch is noticed without anyone reporting it.
 */
#include "Runtime/GfxDevices/GLES/UntouchedDepthGLES2.h"

#include "Runtime/GfxDevices/GfxDeviceStates.h"

namespace
{
GLint BoundFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}
} // namespace

void UntouchedDepthGLES2::NoteDepthCleared(float depth, bool wholeBuffer)
{
    if (depth < 1.0f)
        m_Untouched = false;
    else if (wholeBuffer)
    {
        m_Untouched = true;
        m_Framebuffer = BoundFramebuffer();
    }
    // A part cleared to 1.0 leaves the buffer as untouched (or not) as it was.
}

void UntouchedDepthGLES2::NoteDraw(const DeviceDepthState* state)
{
    if (!m_Untouched)
        return;
    if (BoundFramebuffer() != m_Framebuffer ||
        (state && state->sourceState.depthWrite && state->sourceState.depthFunc != kFuncDisabled))
        m_Untouched = false;
}

const DeviceDepthState* UntouchedDepthGLES2::Effective(const DeviceDepthState* wanted,
                                                       const DeviceDepthState* testOff) const
{
    // GL writes no depth while the test is disabled, so a state that writes must be kept even
    // where its test passes everything.
    if (!m_Untouched || !wanted || wanted->sourceState.depthWrite)
        return wanted;
    const int func = wanted->sourceState.depthFunc;
    if (func != kFuncLEqual && func != kFuncAlways)
        return wanted;
    return BoundFramebuffer() == m_Framebuffer ? testOff : wanted;
}

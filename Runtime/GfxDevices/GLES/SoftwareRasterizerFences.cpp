#include "Runtime/GfxDevices/GLES/SoftwareRasterizerFences.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstring>
#include <deque>

namespace
{
using Clock = std::chrono::steady_clock;

// Far longer than a preempted thread stays off its core; at a thousand frames a second it holds
// about 500 syncs of a few hundred bytes each.
constexpr auto kHoldFor = std::chrono::milliseconds(500);
// A bound on the list if the clock stalls.
constexpr size_t kMostHeld = 4096;

struct HeldFence
{
    GLsync sync;
    Clock::time_point made;
};

struct FenceHold
{
    EGLContext context = EGL_NO_CONTEXT;
    bool wanted = false;
    std::deque<HeldFence> held;
};

FenceHold& Hold()
{
    static FenceHold hold;
    return hold;
}

bool Contains(GLenum name, const char* part)
{
    const char* text = reinterpret_cast<const char*>(glGetString(name));
    return text && std::strstr(text, part);
}

// Whether the current context is llvmpipe's with sync objects (OpenGL ES 3); decided once a context.
bool Wanted(FenceHold& hold)
{
    const EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT)
        return false;
    if (current != hold.context)
    {
        // Another context's sync names mean nothing in this one.
        hold.held.clear();
        hold.context = current;
        hold.wanted = Contains(GL_RENDERER, "llvmpipe") && Contains(GL_VERSION, "OpenGL ES 3");
    }
    return hold.wanted;
}
} // namespace

void HoldSoftwareRasterizerFence()
{
    FenceHold& hold = Hold();
    if (!Wanted(hold))
        return;
    const Clock::time_point now = Clock::now();
    while (!hold.held.empty() && (now - hold.held.front().made >= kHoldFor || hold.held.size() >= kMostHeld))
    {
        glDeleteSync(hold.held.front().sync);
        hold.held.pop_front();
    }
    if (GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        hold.held.push_back({sync, now});
}

void ForgetSoftwareRasterizerFences()
{
    FenceHold& hold = Hold();
    hold.held.clear();
    hold.context = EGL_NO_CONTEXT;
    hold.wanted = false;
}

int HeldSoftwareRasterizerFenceCount()
{
    return static_cast<int>(Hold().held.size());
}

/*
 * Brings the engine up with an OpenGL ES 3.0 device that draws into an offscreen target instead of
 * a window. StartBenchEngineOnDevice runs the startup steps in order, with StartBenchDevice
 * between the non-graphics and the graphics half, and the first step that fails ends the chain.
 * The target, the viewport and the render manager's window rect share one size, so a change to the
 * constants reaches them together.
 */
#include "bench/Support/BenchDevice.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/EngineAssembly.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"

namespace
{
// The headless player's window.
const int kWidth = 960;
const int kHeight = 640;

} // namespace

bool StartBenchDevice()
{
    // Set before the context is asked for, because the driver reads it while starting. The last
    // argument, 0, leaves a value already in the environment alone.
    setenv("GALLIUM_NOOP", "1", 0);
    HeadlessGLContext& context = HeadlessGLContext::Get();
    if (!context.Valid())
    {
        std::fprintf(stderr, "no headless GL context: %s\n", context.Error().c_str());
        return false;
    }
    // Kept bound for the life of the process: it is the device's back buffer.
    static ReadbackTarget* target = new ReadbackTarget(kWidth, kHeight);
    // An incomplete target skips device creation, so both failures reach the same null check.
    GfxThreadableDevice* device = target->Complete() ? CreateRealGfxDevice(kGfxRendererOpenGLES30, false) : nullptr;
    if (!device)
    {
        std::fprintf(stderr, "no OpenGL ES 3.0 device on the headless context\n");
        return false;
    }
    GLint framebuffer = 0;
    // The name comes from GL, not from the target: whichever framebuffer is bound at this point
    // becomes the device's back buffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    RenderSurfaceGLES2 color, depth;
    color.isColor = true;
    color.width = depth.width = kWidth;
    color.height = depth.height = kHeight;
    depth.dimensionOrDepthFormat = 1;
    GfxDeviceGLES20& gles = *static_cast<GfxDeviceGLES20*>(device);
    gles.SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
    gles.SetViewport(0, 0, kWidth, kHeight);
    SetGfxDevice(device);
    GetGraphicsCaps().ComputeDerivedCaps();
    return true;
}

void SetBenchWindowRect()
{
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, float(kWidth), float(kHeight)));
}

bool StartBenchEngineOnDevice(const std::string& data)
{
    RuntimeStaticInitialize();
    InstallEngineServices();
    if (!PlayerInitScripting(data) || !PlayerInitEngineNoGraphics(data, data + "/..") || !StartBenchDevice() ||
        !PlayerInitEngineGraphics())
        return false;
    SetBenchWindowRect();
    return true;
}

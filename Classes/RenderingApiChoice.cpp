#include "Classes/RenderingApiChoice.h"

#include "Classes/ShellEnvironment.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"

namespace
{
LaunchGLContext* s_LaunchContexts[4] = {};
LaunchGLContext* s_MainContext = nullptr;

bool ProbeMetal(std::string* why)
{
    // The Metal layer answers no system device on Linux, so the choice moves on to OpenGL ES.
    if (!MTLCreateSystemDefaultDevice())
    {
        *why = "no Metal device on this platform";
        return false;
    }
    return true;
}

bool ProbeGLES(int apiLevel, std::string* why)
{
    if (apiLevel < 2 || apiLevel > 3)
        return false;
    // A level's context is made once: the driver keeps it for the process anyway.
    if (!s_LaunchContexts[apiLevel])
        s_LaunchContexts[apiLevel] = LaunchGLContext::Create(apiLevel, why);
    s_MainContext = s_LaunchContexts[apiLevel];
    // The main display's rendering starts with the launch context current.
    return s_MainContext != nullptr && s_MainContext->MakeCurrent();
}

bool HasDeviceConstructor(int api)
{
    const GfxDeviceServices& services = GetGfxDeviceServices();
    switch (api)
    {
    case kApiOpenGLES2:
        return services.createGLES20 != nullptr;
    case kApiOpenGLES3:
        return services.createGLES30 != nullptr;
    case kApiMetal:
        return services.createMetal != nullptr;
    default:
        return false;
    }
}

struct Candidate
{
    int api;
    bool offered;
};
} // namespace

RenderingApiProbes GetDefaultRenderingApiProbes()
{
    RenderingApiProbes probes;
    probes.metal = &ProbeMetal;
    probes.gles = &ProbeGLES;
    probes.hasDevice = &HasDeviceConstructor;
    return probes;
}

LaunchGLContext* NorvoGetMainGLESContext()
{
    return s_MainContext;
}

const char* RenderingApiName(int api)
{
    switch (api)
    {
    case kApiMetal:
        return "Metal";
    case kApiOpenGLES3:
        return "OpenGL ES 3";
    case kApiOpenGLES2:
        return "OpenGL ES 2";
    default:
        return "none";
    }
}

int ChooseRenderingAPI(const SystemVersionFlags& system, bool (*allowed)(int), const RenderingApiProbes& probes)
{
    // The main context is the one this choice's probe makes current; one left by an earlier choice (a
    // probe of another launch) is not the launch's.
    s_MainContext = nullptr;
    const Candidate candidates[] = {
        {kApiMetal, system.atLeast8_0}, {kApiOpenGLES3, system.atLeast7_0}, {kApiOpenGLES2, true}};
    for (const Candidate& candidate : candidates)
    {
        if (!candidate.offered || (allowed && !allowed(candidate.api)))
            continue;
        std::string why = "the probe failed";
        bool works = false;
        if (probes.hasDevice && !probes.hasDevice(candidate.api))
            why = "this build has no device for it";
        else
            works = candidate.api == kApiMetal ? probes.metal && probes.metal(&why)
                                               : probes.gles && probes.gles(candidate.api, &why);
        if (works)
        {
            ConsolePrintfDebug("-> rendering API: %s\n", RenderingApiName(candidate.api));
            return candidate.api;
        }
        ConsolePrintfDebug("-> rendering API %s refused: %s\n", RenderingApiName(candidate.api), why.c_str());
    }
    ConsolePrintf("-> no rendering API could be selected\n");
    return kApiNone;
}

#pragma once
// The rendering-API choice made once at launch: Metal, then OpenGL ES 3, then OpenGL ES 2, each only
// when the system offers it, the player settings allow it, this build has a device for it and its
// probe succeeds. The choice and every refusal are printed. Main thread.
#include <string>

struct SystemVersionFlags;

enum RenderingApi
{
    kApiNone = 0,
    kApiOpenGLES2 = 2,
    kApiOpenGLES3 = 3,
    kApiMetal = 4,
};

// A probe answers whether the API can be used here; `why` says why not.
struct RenderingApiProbes
{
    bool (*metal)(std::string* why) = nullptr;
    bool (*gles)(int apiLevel, std::string* why) = nullptr;
    // Whether the build can make a device for the API; null: every API has one.
    bool (*hasDevice)(int api) = nullptr;
};

// Metal: the platform's Metal framework (absent on Linux, so it fails). OpenGL ES: an EGL context of
// that level, kept as the launch context and made current. Devices: the device services' constructors.
RenderingApiProbes GetDefaultRenderingApiProbes();
// The context the last successful OpenGL ES probe made, or null.
class LaunchGLContext;
LaunchGLContext* NorvoGetMainGLESContext();

// kApiNone when no candidate succeeds.
int ChooseRenderingAPI(const SystemVersionFlags& system, bool (*allowed)(int apiLevel),
                       const RenderingApiProbes& probes);
const char* RenderingApiName(int api);

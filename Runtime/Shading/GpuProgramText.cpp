/*
 * Sorts a compiled program text into a kind by its prefix and lets that kind decide what follows.
 * IsGpuProgramUsableOn and CreateGpuProgramFromText share one kind-to-renderer table, BuildsOn, so
 * a change to it moves both answers together. Creation classifies the text, strips a GLES prefix
 * and hands the body to the current device, or ends in a null program with the message, if there
 * is one, sent to the console or the output's errors.
 */
#include "Runtime/Shading/GpuProgramText.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/ShaderErrors.h"

#include <cstring>

namespace
{
const char* const kOldGLPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};
const char* const kOtherPlatformPrefixes[] = {
    "vs_1_1",      "vs_2_0", "vs_3_0",  "ps_2_0",     "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11",
    "vs_4_0",      "vs_5_0", "ps_dx11", "ps_4_0",     "ps_5_0",     "gs_4_0",         "gs_5_0",         "hs_5_0",
    "ds_5_0",      "vs_360", "ps_360",  "sce_vp_rsx", "sce_fp_rsx", "agal_vs",        "agal_ps",        "sce_vp_psp2",
    "sce_fp_psp2", "sce_vs", "sce_ps",  "sce_hs",     "sce_ds",     "sce_gs"};

bool StartsWith(const char* text, const char* prefix)
{
    // Compares just the prefix's length, and strncmp stops at the terminator of a shorter text, so
    // a text such as "!!" simply fails to match.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

template <size_t N> bool StartsWithAny(const char* text, const char* const (&prefixes)[N])
{
    for (const char* prefix : prefixes)
        if (StartsWith(text, prefix))
            return true;
    return false;
}
} // namespace

// The offset equals the prefix length: "!!GLES3abc" gives 7 and leaves "abc". Were "!!GLES" tested
// first, it would give 6 and leave "3abc".
GpuProgramTextInfo ClassifyGpuProgramText(const char* text)
{
    GpuProgramTextInfo info;
    // Null keeps the defaults, unknown kind and offset 0, so IsGpuProgramUsableOn accepts it like
    // any unmatched text.
    if (!text)
        return info;
    // Earlier lines win: "!!GLES3" is tested before "!!GLES".
    if (StartsWithAny(text, kOldGLPrefixes))
        info.kind = kGpuProgramTextRetired;
    else if (StartsWith(text, "!!GLES3"))
        info = {kGpuProgramTextGLES3, 7};
    else if (StartsWith(text, "!!GLES"))
        info = {kGpuProgramTextGLES, 6};
    else if (StartsWith(text, "!!ATIfs1.0"))
        info.kind = kGpuProgramTextATIfs;
    else if (StartsWithAny(text, kOtherPlatformPrefixes))
        info.kind = kGpuProgramTextRetired;
    else if (StartsWith(text, "metal_vs") || StartsWith(text, "metal_fs"))
        info.kind = kGpuProgramTextMetal;
    return info;
}

namespace
{
// Whether a device program of that kind is built on the renderer.
bool BuildsOn(GpuProgramTextKind kind, int renderer)
{
    switch (kind)
    {
    case kGpuProgramTextGLES3:
        return renderer == kGfxRendererOpenGLES30;
    case kGpuProgramTextGLES:
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLESVariant;
    case kGpuProgramTextMetal:
        return renderer == kGfxRendererMetal;
    // Retired, ATIfs and unknown kinds build on no renderer.
    default:
        return false;
    }
}
} // namespace

bool IsGpuProgramUsableOn(const char* text, int renderer)
{
    if (renderer == kGfxRendererNone)
        return true;
    const GpuProgramTextKind kind = ClassifyGpuProgramText(text).kind;
    return kind == kGpuProgramTextUnknown || BuildsOn(kind, renderer);
}

bool CheckGpuProgramUsable(const char* text)
{
    return IsGpuProgramUsableOn(text, GetRealGfxDevice().GetRenderer());
}

std::string ReportUnbuildableGpuProgramText(const std::string& text)
{
    switch (ClassifyGpuProgramText(text.c_str()).kind)
    {
    case kGpuProgramTextATIfs:
        NORVO_LOG("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return std::string();
    case kGpuProgramTextUnknown:
        break;
    default:
        return std::string();
    }
    // "!!error" matches no prefix, so it arrives here as unknown; the comparison is exact, so
    // "!!error 1" gets the general message below.
    if (text == "!!error")
    {
        NORVO_LOG("Shader had programs with errors, disabling subshader\n");
        return std::string();
    }
    if (text.empty())
        return "Empty program string";
    // substr stops at the end of a shorter text; "garbage program" is quoted as "garbage pr".
    return "Unrecognized program string: " + text.substr(0, 10) + " ...";
}

GpuProgram* CreateGpuProgramFromText(const std::string& text, CreateGpuProgramOutput& output)
{
    const GpuProgramTextInfo info = ClassifyGpuProgramText(text.c_str());
    switch (info.kind)
    {
    case kGpuProgramTextGLES3:
    case kGpuProgramTextGLES:
    case kGpuProgramTextMetal:
    {
        // A known kind meant for another renderer gives null without adding an error.
        if (!BuildsOn(info.kind, GetRealGfxDevice().GetRenderer()))
            return nullptr;
        // Made through the current device: behind a client, on the thread that holds the context.
        return GetGfxDevice().CreateGpuProgram(text.substr(size_t(info.bodyOffset)), output);
    }
    default:
        break;
    }
    const std::string error = ReportUnbuildableGpuProgramText(text);
    if (!error.empty())
        output.CreateErrors().Add(error, -1, false);
    return nullptr;
}

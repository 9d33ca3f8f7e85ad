#pragma once
// What a compiled program text is, read from its prefix, and whether a renderer can run it. The
// device's program creation builds a program only for the runnable kinds; the shader-language
// conversion drops texts that CheckGpuProgramUsable refuses before anything is created.
//
//     GpuProgramTextInfo info = ClassifyGpuProgramText(text);
//     if (info.kind == kGpuProgramTextGLES3 && renderer == kGfxRendererOpenGLES30) ... text + info.bodyOffset
#include <string>

class CreateGpuProgramOutput;
class GpuProgram;

enum GpuProgramTextKind
{
    kGpuProgramTextRetired, // another platform's or a retired format: never runs
    kGpuProgramTextGLES3,   // "!!GLES3"
    kGpuProgramTextGLES,    // "!!GLES" (and not "!!GLES3")
    kGpuProgramTextATIfs,   // retired, with its own console message
    kGpuProgramTextMetal,   // "metal_vs" or "metal_fs"
    kGpuProgramTextUnknown, // no prefix matched
};

struct GpuProgramTextInfo
{
    GpuProgramTextKind kind = kGpuProgramTextUnknown;
    int bodyOffset = 0; // where the program body starts: after the GLES prefixes, 0 otherwise
};

GpuProgramTextInfo ClassifyGpuProgramText(const char* text);

// Whether the renderer can run the text. Renderer 4 (no device) accepts every text, and so does any
// renderer for a text no prefix matches (its creation then fails with a message).
bool IsGpuProgramUsableOn(const char* text, int renderer);
// The same for the renderer of the real device.
bool CheckGpuProgramUsable(const char* text);

// For a text that builds no program on any renderer: prints the console message of "!!error" and
// ATIfs texts, and answers the error the caller adds to its shader messages ("" when there is none).
std::string ReportUnbuildableGpuProgramText(const std::string& text);

// The device program for a text, built by the real device when its renderer runs the text's kind
// (GfxDevice::CreateGpuProgram then receives the text without a GLES prefix). Other texts build
// nothing; their messages go to the console or to the output's errors.
GpuProgram* CreateGpuProgramFromText(const std::string& text, CreateGpuProgramOutput& output);

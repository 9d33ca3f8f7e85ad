#include "Runtime/Shading/BuiltinShaderSources.h"

#include <cstring>

namespace
{
struct BuiltinShaderSource
{
    const char* resourceName;
    const char* source;
};

// Magenta, so that a shader that cannot run stands out.
const char* const kErrorShader = "Shader \"Hidden/InternalErrorShader\" {\n"
                                 "  SubShader {\n"
                                 "    Pass { Fog { Mode Off } Color (1, 0, 1, 1) }\n"
                                 "  }\n"
                                 "}\n";

const char* const kClearShader = "Shader \"Hidden/Internal-Clear\" {\n"
                                 "  SubShader {\n"
                                 "    Pass { ZTest Always Cull Off Fog { Mode Off } }\n"
                                 "  }\n"
                                 "}\n";

const BuiltinShaderSource kSources[] = {
    {"Internal-ErrorShader.shader", kErrorShader},
    {"Internal-Clear.shader", kClearShader},
};
} // namespace

const char* FindBuiltinShaderSource(const char* resourceName)
{
    for (const BuiltinShaderSource& entry : kSources)
        if (std::strcmp(entry.resourceName, resourceName) == 0)
            return entry.source;
    return nullptr;
}

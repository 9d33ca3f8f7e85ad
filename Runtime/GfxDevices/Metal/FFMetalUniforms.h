#pragma once
// The constant blocks of the generated fixed-function programs: each member with its type, its
// byte offset and the built-in parameter that fills it.
#include <cstdint>
#include <string>
#include <vector>

struct FFUniformMember
{
    const char* type; // "float4x4" or "float4"
    std::string name;
    std::string builtin;
    uint32_t offset;
};

enum : uint32_t
{
    kFFVertexBlockSize = 1424,
    kFFFragmentBlockSize = 80,
};

// "ffpMtlVProgUniform": 12 matrices, then 41 vectors.
const std::vector<FFUniformMember>& GetFFVertexUniforms();
// "ffpMtlFShaderUniform": the four texture constant colours and the alpha-test reference.
const std::vector<FFUniformMember>& GetFFFragmentUniforms();

/*
 * Appends Metal source text to the caller's string: the interpolants a key calls for, and structs
 * built from a member list.
 */
#include "Runtime/GfxDevices/Metal/FFTextureCoordinates.h"

#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"

void EmitFFInterpolants(const FFProgramKey& key, std::string& out)
{
    for (int i = 0; i < key.stageCount && i < kFFMaxStages; ++i)
    {
        // A skipped stage leaves a gap in the numbers: with stages 0 and 2 sampling, the names are
        // texcoord0 and texcoord2.
        if (!StageSamplesTexture(key, i))
            continue;
        // Mode 2 is tested before the cube bit, so a cube stage in that mode gets float4.
        out += key.texGenModes[i] == 2 ? "\tfloat4 texcoord"
               : key.IsCube(i)         ? "\tfloat3 texcoord"
                                       : "\tfloat2 texcoord";
        out += std::to_string(i) + ";\n";
    }
    if (key.fogMode >= 1)
        out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
}

void EmitFFUniformBlock(const char* name, const std::vector<FFUniformMember>& members, std::string& out)
{
    out += std::string("struct ") + name + "\n{\n";
    for (const FFUniformMember& member : members)
        out += std::string("\t") + member.type + "\t" + member.name + ";\n";
    out += "};\n";
}

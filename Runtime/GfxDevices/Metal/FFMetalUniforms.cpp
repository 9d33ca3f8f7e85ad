/*
 * Builds the two member tables that describe the constant blocks of the generated programs. Each
 * table is filled in offset order by a running byte offset, 64 for a float4x4 and 16 for a float4,
 * and is built once on first use. The member names are the ones the generated source reads through
 * mtl_u, so a renamed member must be renamed there too.
 */
#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"

namespace
{
// Appends count members numbered from 0 and moves the caller's offset past them. Prefix "light",
// suffix "Diffuse" and index 3 give the name light3Diffuse, filled from norvo_LightColor3. The
// size must be that of the type.
void AddNumbered(std::vector<FFUniformMember>& members, const char* type, const char* prefix, const char* suffix,
                 const char* builtin, int count, uint32_t& offset, uint32_t size)
{
    for (int i = 0; i < count; ++i, offset += size)
        members.push_back({type, prefix + std::to_string(i) + suffix, builtin + std::to_string(i), offset});
}

std::vector<FFUniformMember> MakeVertexUniforms()
{
    std::vector<FFUniformMember> members;
    uint32_t offset = 0;
    const char* const matrices[4][2] = {{"mvp", "glstate_matrix_mvp"},
                                        {"mv", "glstate_matrix_modelview0"},
                                        {"mv_invt", "glstate_matrix_invtrans_modelview0"},
                                        {"normalMatrix", "_glesNormalMatrix"}};
    // Both member types are aligned to 16 bytes in Metal, so the offsets need no padding.
    for (const auto& matrix : matrices)
    {
        members.push_back({"float4x4", matrix[0], matrix[1], offset});
        offset += 64;
    }
    // Texture matrices take bytes 256 to 767, and the nine vectors after them end at 912.
    AddNumbered(members, "float4x4", "matrix_texture", "", "glstate_matrix_texture", 8, offset, 64);
    const char* const vectors[9][2] = {{"fogColor", "_glesFogColor"},
                                       {"fogParams", "_glesFogParams"},
                                       {"lightmodel_ambient", "glstate_lightmodel_ambient"},
                                       {"ff_color", "_glesFFColor"},
                                       {"mat_ambient", "_glesFrontMaterial.ambient"},
                                       {"mat_diffuse", "_glesFrontMaterial.diffuse"},
                                       {"mat_specular", "_glesFrontMaterial.specular"},
                                       {"mat_shininess", "_glesFrontMaterial.shininess"},
                                       {"mat_emission", "_glesFrontMaterial.emission"}};
    for (const auto& vector : vectors)
    {
        members.push_back({"float4", vector[0], vector[1], offset});
        offset += 16;
    }
    // Lights are grouped by property, not by light: the eight diffuse colours start at 912, the
    // positions at 1040. The last group ends at 1424, which is kFFVertexBlockSize.
    AddNumbered(members, "float4", "light", "Diffuse", "norvo_LightColor", 8, offset, 16);
    AddNumbered(members, "float4", "light", "Position", "norvo_LightPosition", 8, offset, 16);
    AddNumbered(members, "float4", "light", "SpotDirection", "norvo_SpotDirection", 8, offset, 16);
    AddNumbered(members, "float4", "light", "Atten", "norvo_LightAtten", 8, offset, 16);
    return members;
}

std::vector<FFUniformMember> MakeFragmentUniforms()
{
    std::vector<FFUniformMember> members;
    uint32_t offset = 0;
    AddNumbered(members, "float4", "textureEnvColor", "", "_glesTextureEnvColor", 4, offset, 16);
    // Lands at offset 64, so the block ends at kFFFragmentBlockSize, 80.
    members.push_back({"float4", "alphaTestReference", "_glesAlphaTestReference", offset});
    return members;
}
} // namespace

const std::vector<FFUniformMember>& GetFFVertexUniforms()
{
    // Built once and kept until the process ends, so callers may hold on to the reference.
    static const std::vector<FFUniformMember> s_Members = MakeVertexUniforms();
    return s_Members;
}

const std::vector<FFUniformMember>& GetFFFragmentUniforms()
{
    static const std::vector<FFUniformMember> s_Members = MakeFragmentUniforms();
    return s_Members;
}

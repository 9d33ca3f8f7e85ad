/*
 * Tests the options a shader pass requires against those the current quality level offers.
 */
#include "Runtime/CameraRendering/PassQualityFilter.h"

#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"

uint32_t GetSoftVegetationOption()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality && quality->GetCurrent().softVegetation ? 1u : 0u;
}

bool IsPassAllowedByQuality(int passIndex, Norvo::Material& material)
{
    Shader* shader = material.GetShader();
    const ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime || runtime->activeSubShader < 0 || runtime->activeSubShader >= int(runtime->subShaders.size()))
        return false;
    const ShaderKit::SubShader& sub = *runtime->subShaders[size_t(runtime->activeSubShader)];
    if (passIndex < 0 || passIndex >= sub.passCount)
        return false;
    const uint32_t required = sub.passes[size_t(passIndex)]->lightModeWord & 0xFFFFu;
    // One required bit that is not offered refuses the pass. Required 1 without soft vegetation
    // leaves 1 & ~0 = 1, refused; with it, 1 & ~1 = 0, allowed. Required 2 is refused at every
    // quality level, since only bit 0 can be offered.
    return (required & ~GetSoftVegetationOption()) == 0;
}

// The direct device's main-thread side of a pass's texture stages: what each stage binds and its
// constant colour, resolved from the material's sheet, then the stages themselves.
#include <cstring>
#include <vector>

#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/TextureCombinersGLES2.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/ShaderValues.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureStage.h"

void GfxDeviceGLES20::SetTextureCombiners(TextureCombinersHandle textureCombiners,
                                          const ShaderKit::PropertySheet* props)
{
    const TextureCombinersGLES2* combiners = static_cast<const TextureCombinersGLES2*>(textureCombiners);
    if (!combiners || combiners->count == 0)
    {
        // No stages: the vertex colour goes straight out, whatever units earlier draws used.
        SetTextureCombinersThreadable(nullptr, nullptr, nullptr);
        return;
    }
    const size_t count = size_t(combiners->count);
    std::vector<TexEnvData> data(count);
    std::vector<float> colors(count * 4, 0.0f);
    for (size_t i = 0; i < count; ++i)
    {
        const ShaderKit::TextureStage& stage = combiners->stages[i];
        std::memset(&data[i], 0, sizeof(TexEnvData));
        if (ShaderKit::TexEnv* env = props ? ShaderKit::FindTextureStageEnv(stage, *props) : nullptr)
            env->PrepareData(stage.texturePropertyID, stage.matrixPropertyID, props, data[i]);
        stage.constantColor.Resolve(props, &colors[i * 4]);
    }
    SetTextureCombinersThreadable(textureCombiners, data.data(), reinterpret_cast<const float(*)[4]>(colors.data()));
}

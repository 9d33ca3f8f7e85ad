/*
 * Looks up the texture environments of fixed-function stages and works out which mesh channels
 * feed which shader inputs. ComputeFixedFunctionChannels builds the bindings from lighting, colour
 * material and each stage's tex-gen mode, while CompleteExplicitChannels adjusts bindings that the
 * pass has already given.
 */
#include "Runtime/Shading/TextureStage.h"

#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/TexEnv.h"

namespace ShaderKit
{
namespace
{
// Sphere map, cube reflect and cube normal read the normal; object space reads the position,
// which is always bound.
enum : int
{
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

const int kAnyTextureDimension = 5;
} // namespace

TexEnv* FindTextureStageEnv(const TextureStage& stage, const PropertySheet& sheet)
{
    return sheet.FindTexEnv(stage.texturePropertyID, kAnyTextureDimension);
}

void FindTextureStageMode(const TextureStage& stage, const PropertySheet& sheet, int* outDimension, int* outTexGen)
{
    sheet.FindTexEnvMode(stage.texturePropertyID, outDimension, outTexGen);
}

void ComputeFixedFunctionChannels(bool lighting, int colorMaterial, const TextureStage* stages, int stageCount,
                                  const PropertySheet& sheet, VertexChannelBindings& bindings)
{
    bindings.Bind(kShaderChannelVertex, kVertexInputVertex);
    if (lighting)
        bindings.Bind(kShaderChannelNormal, kVertexInputNormal);
    if (colorMaterial != 0)
        bindings.Bind(kShaderChannelColor, kVertexInputColor);
    for (int i = 0; i < stageCount; ++i)
    {
        // A stage without an environment keeps mode -1, which falls to the last branch below and
        // so still gets a texture coordinate.
        int dimension = -1, texGen = -1;
        FindTextureStageMode(stages[i], sheet, &dimension, &texGen);
        if (texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal)
            bindings.Bind(kShaderChannelNormal, kVertexInputNormal);
        else if (texGen != kTexGenObject)
            bindings.Bind(kShaderChannelTexCoord0, kVertexInputTexCoord0 + i);
    }
}
void CompleteExplicitChannels(bool hasVertexProgram, const TextureStage* stages, int stageCount,
                              const PropertySheet& sheet, VertexChannelBindings& bindings)
{
    // With a vertex program only the all-coordinates input is removed; nothing is added, not even
    // the vertex.
    if (hasVertexProgram)
    {
        bindings.Unbind(kVertexInputAllTexCoords);
        return;
    }
    // A negative source means that the input is unbound, and then no stage coordinates are filled
    // in.
    const int source = bindings.sourceForTarget[kVertexInputAllTexCoords];
    if (source >= 0)
    {
        for (int i = 0; i < stageCount; ++i)
        {
            const TexEnv* env = sheet.GetTexEnv(stages[i].texturePropertyID);
            // Unlike the fixed-function path, a stage without an environment gets no coordinate
            // here. Stage 2 with tex-gen mode 0 would bind input 5 + 2 = 7.
            if (env && env->GetTexGen() == 0)
                bindings.Bind(source, kVertexInputTexCoord0 + i);
        }
        // The shared input has been spread over the stages by now, so it is dropped.
        bindings.Unbind(kVertexInputAllTexCoords);
    }
    bindings.Bind(kShaderChannelVertex, kVertexInputVertex);
}
} // namespace ShaderKit

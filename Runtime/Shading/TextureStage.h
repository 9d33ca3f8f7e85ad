#pragma once
// One fixed-function texture stage of a pass: the texture property it samples, its matrix, its
// colour and alpha combiner words (decoded by DecodeCombiner) and an optional constant colour.
#include "Runtime/Shading/ShaderValues.h"

#include <cstdint>

class VertexChannelBindings;

namespace ShaderKit
{
class PropertySheet;
class TexEnv;

struct TextureStage
{
    int32_t texturePropertyID = -1;
    int32_t matrixPropertyID = -1;
    uint32_t colorCombiner = 0x01010000; // replace by the texture
    uint32_t alphaCombiner = 0x01050004; // replace by the texture's alpha
    VectorVal constantColor;
    bool hasConstantColor = false;
};

// The environment the device binds for the stage (any dimension).
TexEnv* FindTextureStageEnv(const TextureStage& stage, const PropertySheet& sheet);
// (dimension, tex-gen mode) of the stage's environment, (-1, -1) without one.
void FindTextureStageMode(const TextureStage& stage, const PropertySheet& sheet, int* outDimension, int* outTexGen);

// The bindings of a pass without explicit ones: vertex, the normal when lit or when a stage
// generates coordinates from it, the colour under colour material, and one texture coordinate per
// stage that reads coordinates from the mesh.
void ComputeFixedFunctionChannels(bool lighting, int colorMaterial, const TextureStage* stages, int stageCount,
                                  const PropertySheet& sheet, VertexChannelBindings& bindings);

// Completes explicit bindings: a vertex program takes no all-coordinates input; without one that
// input's source feeds each stage that reads mesh coordinates, and the vertex is always bound.
void CompleteExplicitChannels(bool hasVertexProgram, const TextureStage* stages, int stageCount,
                              const PropertySheet& sheet, VertexChannelBindings& bindings);

// Shader-side inputs of the bindings.
enum : int
{
    kVertexInputVertex = 1,
    kVertexInputColor = 2,
    kVertexInputNormal = 3,
    kVertexInputAllTexCoords = 4,
    kVertexInputTexCoord0 = 5,
};
} // namespace ShaderKit

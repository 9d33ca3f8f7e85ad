// The per-draw path of the Metal device: fixed-function programs, the pipeline key, the per-draw
// constants in the ring and the state that reaches the encoder.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevices/Metal/MetalMatrixMath.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
// A generated vertex program starts with these members: four transform matrices, then eight
// texture matrices. WritePerDrawMatrices fills them by position and not by name, so the count and
// the order must stay in step with the programs.
const int kMatrixMembers = 12;

// The built-in vector each vector member reads (by member name, worked out once).
int VectorIndexFor(const std::string& builtin)
{
    struct Named
    {
        const char* prefix;
        int index;
    };
    // These names end in one digit, which is added to the index of the first vector:
    // norvo_LightColor2 gives kShaderVecLightColor0 + 2. That relies on the vectors of a group
    // lying next to each other in the enum.
    static const Named kNumbered[] = {{"norvo_LightColor", kShaderVecLightColor0},
                                      {"norvo_LightPosition", kShaderVecLightPosition0},
                                      {"norvo_SpotDirection", kShaderVecSpotDirection0},
                                      {"norvo_LightAtten", kShaderVecLightAtten0},
                                      {"_glesTextureEnvColor", kShaderVecTexEnvColor0}};
    static const Named kPlain[] = {{"_glesFogColor", kShaderVecFogColor},
                                   {"_glesFogParams", kShaderVecFogParams},
                                   {"glstate_lightmodel_ambient", kShaderVecLightModelAmbient},
                                   {"_glesFFColor", kShaderVecFFColor},
                                   {"_glesFrontMaterial.ambient", kShaderVecFrontMaterialAmbient},
                                   {"_glesFrontMaterial.diffuse", kShaderVecFrontMaterialDiffuse},
                                   {"_glesFrontMaterial.specular", kShaderVecFrontMaterialSpecular},
                                   {"_glesFrontMaterial.shininess", kShaderVecFrontMaterialShininess},
                                   {"_glesFrontMaterial.emission", kShaderVecFrontMaterialEmission},
                                   {"_glesAlphaTestReference", kShaderVecAlphaTestReference}};
    for (const Named& plain : kPlain)
        if (builtin == plain.prefix)
            return plain.index;
    for (const Named& numbered : kNumbered)
    {
        const size_t length = strlen(numbered.prefix);
        // The length test admits exactly one character after the prefix, so neither the bare
        // prefix nor a two-digit number matches.
        if (builtin.compare(0, length, numbered.prefix) == 0 && builtin.size() == length + 1)
            return numbered.index + (builtin[length] - '0');
    }
    // A name in neither table ends here, and WriteBuiltinValues then leaves that member alone.
    return -1;
}

} // namespace

// Streams 0 to 3 go to vertex buffer slots 1 to 4; slot 5 takes the default attributes and slot 6
// the fog record. A repeated call with the same buffer and offset returns without touching the
// encoder.
void GfxDeviceMetal::SetVertexBufferCached(const MTLBufferRef& buffer, uint32_t offset, int stream)
{
    MTLRenderCommandEncoder* encoder = GetMetalRenderContext().renderEncoder.get();
    if (stream < 0 || stream >= 4 || !encoder)
        return;
    // This shortcut holds only while the cache describes the current encoder. A new Metal encoder
    // starts with no buffers bound, so an entry kept from an older one would skip a binding that
    // the draw needs.
    if (m_BoundVertexBuffers[stream] == buffer && m_BoundVertexOffsets[stream] == (int64_t)offset)
        return;
    m_BoundVertexBuffers[stream] = buffer;
    m_BoundVertexOffsets[stream] = offset;
    encoder->setVertexBuffer(buffer, offset, (uint32_t)stream + 1);
}

void GfxDeviceMetal::BindDefaultAttributes()
{
    if (MTLRenderCommandEncoder* encoder = GetMetalRenderContext().renderEncoder.get())
        encoder->setVertexBuffer(m_DefaultAttributes, 0, 5);
}

// PrepareDraw must have returned true first, since the pipeline, the states and the constants
// reach the encoder there. The ticks given to the statistics measure encoding on the CPU, not the
// work of the GPU. Without an encoder nothing is drawn or counted.
void GfxDeviceMetal::EncodeDraw(MTLPrimitiveType type, uint32_t count, const MTLBufferRef& indexBuffer,
                                uint32_t indexOffset, uint32_t primitives, uint32_t vertices)
{
    MTLRenderCommandEncoder* encoder = GetMetalRenderContext().renderEncoder.get();
    if (!encoder)
        return;
    const uint64_t start = GetAbsoluteTimeTicks();
    if (indexBuffer)
        encoder->drawIndexedPrimitives(type, count, 0, indexBuffer, indexOffset);
    else
        encoder->drawPrimitives(type, 0, count);
    m_FrameStats.AddDraw(primitives, vertices, int64_t(GetAbsoluteTimeTicks() - start));
}

// Packs the current fixed-function state into a key, gets the program pair for it, reserves their
// blocks in the ring and writes the vector constants; the matrices follow in BeforeDrawCall.
// Returns false if either program has no function, but the pair stays in m_ProgramsInUse even
// then.
bool GfxDeviceMetal::BindFixedFunctionPrograms(const VertexChannelBindings& bindings)
{
    FFProgramKey key;
    const int stages = std::min(m_ActiveTextureUnits, (int)kFFMaxStages);
    key.stageCount = (uint8_t)stages;
    for (int i = 0; i < stages; ++i)
    {
        const MetalTextureUnit& unit = m_TextureUnits[i];
        key.colorCombiners[i] = (uint32_t)unit.colorCombiner;
        key.alphaCombiners[i] = (uint32_t)unit.alphaCombiner;
        // 255 is folded into 0, so units that differ only in these two values give the same key.
        key.texGenModes[i] = unit.texGen == 255 ? 0 : (uint32_t)unit.texGen;
        // Each unit has two bits: the low one for a matrix, the high one for a projective result.
        // Unit 2 with a projective matrix sets 1 << 4 and 2 << 4, together 0x30. A texgen mode
        // sets the low bit even for an identity matrix, because TextureMatrixFor may then supply
        // one based on the world-view matrix.
        if (!unit.identity || key.texGenModes[i] != 0)
            key.textureMatrixBits |= 1u << (2 * i);
        if (unit.projective)
            key.textureMatrixBits |= 2u << (2 * i);
        if (unit.dimension == 4)
            key.cubeMask |= (uint8_t)(1u << i);
    }
    if (m_Lighting)
    {
        key.flags |= kFFLighting;
        if (m_SeparateSpecular)
            key.flags |= kFFSpecular;
        key.lightCount = (uint8_t)m_ActiveLights;
        bool allDirectional = true;
        for (int k = 0; k < m_ActiveLights; ++k)
        {
            // Four bits a light: types 1 and 2 for lights 0 and 1 give 0x21.
            key.lightTypes |= (uint32_t)(m_LightTypes[k] & 15) << (4 * k);
            allDirectional = allDirectional && m_LightTypes[k] == kGfxLightDirectional;
        }
        // With lighting on and no active light the loop never runs, so this flag is set in that
        // case too.
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
    }
    // PrepareDraw sets m_MeshHasColor from the same bindings before it calls this method.
    if (!m_MeshHasColor)
        key.flags |= kFFNoVertexColor;
    if (m_ColorMaterial == 2)
        key.flags |= kFFColorMaterialAmbientDiffuse;
    else if (m_ColorMaterial == 1)
        key.flags |= kFFColorMaterialEmission;
    for (int target = 1; target <= 12; ++target)
        if (bindings.sourceForTarget[target] == kShaderChannelNormal)
            key.flags |= kFFHasNormals;
    // A mode outside 1 to 3 becomes 0, so odd values don't lead to further keys. The alpha test
    // below is folded in the same way, and a missing blend state counts as no alpha test.
    key.fogMode = (int8_t)(m_FogParams.fogMode > 0 && m_FogParams.fogMode <= 3 ? m_FogParams.fogMode : 0);
    const int alphaTest = m_Blend ? m_Blend->sourceState.alphaTest : 0;
    key.alphaTest = (uint8_t)(alphaTest >= 1 && alphaTest <= 7 ? alphaTest : 0);

    const MetalProgram* vertex = nullptr;
    const MetalProgram* fragment = nullptr;
    GetFFPrograms(*GetMetalRenderContext().device, key, &vertex, &fragment);
    m_ProgramsInUse[kShaderVertex] = vertex;
    m_ProgramsInUse[kShaderFragment] = fragment;
    // The blocks must be laid out before WriteBuiltinValues asks for their addresses, and the
    // vectors below must be in m_BuiltinParams before it copies them.
    m_Ring.BeginLayout();
    m_Ring.Reserve(kShaderVertex, vertex->constantSize);
    m_Ring.Reserve(kShaderFragment, fragment->constantSize);
    m_Ring.EndLayout();
    for (int i = 0; i < stages; ++i)
        memcpy(m_BuiltinParams.vectors[kShaderVecTexEnvColor0 + i], m_TextureUnits[i].color, 16);
    // With lighting off the material vectors are not refreshed and keep whatever they held.
    if (m_Lighting)
    {
        memcpy(m_BuiltinParams.vectors[kShaderVecFrontMaterialEmission], m_MaterialEmissive, 16);
        memcpy(m_BuiltinParams.vectors[kShaderVecFrontMaterialAmbient], m_MaterialAmbient, 16);
        memcpy(m_BuiltinParams.vectors[kShaderVecFrontMaterialDiffuse], m_MaterialDiffuse, 16);
        memcpy(m_BuiltinParams.vectors[kShaderVecFrontMaterialSpecular], m_MaterialSpecular, 16);
        std::fill(m_BuiltinParams.vectors[kShaderVecFrontMaterialShininess],
                  m_BuiltinParams.vectors[kShaderVecFrontMaterialShininess] + 4, m_SpecularExponent);
    }
    WriteBuiltinValues(kShaderVertex);
    WriteBuiltinValues(kShaderFragment);
    return vertex->function && fragment->function;
}

// Looks up the built-in name of each member and copies the matching vector into the block of the
// stage. A member with no vector, or whose 16 bytes would pass the end of the constants, is
// skipped: with a constantSize of 128 the last offset that fits is 112.
void GfxDeviceMetal::WriteBuiltinValues(int stage)
{
    const MetalProgram* program = m_ProgramsInUse[stage];
    uint8_t* block = m_Ring.BlockAddress(stage);
    if (!program || !program->members || !block)
        return;
    for (const FFUniformMember& member : *program->members)
    {
        const int index = VectorIndexFor(member.builtin);
        if (index >= 0 && member.offset + 16 <= program->constantSize)
            memcpy(block + member.offset, m_BuiltinParams.vectors[index], 16);
    }
}

// Fills the matrix members of a generated vertex program; other stages return at once. m_WorldView
// must be current, which BeforeDrawCall sees to before it calls this.
void GfxDeviceMetal::WritePerDrawMatrices(int stage)
{
    const MetalProgram* program = m_ProgramsInUse[stage];
    uint8_t* block = m_Ring.BlockAddress(stage);
    if (!program || !program->members || !block || program->members->size() < (size_t)kMatrixMembers ||
        stage != kShaderVertex)
        return;
    const float inverseScale = m_BuiltinParams.instanceScale[3];
    float worldView[16], mvp[16], invTrans[16], normal[16];
    memcpy(worldView, m_WorldView, 64);
    MetalMultiply(m_BuiltinParams.matrices[kShaderMatProj], worldView, mvp);
    // Normals get their own copy of the matrix. In normalization mode 1 its 3x3 part is multiplied
    // by instanceScale[3]: with a uniform scale of 2 and a factor of 0.5 the axes have length 1
    // again. worldView itself keeps its scale, which positions need.
    Matrix4x4f scaled(worldView);
    if (m_NormalizationMode == 1)
        MetalScaleUpper3x3(scaled.m_Data, inverseScale);
    Matrix4x4f inverse;
    Matrix4x4f::Invert_Full(scaled, inverse);
    // The inverse transpose keeps normals perpendicular to the surface when the scale differs
    // between axes.
    MetalTranspose(inverse.m_Data, invTrans);
    memcpy(normal, scaled.m_Data, 64);
    // Normals are directions, so the translation must not move them.
    normal[12] = normal[13] = normal[14] = 0.0f;
    const float* matrices[4] = {mvp, worldView, invTrans, normal};
    for (int i = 0; i < 4; ++i)
        memcpy(block + (*program->members)[(size_t)i].offset, matrices[i], 64);
    for (int j = 0; j < 8; ++j)
    {
        float texture[16];
        TextureMatrixFor(j, texture);
        memcpy(block + (*program->members)[(size_t)(4 + j)].offset, texture, 64);
    }
}

// Gives the identity for a unit that is not active, so all eight texture matrices of a program
// hold defined values whatever the number of units.
void GfxDeviceMetal::TextureMatrixFor(int unitIndex, float out[16]) const
{
    memcpy(out, kMetalIdentity, 64);
    if (unitIndex >= m_ActiveTextureUnits)
        return;
    const MetalTextureUnit& unit = m_TextureUnits[unitIndex];
    // The world-view matrix is applied first and the matrix of the unit second, so the latter
    // works on eye-space positions.
    if (unit.texGen == 3)
        MetalMultiply(unit.matrix, m_WorldView, out);
    else if (unit.texGen == 4 || unit.texGen == 5)
    {
        memcpy(out, m_WorldView, 64);
        // The scale is measured on the first axis of the world matrix alone, which stands for all
        // three when the scale is uniform. An axis of (0, 2, 0) has length 2 and gives the factor
        // 0.5; a zero axis gives 1 and avoids a division by zero. The matrix of the unit plays no
        // part in these modes.
        const float length = std::sqrt(m_World[0] * m_World[0] + m_World[1] * m_World[1] + m_World[2] * m_World[2]);
        MetalScaleUpper3x3(out, length > 0.0f ? 1.0f / length : 1.0f);
        out[12] = out[13] = out[14] = 0.0f;
    }
    else if (!unit.identity)
        memcpy(out, unit.matrix, 64);
}

// The counterpart of WritePerDrawMatrices for programs that were given to the device. These say by
// index where each built-in value goes, so all candidates are computed first and those with a
// place are then copied into the first constant buffer.
void GfxDeviceMetal::WriteGivenProgramMatrices(int stage)
{
    const GpuProgramParameters* params = m_GivenParams[stage];
    uint8_t* block = m_Ring.BlockAddress(stage);
    if (!params || !block || params->GetConstantBuffers().empty())
        return;
    const BuiltinShaderParamIndices& indices = params->GetBuiltinIndices();
    const int32_t blockSize = params->GetConstantBuffers()[0].size;
    const bool scaled = m_NormalizationMode == 1;
    const float inverseScale = m_BuiltinParams.instanceScale[3];
    // The array starts uninitialized, so a matrix index added to the enum needs a value here
    // before the copy loop reads it.
    float matrices[kBuiltinIndicesEntryCount][16];
    memcpy(matrices[kShaderInstanceMatModelView], m_WorldView, 64);
    MetalMultiply(m_BuiltinParams.matrices[kShaderMatProj], m_WorldView, matrices[kShaderInstanceMatMVP]);
    MetalTranspose(m_WorldView, matrices[kShaderInstanceMatTransposeModelView]);
    Matrix4x4f worldView(m_WorldView), world(m_World), inverse;
    if (scaled)
    {
        // In normalization mode 1 the world-to-object matrix is the inverse of this rescaled world
        // matrix, while object-to-world keeps the full scale. The two are then not exact inverses
        // of each other if the object is scaled.
        MetalScaleUpper3x3(worldView.m_Data, inverseScale);
        MetalScaleUpper3x3(world.m_Data, inverseScale);
    }
    Matrix4x4f::Invert_Full(worldView, inverse);
    MetalTranspose(inverse.m_Data, matrices[kShaderInstanceMatInvTransModelView]);
    memcpy(matrices[kShaderInstanceMatObjectToWorld], m_World, 64);
    Matrix4x4f::Invert_Full(world, inverse);
    memcpy(matrices[kShaderInstanceMatWorldToObject], inverse.m_Data, 64);
    memcpy(matrices[kShaderInstanceMatNormalMatrix], worldView.m_Data, 64);
    matrices[kShaderInstanceMatNormalMatrix][12] = matrices[kShaderInstanceMatNormalMatrix][13] =
        matrices[kShaderInstanceMatNormalMatrix][14] = 0.0f;
    for (int j = 0; j < 8; ++j)
        TextureMatrixFor(j, matrices[kShaderInstanceMatTexture0 + j]);
    for (int i = 0; i < kBuiltinIndicesEntryCount; ++i)
    {
        const BuiltinShaderParamIndices::Entry& entry = indices.entries[i];
        // The scale vector is cut to the rows that the program declares, from 1 to 4 floats;
        // everything else is a full matrix. With 3 rows at gpuIndex 64 the copy takes 12 bytes and
        // needs a blockSize of at least 76. A negative gpuIndex means that the program doesn't use
        // the value.
        const int floats = i == kShaderInstanceVecScale ? std::min(std::max((int)entry.rows, 1), 4) : 16;
        if (entry.gpuIndex < 0 || entry.gpuIndex + 4 * floats > blockSize)
            continue;
        memcpy(block + entry.gpuIndex, i == kShaderInstanceVecScale ? m_BuiltinParams.instanceScale : matrices[i],
               (size_t)floats * 4);
    }
}

// Completes the constants of one draw: the matrices by stage, then the material properties, then
// the commit of the block.
void GfxDeviceMetal::BeforeDrawCall(bool)
{
    if (m_MatrixDirty & 3)
        GetWorldViewMatrix(m_WorldView);
    else
        memcpy(m_WorldView, m_WorldViewCache, 64);
    // The pass is ensured before the encoder is fetched, as the pointer could otherwise be null or
    // belong to an earlier pass.
    MetalEnsurePass();
    MTLRenderCommandEncoder* encoder = GetMetalRenderContext().renderEncoder.get();
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
    {
        // A generated program is checked first, so a given one gets its matrices only while
        // m_ProgramsInUse has no entry for the stage.
        if (m_ProgramsInUse[stage])
            WritePerDrawMatrices(stage);
        else if (m_GivenPrograms[stage])
            WriteGivenProgramMatrices(stage);
        else
            continue;
        if (encoder)
            m_Ring.BindStage(stage, *encoder);
    }
    if (m_MaterialProperties)
    {
        for (int stage = 1; stage < kShaderTypeCount; ++stage)
            if (m_GivenPrograms[stage] && m_GivenParams[stage])
                ApplyMaterialPropertiesMetal(*m_MaterialProperties, *m_GivenParams[stage], stage, *this, m_Ring);
        // The properties count for one draw: without the reset they would leak into the next one.
        m_MaterialProperties.reset();
    }
    // This has to stay last, since the matrices and properties above are still written into the
    // open block.
    m_Ring.CommitBlock();
}

// Builds the pipeline key, gets the pipeline state, writes the constants and applies the states to
// the encoder. False means that the caller must not encode the draw.
bool GfxDeviceMetal::PrepareDraw(const MetalVertexFormat* format, const VertexChannelBindings& bindings)
{
    if (!format)
        return false;
    // This comes before BindFixedFunctionPrograms, which reads it for the program key.
    m_MeshHasColor = bindings.sourceForTarget[2] == kShaderChannelColor;
    GpuProgramMetal* givenVertex = static_cast<GpuProgramMetal*>(m_GivenPrograms[kShaderVertex]);
    GpuProgramMetal* givenFragment = static_cast<GpuProgramMetal*>(m_GivenPrograms[kShaderFragment]);
    // Both stages must be given; with just one of them the generated pair is used for the key and
    // the functions.
    const bool given = givenVertex && givenFragment;
    // The fixed-function programs compute their fog themselves; a given program gets a fog variant.
    const int fogVariant = givenVertex && m_FogParams.fogMode > 0 && m_FogParams.fogMode <= 3 ? m_FogParams.fogMode : 0;
    const bool compiled = given || BindFixedFunctionPrograms(bindings);
    MetalRenderContext& context = GetMetalRenderContext();
    const MetalTargets& targets = context.targets;
    PipelineStateKey key;
    key.vertexProgram = given ? (const void*)givenVertex : m_ProgramsInUse[kShaderVertex];
    key.fragmentProgram = given ? (const void*)givenFragment : m_ProgramsInUse[kShaderFragment];
    key.vertexDescriptor = format->descriptor.get();
    key.blendState = m_Blend;
    for (int i = 0; i < targets.colorCount && i < 4; ++i)
        if (targets.color[i] && targets.color[i]->texture)
            key.colorFormats[i] = targets.color[i]->texture->pixelFormat();
    if (targets.depth && targets.depth->texture)
        key.depthFormat = targets.depth->texture->pixelFormat();
    if (targets.depth && targets.depth->secondTexture)
    {
        key.stencilFormat = targets.depth->secondTexture->pixelFormat();
        key.hasStencil = 1;
    }
    // Generated programs have the fog mode in their own key, so they need no variant here.
    key.fogVariant = given ? fogVariant : 0;
    key.sampleCount = targets.color[0] ? (uint32_t)targets.color[0]->samples : 1;
    key.depthWrite = m_Depth ? (uint8_t)m_Depth->sourceState.depthWrite : 0;
    MetalPipelineFunctions functions;
    if (given)
    {
        functions.vertex = givenVertex->GetFunction(key.fogVariant);
        functions.fragment = givenFragment->GetFunction(key.fogVariant);
    }
    else if (compiled)
    {
        functions.vertex = m_ProgramsInUse[kShaderVertex]->function;
        functions.fragment = m_ProgramsInUse[kShaderFragment]->function;
        functions.label = m_ProgramsInUse[kShaderFragment]->label;
    }
    functions.vertexDescriptor = format->descriptor;
    MTLRenderPipelineStateRef pipeline =
        m_StateCaches.GetPipelineState(*context.device, key, targets.colorCount, functions);
    // This runs even if no pipeline was found, so the block is committed and the one-draw
    // properties are used up before the draw is dropped. It may also start the pass, which is why
    // the encoder is fetched after it.
    BeforeDrawCall(false);
    MTLRenderCommandEncoder* encoder = context.renderEncoder.get();
    if (!encoder)
        return false;
    // Without a pipeline state the draw would be invalid: it is dropped.
    if (!ApplyDrawStates(*encoder, m_EncoderFilter, m_StateCaches, *context.device, pipeline, CurrentDrawStates()))
        return false;
    // The record written by EnableFog is split between the stages: the vertex stage reads the four
    // parameters at its start, the fragment stage the colour 16 bytes further on.
    if (key.fogVariant > 0 && m_FogBuffer)
    {
        encoder->setVertexBuffer(m_FogBuffer, m_FogOffset, 6);
        encoder->setFragmentBuffer(m_FogBuffer, m_FogOffset + 16, 1);
    }
    return true;
}

// Keeps a copy, so the caller may change or free its block at once. The next BeforeDrawCall uses
// it up; a second call before that replaces the first.
void GfxDeviceMetal::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    m_MaterialProperties.reset(new MaterialPropertyBlock(block));
}

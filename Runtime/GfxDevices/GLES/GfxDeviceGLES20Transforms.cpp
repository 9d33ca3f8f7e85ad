// GfxDeviceGLES20: matrices, lights, material, fog, texture transforms and the per-draw
// preparation that turns them into uniforms of the program in use.
#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Utility/ShaderFog.h"
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/VertexLightParams.h"

namespace
{
// Bounds the light slots. SetLight drops an index outside 0 to 3, and DisableLights clears up to
// this limit, so the light vectors of the builtin table must have this many consecutive slots.
const int kLightLimit = 4;
const int kTexGenUnits = 8;

void Copy4(float* out, const float* in, float alpha)
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = alpha;
}

// Uniform scale is applied to the 3x3 part, so inverses and normals see the unscaled object.
Matrix4x4f Scaled(const float* matrix, bool uniformScale, float inverseScale)
{
    Matrix4x4f m(matrix);
    // Only the three axis columns are multiplied; the translation column keeps its value. An axis
    // of length 2 with an inverse scale of 0.5 comes out with length 1.
    if (uniformScale)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m.Get(row, column) *= inverseScale;
    return m;
}

// The per-draw vector's entry keeps the uniform's declared size in rows.
int VectorSize(const BuiltinShaderParamIndices::Entry& entry)
{
    // A declared size of 1 to 4 is used as it stands, and anything else counts as a full vector: 3
    // stays 3, while 0 or 5 becomes 4.
    return entry.rows >= 1 && entry.rows <= 4 ? entry.rows : 4;
}
} // namespace

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    // Bit 1 marks the world matrix as changed. The product with the view is left to
    // GetWorldViewMatrix, so several changes before a draw cost one multiplication.
    m_TransformDirty |= 1;
}

// Also resets the world matrix to identity, so a caller has to set the view first and the world
// after it. Both dirty bits are raised because both factors of the world-view product change here.
void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
    m_TransformDirty |= 3;
    float* view = m_BuiltinParams.matrices[kShaderMatView];
    std::memcpy(view, matrix, 16 * sizeof(float));
    const Matrix4x4f projection(m_BuiltinParams.matrices[kShaderMatProj]);
    const Matrix4x4f viewMatrix(view);
    Matrix4x4f viewProjection;
    // The product uses the projection stored at this moment. SetProjectionMatrix does not refresh
    // it, so the projection must already be in place when the view is set.
    MultiplyMatrices4x4(&projection, &viewMatrix, &viewProjection);
    std::memcpy(m_BuiltinParams.matrices[kShaderMatViewProj], viewProjection.m_Data, sizeof(viewProjection.m_Data));
    Matrix4x4f identity;
    std::memcpy(m_World, identity.m_Data, sizeof(m_World));
}

void GfxDeviceGLES20::SetProjectionMatrix(const float matrix[16])
{
    std::memcpy(m_DeviceProjection, matrix, sizeof(m_DeviceProjection));
    std::memcpy(m_BuiltinParams.matrices[kShaderMatProj], matrix, 16 * sizeof(float));
    // Bit 4 stands apart from the two world-view bits: the projection is no factor of that
    // product, so GetWorldViewMatrix neither tests nor clears it.
    m_TransformDirty |= 4;
}

// Recomputes the cached product only when world or view changed, then copies it out.
// TextureMatrixForUnit and UploadInstanceMatrices read m_WorldView directly, without a dirty
// check, so this has to run before them.
void GfxDeviceGLES20::GetWorldViewMatrix(float outMatrix[16]) const
{
    if (m_TransformDirty & 3)
    {
        const Matrix4x4f view(m_BuiltinParams.matrices[kShaderMatView]);
        const Matrix4x4f world(m_World);
        Matrix4x4f worldView;
        MultiplyMatrices4x4(&view, &world, &worldView);
        std::memcpy(m_WorldView, worldView.m_Data, sizeof(m_WorldView));
        // Clears the world and view bits and leaves the projection bit: a value of 7 becomes 4.
        m_TransformDirty &= ~3;
    }
    std::memcpy(outMatrix, m_WorldView, sizeof(m_WorldView));
}

const float* GfxDeviceGLES20::GetViewMatrix() const
{
    return m_BuiltinParams.matrices[kShaderMatView];
}

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_State.lightingEnabled = on;
    m_State.specularEnabled = separateSpecular;
    m_State.colorMaterial = colorMaterial;
}

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    // Only diffuse keeps the caller's alpha; the other three colors get alpha 1. The values stay
    // in members until BeforeDrawCall copies them to the builtin vectors, which it does only with
    // lighting on.
    Copy4(m_MaterialAmbient, ambient, 1.0f);
    Copy4(m_MaterialDiffuse, diffuse, diffuse[3]);
    Copy4(m_MaterialSpecular, specular, 1.0f);
    Copy4(m_MaterialEmission, emissive, 1.0f);
    // NaN fails the first test and ends at 1, as do values of 1 and above.
    const float clamped = shininess >= 0.0f && shininess < 1.0f ? shininess : (shininess < 0.0f ? 0.0f : 1.0f);
    // The stored range is 0 to 128: an input of 0.5 gives 64, -2 gives 0 and 3 gives 128.
    m_Shininess = clamped * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    Copy4(m_FFColor, color, color[3]);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::DisableLights(int startLight)
{
    // The argument is the number of lights that stay on, clamped to 0 to 4. With 2, slots 2 and 3
    // are reset; with 4 or more, nothing is.
    const int count = startLight < 0 ? 0 : (startLight < kLightLimit ? startLight : kLightLimit);
    m_State.lightCount = count;
    for (int i = count; i < kLightLimit; ++i)
    {
        // A program may still read the slots of disabled lights, so they get a black color and a
        // valid direction along z (w is 0) instead of the values of an earlier light.
        float* position = m_BuiltinParams.vectors[kShaderVecLightPosition0 + i];
        position[0] = position[1] = position[3] = 0.0f;
        position[2] = 1.0f;
        std::memset(m_BuiltinParams.vectors[kShaderVecLightColor0 + i], 0, 4 * sizeof(float));
    }
}

void GfxDeviceGLES20::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= kLightLimit)
        return;
    m_State.lightTypes[light] = data.type;
    SetupVertexLightParams(*this, light, data);
}

void GfxDeviceGLES20::SetAmbient(const float ambient[4])
{
    Copy4(m_Ambient, ambient, ambient[3]);
    Copy4(m_BuiltinParams.vectors[kShaderVecLightModelAmbient], ambient, ambient[3]);
}

void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLES20::DisableFog()
{
    // With fog already off there is nothing to change. Otherwise only mode and density are reset;
    // the other fog settings stay as they were.
    if (m_FogParams.fogMode == kShaderFogNone)
        return;
    m_FogParams.fogMode = kShaderFogNone;
    m_FogParams.fogDensity = 0.0f;
}

void GfxDeviceGLES20::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                          const float matrix[16])
{
    if (unit < 0 || unit >= kMaxGLESTextureUnits)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    state.matrixIsIdentity = identity;
    state.projected = 0;
    // With the identity flag set the old matrix stays in the state, which does no harm because
    // TextureMatrixForUnit checks the flag before it reads the matrix in the modes that use it.
    if (matrix != nullptr && !identity)
        std::memcpy(state.matrix, matrix, sizeof(state.matrix));
    // A dimension of 0 means no new information, so the unit keeps the one it had.
    if (dim != 0)
        state.dimension = dim;
    SetTextureUnitTexGen(state, texGen);
    const uint32_t bit = 1u << unit;
    // Each unit owns one bit in both masks, and it is set or cleared on every call so that a
    // former texgen mode leaves no trace. Unit 3, for example, owns the value 8.
    m_TexGenPositionMask = state.texGenUsesPosition ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = state.texGenUsesNormal ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

bool GfxDeviceGLES20::IsPositionRequiredForTexGenUnit(int unit) const
{
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return unit >= 0 && unit < 32 && (m_TexGenPositionMask >> unit & 1) != 0;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGenUnit(int unit) const
{
    return unit >= 0 && unit < 32 && (m_TexGenNormalMask >> unit & 1) != 0;
}

// The unit is not checked here, so the caller must pass one that exists in the state. The
// world-view product must be up to date, since m_WorldView is read as it is.
void GfxDeviceGLES20::TextureMatrixForUnit(int unit, float out[16]) const
{
    const TextureUnitStateGLES& state = m_State.textures[unit];
    const Matrix4x4f identity;
    switch (state.texGen)
    {
    case -1: // not set since the last invalidation
    case 0:
    case 1:
    case 2:
        std::memcpy(out, state.matrixIsIdentity ? identity.m_Data : state.matrix, 16 * sizeof(float));
        return;
    case 3:
    {
        // The product applies world-view first and the texture matrix second, so the texture
        // matrix works on eye-space positions.
        const Matrix4x4f texture(state.matrixIsIdentity ? identity.m_Data : state.matrix);
        const Matrix4x4f worldView(m_WorldView);
        Matrix4x4f product;
        MultiplyMatrices4x4(&texture, &worldView, &product);
        std::memcpy(out, product.m_Data, sizeof(product.m_Data));
        return;
    }
    case 4:
    case 5:
    {
        // Reflection and normal cube maps want the rotation only, without the object's scale.
        const float length = std::sqrt(m_World[0] * m_World[0] + m_World[1] * m_World[1] + m_World[2] * m_World[2]);
        // The length of the world matrix's first axis stands for the scale of all three. An axis
        // of (0, 2, 0) gives a factor of 0.5; a zero axis gives 1, which avoids a division by
        // zero.
        const float s = length > 0.0f ? 1.0f / length : 1.0f;
        std::memcpy(out, m_WorldView, 16 * sizeof(float));
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                out[row + column * 4] *= s;
        // Directions must not move with the object, so the translation is dropped. The unit's own
        // texture matrix plays no part in these two modes.
        out[12] = out[13] = out[14] = 0.0f;
        return;
    }
    }
    NORVO_ERROR(Format("Unknown TexGen mode %d", state.texGen));
    // An unknown mode still fills the output, so the caller never uploads uninitialized floats.
    std::memcpy(out, identity.m_Data, sizeof(identity.m_Data));
}

// Sends one value where the program expects it: into a uniform block, or to a plain uniform of the
// program in use. Rows of 4 and 3 mean square matrices, and 1 means a vector whose length comes
// from the entry.
void GfxDeviceGLES20::UploadInstanceValue(const BuiltinShaderParamIndices::Entry& entry, UniformValueCache& cache,
                                          int rows, const float* value)
{
    if (entry.constantBufferID != -1)
    {
        const int position = m_UniformBuffers ? m_UniformBuffers->FindBound(entry.constantBufferID) : -1;
        // When the block is not bound, or there are no uniform buffers, the value has no
        // destination and is dropped.
        if (position < 0)
            return;
        SetUniformBlockMember(*m_UniformBuffers, position, entry.gpuIndex, 0, rows,
                              rows == 1 ? VectorSize(entry) : rows, value);
        return;
    }
    if (rows == 4)
        glUniformMatrix4fv(entry.gpuIndex, 1, GL_FALSE, value);
    else if (rows == 3)
    {
        // Picks elements 0-2, 4-6 and 8-10 of the column-major matrix, which leaves out the fourth
        // row and the translation. The packing is done here because glUniformMatrix3fv expects
        // nine tightly packed floats.
        const float upperLeft[9] = {value[0], value[1], value[2], value[4], value[5],
                                    value[6], value[8], value[9], value[10]};
        glUniformMatrix3fv(entry.gpuIndex, 1, GL_FALSE, upperLeft);
    }
    else
        cache.Set(0, entry.gpuIndex, value, VectorSize(entry));
}

// A negative index means the program does not use that value, so its product or inverse is not
// computed at all. The program must be current, since plain uniforms go to the program in use.
void GfxDeviceGLES20::UploadInstanceMatrices(const BuiltinShaderParamIndices& table, UniformValueCache& cache)
{
    typedef BuiltinShaderParamIndices::Entry Entry;
    const Entry* e = table.entries;
    const bool uniformScale = m_TransformScaleType == 1;
    // The fourth component of the scale vector holds the factor that Scaled multiplies by; it is
    // applied only when the transform is marked as uniformly scaled.
    const float inverseScale = m_BuiltinParams.instanceScale[3];
    if (e[kShaderInstanceMatMVP].gpuIndex >= 0)
    {
        const Matrix4x4f projection(m_BuiltinParams.matrices[kShaderMatProj]);
        const Matrix4x4f worldView(m_WorldView);
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&projection, &worldView, &mvp);
        UploadInstanceValue(e[kShaderInstanceMatMVP], cache, 4, mvp.m_Data);
    }
    if (e[kShaderInstanceMatModelView].gpuIndex >= 0)
        UploadInstanceValue(e[kShaderInstanceMatModelView], cache, 4, m_WorldView);
    if (e[kShaderInstanceMatTransposeModelView].gpuIndex >= 0)
    {
        Matrix4x4f transposed(m_WorldView);
        UploadInstanceValue(e[kShaderInstanceMatTransposeModelView], cache, 4, transposed.Transpose().m_Data);
    }
    if (e[kShaderInstanceMatInvTransModelView].gpuIndex >= 0)
    {
        Matrix4x4f inverse;
        Matrix4x4f::Invert_General3D(Scaled(m_WorldView, uniformScale, inverseScale), inverse);
        UploadInstanceValue(e[kShaderInstanceMatInvTransModelView], cache, 4, inverse.Transpose().m_Data);
    }
    if (e[kShaderInstanceMatObjectToWorld].gpuIndex >= 0)
        UploadInstanceValue(e[kShaderInstanceMatObjectToWorld], cache, 4, m_World);
    if (e[kShaderInstanceMatWorldToObject].gpuIndex >= 0)
    {
        Matrix4x4f inverse;
        Matrix4x4f::Invert_General3D(Scaled(m_World, uniformScale, inverseScale), inverse);
        UploadInstanceValue(e[kShaderInstanceMatWorldToObject], cache, 4, inverse.m_Data);
    }
    if (e[kShaderInstanceMatNormalMatrix].gpuIndex >= 0)
    {
        // Once the uniform scale is removed from a rotated object, the 3x3 part is orthogonal and
        // equals its own inverse transpose, so no inversion is needed here.
        const Matrix4x4f scaled = Scaled(m_WorldView, uniformScale, inverseScale);
        UploadInstanceValue(e[kShaderInstanceMatNormalMatrix], cache, 3, scaled.m_Data);
    }
    const Entry& scale = e[kShaderInstanceVecScale];
    if (scale.gpuIndex >= 0)
        UploadInstanceValue(scale, cache, 1, m_BuiltinParams.instanceScale);

    for (int unit = 0; unit < kTexGenUnits; ++unit)
    {
        const Entry& entry = e[kShaderInstanceMatTexture0 + unit];
        if (entry.gpuIndex < 0)
            continue;
        float matrix[16];
        // Units beyond the active count get an identity matrix, so the program sees neither an old
        // matrix nor the state of an inactive unit.
        if (unit >= m_State.textureUnitCount)
            std::memcpy(matrix, Matrix4x4f().m_Data, sizeof(matrix));
        else
            TextureMatrixForUnit(unit, matrix);
        UploadInstanceValue(entry, cache, 4, matrix);
    }
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    m_Targets.BindPending();
    m_UnseenPicture.Apply(IsInsideFrame(), BackBufferIsTarget());
    // The depth buffer may have been written or the framebuffer changed since the state was set.
    ApplyDepthStateGLES2(m_RenderStates, m_UntouchedDepth.Effective(m_WantedDepthState, DepthTestOff()));
    m_UntouchedDepth.NoteDraw(m_WantedDepthState);
    float worldView[16];
    // Called for its side effect: it refreshes m_WorldView, which the uploads below read. The
    // local copy is not used further.
    GetWorldViewMatrix(worldView);

    float(*vectors)[4] = m_BuiltinParams.vectors;
    if (m_State.lightingEnabled)
    {
        Copy4(vectors[kShaderVecFrontMaterialEmission], m_MaterialEmission, m_MaterialEmission[3]);
        Copy4(vectors[kShaderVecFrontMaterialAmbient], m_MaterialAmbient, m_MaterialAmbient[3]);
        Copy4(vectors[kShaderVecFrontMaterialDiffuse], m_MaterialDiffuse, m_MaterialDiffuse[3]);
        Copy4(vectors[kShaderVecFrontMaterialSpecular], m_MaterialSpecular, m_MaterialSpecular[3]);
        // The scalar is repeated in all four components, so it reads the same whichever one the
        // shader takes.
        for (float& c : vectors[kShaderVecFrontMaterialShininess])
            c = m_Shininess;
    }
    if (m_FogParams.fogMode >= kShaderFogLinear)
    {
        Copy4(vectors[kShaderVecFogColor], m_FogParams.fogColor, m_FogParams.fogColor[3]);
        ComputeGlslFogParams(m_FogParams, m_FogParams.fogMode, vectors[kShaderVecFogParams]);
    }
    for (float& c : vectors[kShaderVecAlphaTestReference])
        c = m_RenderStates.alphaTestRef;

    // The kept property block goes over the pass's textures and values.
    ApplyMaterialPropertyTextures();
    const BuiltinShaderParamIndices* table = nullptr;
    UniformValueCache* cache = nullptr;
    if (m_Program != nullptr)
    {
        const std::vector<uint8_t>* values = &m_ProgramValues;
        ApplyMaterialPropertyValues(values);
        // Built after the property block has been applied, because the stream reads the values
        // that the pointer names at that point.
        GlslValueStream stream(*values);
        // Apply may fall back to variant 0 when the wanted fog variant is not there. Parameter
        // table and cache must therefore come from the mode it returns, not from the fog mode, or
        // the locations would belong to another program.
        const int mode = m_Program->Apply(m_State, m_FogParams, &m_BuiltinParams, &stream, m_UniformBuffers);
        table = &m_Program->GetInstanceParams(mode);
        cache = &m_Program->GetUniformCache(mode);
    }
    else
    {
        // Without a program the fixed-function state supplies the colors. They have to be in the
        // builtin vectors before ApplyFixedFunctionProgram reads that table.
        Copy4(vectors[kShaderVecFFColor], m_FFColor, m_FFColor[3]);
        for (int unit = 0; unit < m_State.textureUnitCount && unit < kTexGenUnits; ++unit)
            Copy4(vectors[kShaderVecTexEnvColor0 + unit], m_State.textures[unit].envColor,
                  m_State.textures[unit].envColor[3]);
        ApplyMaterialPropertyStageColors();
        FixedFunctionStateGLES key;
        BuildFixedFunctionState(m_State, m_FogParams.fogMode > 0 ? m_FogParams.fogMode : -1, key);
        FixedFunctionProgramGLES& program = m_FixedFunction.GetProgram(m_State, key);
        // If no program could be made, the table stays null and the instance upload below is
        // skipped.
        if (program.GetProgram() != 0)
        {
            ApplyFixedFunctionProgram(m_State, program, &m_BuiltinParams, nullptr, m_UniformBuffers);
            table = &program.GetInstanceParams();
            cache = &program.GetUniformCache();
        }
    }
    SetBuiltinParamIndices(kShaderVertex, table);
    if (table != nullptr)
        UploadInstanceMatrices(*table, *cache);
    // Comes last because UploadInstanceMatrices may still write into the uniform blocks; an
    // earlier upload would miss this draw's matrices.
    if (m_UniformBuffers)
        m_UniformBuffers->UploadAndBind();
}

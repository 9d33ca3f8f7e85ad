#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"

#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevices/GLES/GLES2VBO.h"
#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/ReadPixelsGLES2.h"
#include "Runtime/GfxDevices/GLES/ReadResolveGLES2.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Runtime/GfxDevices/GLES/SurfaceGrabGLES2.h"
#include "Runtime/GfxDevices/GLES/SurfaceResolveGLES2.h"
#include "Runtime/GfxDevices/GLES/TextureCombinersGLES2.h"
#include "Runtime/GfxDevices/GLES/TextureUploadGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/GpuProgramParameters.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

RenderSurfaceGLES2* Surface(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES2*>(handle);
}

void SetVector(float* out, float x, float y, float z, float w)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

} // namespace

GfxThreadableDevice* CreateGLES20Device()
{
    InitGLES20Caps(GetGraphicsCaps());
    return NORVO_NEW(GfxDeviceGLES20, kMemGfxDevice);
}

GfxDeviceGLES20::GfxDeviceGLES20() : GfxDeviceGLES20("Creating OpenGLES2.0 graphics device\n", 200) {}

GfxDeviceGLES20::GfxDeviceGLES20(const char* creationMessage, int generatedGlslVersion)
    : m_Targets(m_Framebuffers), m_FixedFunction(generatedGlslVersion)
{
    ConsolePrintfDebug("%s", creationMessage);
    SetProjectionMatrix(kIdentity);
    SetViewMatrix(kIdentity);
    std::memcpy(m_WorldView, kIdentity, sizeof(m_WorldView));
    SetVector(m_MaterialAmbient, 1, 1, 1, 1);
    SetVector(m_MaterialDiffuse, 1, 1, 1, 1);
    SetVector(m_MaterialSpecular, 1, 1, 1, 1);
    SetVector(m_MaterialEmission, 0, 0, 0, 1);
    SetVector(m_Ambient, 0, 0, 0, 0);
    SetVector(m_FFColor, 1, 1, 1, 1);
    m_Targets.SetClearHook(&GfxDeviceGLES20::ClearDiscarded, this);

    ResetCommonState();
    InvalidateState();
    SetRendererProperties(kGfxRendererOpenGLES20, true, true, false);
    m_BackBufferColorSurface = m_Targets.GetBackBufferColor();
    m_BackBufferDepthSurface = m_Targets.GetBackBufferDepth();
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    m_BackBufferDepthFormat =
        depthBits == 0 ? kBackBufferDepthNone : (depthBits == 16 ? kBackBufferDepth16 : kBackBufferDepth24);
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    m_DynamicVBO.reset();
    m_FixedFunction.Destroy();
    m_ProgramValues.clear();
}

void GfxDeviceGLES20::ClearDiscarded(void* device, int clearFlags)
{
    const float black[4] = {0, 0, 0, 1};
    static_cast<GfxDeviceGLES20*>(device)->Clear(clearFlags, black, 1.0f, 0);
}

void GfxDeviceGLES20::ResetBuiltinVectors()
{
    float(*vectors)[4] = m_BuiltinParams.vectors;
    for (int i = kShaderVecFrontMaterialEmission; i <= kShaderVecFrontMaterialShininess; ++i)
        SetVector(vectors[i], 1, 1, 1, 1);
    for (int i = kShaderVecAlphaTestReference; i <= kShaderVecFogParams; ++i)
        SetVector(vectors[i], 0, 0, 0, 0);
    SetVector(vectors[kShaderVecFFColor], 1, 1, 1, 1);
    for (int i = 0; i < 8; ++i)
        SetVector(vectors[kShaderVecTexEnvColor0 + i], 0, 0, 0, 0);
}

void GfxDeviceGLES20::InvalidateState()
{
    m_FogParams.fogMode = -1;
    SetVector(m_FogParams.fogColor, -1, -1, -1, -1);
    m_FogParams.fogStart = m_FogParams.fogEnd = m_FogParams.fogDensity = -1.0f;
    m_State.Invalidate();
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    m_ScissorEnabled = 1;
    m_TransformDirty = 7;
    m_Targets.BindPending();
    m_RenderStates.Invalidate(m_StateObjects);
    m_WantedDepthState = m_RenderStates.currentDepthState;
    m_UntouchedDepth.Forget();
    glDepthFunc(GL_NEVER);
    ResetBuiltinVectors();
    m_UnseenPicture.Apply(false, false); // a plug-in's own drawing is drawn
}

void GfxDeviceGLES20::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    m_Targets.BindPending();
    m_UnseenPicture.Apply(IsInsideFrame(), BackBufferIsTarget());
    ClearGLES2(m_RenderStates, m_StateObjects, clearFlags, color, depth, stencil, m_Targets.ActiveTakesColor());
    m_WantedDepthState = m_RenderStates.currentDepthState;
    if (clearFlags & kGfxClearDepth)
        m_UntouchedDepth.NoteDepthCleared(depth, glIsEnabled(GL_SCISSOR_TEST) == GL_FALSE);
}

const DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const BlendStateDesc& state)
{
    return m_StateObjects.GetBlendState(state);
}

const DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const DepthStateDesc& state)
{
    return m_StateObjects.GetDepthState(state);
}

const DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const StencilStateDesc& state)
{
    return m_StateObjects.GetStencilState(state);
}

const DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const RasterStateDesc& state)
{
    return m_StateObjects.GetRasterState(state);
}

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    ApplyBlendStateGLES2(m_RenderStates, state, alphaRef, m_Targets.ActiveTakesColor(),
                         m_Targets.ActiveIsMultisampled());
    m_State.alphaFunc = m_RenderStates.alphaTestFunc;
}

void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    ApplyRasterStateGLES2(m_RenderStates, state);
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    m_WantedDepthState = state;
    ApplyDepthStateGLES2(m_RenderStates, m_UntouchedDepth.Effective(state, DepthTestOff()));
}

const DeviceDepthState* GfxDeviceGLES20::DepthTestOff()
{
    DepthStateDesc off;
    off.depthWrite = 0;
    off.depthFunc = kFuncDisabled;
    return m_StateObjects.GetDepthState(off);
}

void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    ApplyStencilStateGLES2(m_RenderStates, state, stencilRef);
}

void GfxDeviceGLES20::SetUserBackfaceMode(bool enable)
{
    if (m_State.userBackfaceMode == uint8_t(enable))
        return;
    m_State.userBackfaceMode = uint8_t(enable);
    ApplyFrontFace(m_State);
}

void GfxDeviceGLES20::SetNormalizationBackface(int normalizeMode, bool backface)
{
    m_TransformScaleType = normalizeMode;
    if (m_State.oddNegativeScale == uint8_t(backface))
        return;
    m_State.oddNegativeScale = uint8_t(backface);
    ApplyFrontFace(m_State);
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    std::memcpy(m_Viewport, rect, sizeof(rect));
    m_Targets.SetViewport(x, y, width, height);
}

void GfxDeviceGLES20::GetViewport(int outValues[4]) const
{
    std::memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    if (m_ScissorEnabled != 1)
    {
        glEnable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    const int rect[4] = {x, y, width, height};
    std::memcpy(m_Scissor, rect, sizeof(rect));
    m_Targets.SetScissor(x, y, width, height);
}

void GfxDeviceGLES20::DisableScissor()
{
    if (m_ScissorEnabled == 0)
        return;
    glDisable(GL_SCISSOR_TEST);
    m_ScissorEnabled = 0;
}

void GfxDeviceGLES20::GetScissorRect(int outValues[4]) const
{
    std::memcpy(outValues, m_Scissor, sizeof(m_Scissor));
}

TextureCombinersHandle GfxDeviceGLES20::CreateTextureCombiners(int count, const ShaderKit::TextureStage* stages,
                                                               const ShaderKit::PropertySheet*, bool, bool)
{
    // Each stage takes a texture-coordinate attribute beside position, normal and colour.
    if (count < 0 || count + 3 >= GetGraphicsCapsGLES().maxVertexAttribs || (count > 0 && stages == nullptr))
        return nullptr;
    TextureCombinersGLES2* combiners = new TextureCombinersGLES2;
    combiners->count = count;
    combiners->stages.assign(stages, stages + count);
    return combiners;
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    if (textureCombiners == m_Combiners)
        m_Combiners = nullptr;
    delete static_cast<TextureCombinersGLES2*>(textureCombiners);
    textureCombiners = nullptr;
}

void GfxDeviceGLES20::SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners,
                                                    const TexEnvData* texEnvData, const float (*colors)[4])
{
    const int kTransformedTextureUnits = 8;
    const TextureCombinersGLES2* combiners = static_cast<const TextureCombinersGLES2*>(textureCombiners);
    const int limit = GetGraphicsCaps().maxTexImageUnits < kMaxGLESTextureUnits ? GetGraphicsCaps().maxTexImageUnits
                                                                                : kMaxGLESTextureUnits;
    const int count = combiners != nullptr && texEnvData != nullptr ? combiners->count : 0;
    const int units = count < limit ? count : limit;
    ForgetMaterialProperties();
    ForgetBlockTextures();
    m_Combiners = combiners;
    // Units past this pass no longer count, so an untextured draw after a textured one builds its
    // program from the units it really uses.
    m_State.textureUnitCount = units;
    for (int unit = 0; unit < units; ++unit)
    {
        const TexEnvData& env = texEnvData[unit];
        const TextureDimension dimension = env.flags & kTexEnvDimensionMask;
        SetTexture(kShaderFragment, unit, unit, env.textureID, dimension, env.mipBias);
        RememberPassTexture(unit, env.textureID, dimension);
        if (unit < kTransformedTextureUnits)
            SetTextureTransform(unit, dimension, (env.flags & kTexEnvTexGenMask) >> kTexEnvTexGenShift,
                                (env.flags & kTexEnvIdentityMatrix) != 0, env.matrix);
        TextureUnitStateGLES& state = m_State.textures[unit];
        if (colors != nullptr)
            std::memcpy(state.envColor, colors[unit], sizeof(state.envColor));
        state.colorCombiner = combiners->stages[size_t(unit)].colorCombiner;
        state.alphaCombiner = combiners->stages[size_t(unit)].alphaCombiner;
    }
    const uint32_t keep = units >= 32 ? 0xFFFFFFFFu : (1u << units) - 1u;
    m_TexGenPositionMask &= keep;
    m_TexGenNormalMask &= keep;
    m_Program = nullptr;
    m_ProgramParams = nullptr;
    m_ProgramValues.clear();
    SelectTextureUnit(0);
}

void GfxDeviceGLES20::SelectTextureUnit(int unit)
{
    if (m_State.activeTextureUnit == unit)
        return;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    m_State.activeTextureUnit = unit;
}

void GfxDeviceGLES20::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float)
{
    if (unit < 0 || unit >= kMaxGLESTextureUnits)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    const GLuint name = GLuint(GetGLTextureNameMap().Find(texture));
    SelectTextureUnit(unit);
    if (unit < m_State.textureUnitCount && state.texture == int32_t(name))
        return;
    if (dim == 4)
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    else if (dim == 2)
        glBindTexture(GL_TEXTURE_2D, name);
    if (unit >= m_State.textureUnitCount)
        m_State.textureUnitCount = unit + 1;
    state.texture = int32_t(name);
    state.dimension = dim;
    if (state.texGen == -1)
        state.texGen = 0;
    const uint32_t bit = 1u << unit;
    m_TexGenPositionMask = state.texGenUsesPosition ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = state.texGenUsesNormal ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap, int)
{
    GLTextureNameMap& names = GetGLTextureNameMap();
    if (names.Find(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        names.Set(texture, intptr_t(name));
    }
    SetTexture(kShaderFragment, 0, 0, texture, dim, INFINITY);
    const GLenum target = dim == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasAnisoFilter)
        glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        anisoLevel < caps.maxAnisoLevel ? anisoLevel : caps.maxAnisoLevel);
    const GLint glWrap = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, glWrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, glWrap);
    if (filter == 2 && !hasMipMap)
        filter = 1;
    const GLint magnification = filter == 0 ? GL_NEAREST : GL_LINEAR;
    static const GLint kMipmapped[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    const GLint minification = hasMipMap && filter >= 0 && filter <= 2 ? kMipmapped[filter] : magnification;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnification);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minification);
    // Unit 0 must not keep the texture bound: a later upload through another id would land in it.
    SetTexture(kShaderFragment, 0, 0, 0, 2, INFINITY);
}

void GfxDeviceGLES20::FinishBeforeReupload(TextureID texture)
{
    if (!GetGraphicsCapsGLES().finishBeforeTextureReupload || m_FinishedBeforeReupload ||
        GetGLTextureNameMap().Find(texture) == 0)
        return;
    glFinish();
    m_FinishedBeforeReupload = true;
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int,
                                      int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                      int skipMipLevels, int, int colorSpace)
{
    FinishBeforeReupload(texture);
    UploadTexture2DGLES2(*this, texture, dimension, srcData, width, height, format, mipCount, uploadFlags,
                         skipMipLevels, colorSpace);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int, int mipLevel, int x, int y,
                                             int width, int height, int format, int colorSpace)
{
    FinishBeforeReupload(texture);
    UploadTextureSubImage2DGLES2(*this, texture, srcData, mipLevel, x, y, width, height, format, colorSpace);
    // The upload selected unit 0 behind the cache's back.
    m_State.activeTextureUnit = 0;
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* srcData, int, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    FinishBeforeReupload(texture);
    UploadTextureCubeGLES2(*this, texture, srcData, faceDataSize, size, format, mipCount, uploadFlags, colorSpace);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    NORVO_ERROR("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    GLTextureNameMap& names = GetGLTextureNameMap();
    const GLuint name = GLuint(names.Find(texture));
    if (name == 0)
        return;
    UnregisterExternalAllocation(TextureAllocationKey(texture));
    glDeleteTextures(1, &name);
    for (TextureUnitStateGLES& unit : m_State.textures)
        if (unit.texture == int32_t(name))
            ResetTextureUnitState(unit);
    names.Erase(texture);
}

GpuProgram* GfxDeviceGLES20::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    return new GlslGpuProgramGLES(m_State, source, output.CreateParams(), output.CreateChannels(),
                                  GetCurrentShaderName());
}

bool GfxDeviceGLES20::IsShaderActive(ShaderType) const
{
    return m_Program != nullptr;
}

// Sub-programs belong to the shader system, which frees them itself.
void GfxDeviceGLES20::DestroySubProgram(ShaderKit::SubProgram*) {}

void GfxDeviceGLES20::DestroyGpuProgram(GpuProgram* program)
{
    if (program != nullptr && program == m_Program)
    {
        m_Program = nullptr;
        m_ProgramParams = nullptr;
        m_ProgramValues.clear();
        SetBuiltinParamIndices(kShaderVertex, nullptr);
    }
    GfxDevice::DestroyGpuProgram(program);
}

void GfxDeviceGLES20::SetShadersThreadable(const VertexChannelBindings*, GpuProgram* programs[kShaderTypeCount],
                                           const GpuProgramParameters* params[kShaderTypeCount],
                                           const uint8_t* paramsBuffer[kShaderTypeCount])
{
    GlslGpuProgramGLES* program = dynamic_cast<GlslGpuProgramGLES*>(programs[kShaderVertex]);
    ForgetMaterialProperties();
    ForgetBlockTextures();
    m_Combiners = nullptr;
    if (program == nullptr || !program->IsSupported())
    {
        m_Program = nullptr;
        m_ProgramParams = nullptr;
        m_ProgramValues.clear();
        return;
    }
    m_Program = program;
    m_ProgramParams = params[kShaderVertex] ? params[kShaderVertex] : &program->GetParams(0);
    const uint8_t* values = paramsBuffer[kShaderVertex];
    if (values == nullptr)
    {
        m_ProgramValues.clear();
        return;
    }
    m_ProgramValues.assign(values, values + m_ProgramParams->GetValuesSize());
    // The prepared textures follow the values, before the buffers. Each goes to the unit that the
    // program's sampler of its name reads: the shader's own texture bindings may list the textures in
    // another order than the program's samplers were given units, and then name a texture twice. A
    // texture that no sampler of the program reads is not bound (it would take another one's unit).
    const std::vector<GpuProgramParameters::TextureParameter>& textures = m_ProgramParams->GetTextureParams();
    const size_t tail =
        textures.size() * kPreparedTextureSize + m_ProgramParams->GetBufferParams().size() * 4; // a buffer handle each
    if (textures.empty() || m_ProgramValues.size() < tail)
        return;
    const uint8_t* at = m_ProgramValues.data() + m_ProgramValues.size() - tail;
    for (const GpuProgramParameters::TextureParameter& texture : textures)
    {
        TexEnvData data;
        std::memcpy(&data, at, sizeof(data));
        const int unit = program->FindSamplerUnit(texture.nameID);
        if (unit >= 0)
        {
            ApplyTexEnvData(unit, unit, data);
            RememberPassTexture(unit, data.textureID, data.flags & kTexEnvDimensionMask);
        }
        at += kPreparedTextureSize;
    }
}

void GfxDeviceGLES20::RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex)
{
    GetGLTextureNameMap().Set(texture, nativeTex);
}

void* GfxDeviceGLES20::GetNativeTexturePointer(TextureID id)
{
    return reinterpret_cast<void*>(GetGLTextureNameMap().Find(id));
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    VBO* vbo = new GLES2VBO(*this, m_State);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    UnregisterVBO(vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    return GetDynamicGLES2VBO();
}

DynamicGLES2VBO& GfxDeviceGLES20::GetDynamicGLES2VBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO.reset(new DynamicGLES2VBO(*this, m_State));
    return *m_DynamicVBO;
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    if (m_Immediate.RunIsFull())
        m_Immediate.Flush(*this, m_State, GetDynamicGLES2VBO());
    m_Immediate.AddVertex(x, y, z);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    m_Immediate.End(*this, m_State, GetDynamicGLES2VBO());
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                              int, TextureDimension dim, int colorFormat,
                                                              uint32_t createFlags)
{
    return CreateColorSurfaceGLES2(textureID, 0, width, height, dim, createFlags, colorFormat, samples);
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                              TextureDimension, int depthFormat, uint32_t createFlags)
{
    return CreateDepthSurfaceGLES2(textureID, 0, width, height, createFlags, depthFormat, samples);
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    RenderSurfaceGLES2* surface = Surface(rs);
    if (surface == nullptr || surface->external)
        return;
    m_Targets.DestroySurface(surface);
    rs = nullptr;
    // Freeing GL objects may leave state the caches no longer describe: issue everything afresh.
    InvalidateState();
}

void GfxDeviceGLES20::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int mipLevel, int cubemapFace)
{
    RenderSurfaceGLES2* colors[4] = {};
    for (int i = 0; i < count && i < 4; ++i)
        colors[i] = Surface(colorHandles[i]);
    if (m_Targets.SetRenderTargets(count, colors, Surface(depthHandle), mipLevel, cubemapFace))
    {
        m_FrameStats.renderTargetChanges += 1;
        // The colour mask depends on whether the target takes colour: the next blend state re-applies.
        m_RenderStates.currentBlendState = nullptr;
    }
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    ResolveRenderSurfaceGLES2(m_Targets, Surface(srcHandle), Surface(dstHandle));
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& rs)
{
    m_Targets.MarkSurfaceContentsDiscarded(Surface(rs));
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int index)
{
    return m_Targets.GetActiveColor(index);
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return m_Targets.GetActiveDepth();
}

void GfxDeviceGLES20::SetBackBufferSurfaces(const RenderSurfaceGLES2& color, const RenderSurfaceGLES2& depth,
                                            GLuint framebuffer)
{
    m_Targets.SetBackBufferSurfaces(color, depth, framebuffer);
}

void GfxDeviceGLES20::RegisterFramebuffer(RenderSurfaceGLES2* color, RenderSurfaceGLES2* depth, GLuint framebuffer)
{
    RenderTargetSetupGLES2 setup;
    setup.color[0] = color;
    setup.depth = depth;
    m_Framebuffers.Register(setup, framebuffer);
}

void GfxDeviceGLES20::MarkBackBufferForClearing(bool clear)
{
    m_Targets.MarkBackBufferForClearing(clear);
}

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
    m_Targets.MarkBackBufferForClearing(true);
}

void GfxDeviceGLES20::EndFrame()
{
    m_Targets.DiscardBackBufferDepth();
    m_FinishedBeforeReupload = false;
    m_InsideFrame = false;
    m_UnseenPicture.Apply(false, false);
}

bool GfxDeviceGLES20::BackBufferIsTarget()
{
    return m_Targets.GetActiveColor() == m_Targets.GetBackBufferColor();
}

void GfxDeviceGLES20::PresentFrame()
{
    if (GetGLESShellServices().presentFrame)
        GetGLESShellServices().presentFrame();
}

bool GfxDeviceGLES20::HandleInvalidState()
{
    bool usable = true, recreated = false;
    if (GetGLESShellServices().queryContext)
        GetGLESShellServices().queryContext(&usable, &recreated);
    if (!usable)
        return false;
    if (recreated)
        ReloadResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES20::ReloadResources()
{
    // Every GL object is gone: forget their names, then make them again from what is still held.
    // The generated programs go before anything is made anew, so their stale names cannot meet
    // (and delete) the reloaded shaders.
    SetBuiltinParamIndices(kShaderVertex, nullptr);
    m_FixedFunction.Destroy();
    ForEachVBORecreateBuffers();
    ReloadGraphicsResources(7);
    m_Targets.ForgetFramebuffers();
    m_Immediate.ForgetBuffers();
    InvalidateState();
}

void GfxDeviceGLES20::FinishRendering()
{
    glFinish();
}

void GfxDeviceGLES20::AcquireThreadOwnership()
{
    if (GetGLESShellServices().acquireContext)
        GetGLESShellServices().acquireContext();
}

void GfxDeviceGLES20::ReleaseThreadOwnership()
{
    if (GetGLESShellServices().releaseContext)
        GetGLESShellServices().releaseContext();
}

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    m_UnseenPicture.NoteBackBufferRead("A screenshot");
    m_Targets.BindPending();
    ReadResolveGLES2 resolve(*this, m_Targets, m_Framebuffers);
    DiscardGLErrors(); // only this read's own failure counts
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    const bool read = glGetError() == GL_NO_ERROR;
    DiscardGLErrors();
    return read;
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    if (BackBufferIsTarget())
        m_UnseenPicture.NoteBackBufferRead("A read-back of the screen");
    m_Targets.BindPending();
    ReadResolveGLES2 resolve(*this, m_Targets, m_Framebuffers);
    return ReadPixelsGLES2(image, left, bottom, width, height, destX, destY);
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle rd, int x, int y, int width,
                                            int height)
{
    RenderSurfaceGLES2* destination = Surface(rd);
    if (destination == nullptr || destination->external)
        return;
    if (BackBufferIsTarget())
        m_UnseenPicture.NoteBackBufferRead("A grab of the screen");
    m_Targets.BindPending();
    const RenderSurfaceGLES2* active = m_Targets.GetActiveColor();
    if (CanResolveActiveForReadGLES2(m_Targets) && x == 0 && y == 0 && uint32_t(width) == active->width &&
        uint32_t(height) == active->height)
    {
        // The whole target: the resolve itself fills the destination.
        GLint saved = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
        m_Targets.ResolveBoundInto(destination);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
        return;
    }
    ReadResolveGLES2 resolve(*this, m_Targets, m_Framebuffers);
    // Bound through the unit cache, so later binds on unit 0 are not skipped as already done.
    SetTexture(kShaderFragment, 0, 0, destination->textureID, 2, INFINITY);
    GrabIntoRenderSurfaceGLES2(destination, x, y, width, height);
}

int GfxDeviceGLES20::GetDefaultRTFormat() const
{
    return GetRTFormatOfColorSurface(m_Targets.GetActiveColor());
}

int GfxDeviceGLES20::GetRTFormatOfColorSurface(const RenderSurfaceBase* surface) const
{
    const RenderSurfaceGLES2* color = static_cast<const RenderSurfaceGLES2*>(surface);
    const int format = color != nullptr && !color->external ? int(color->colorFormat) : m_Targets.GetBackBufferFormat();
    return format >= 0 && format < kRTFormatCount && GetGraphicsCaps().supportsRenderTextureFormat[format] ? format : 0;
}

int GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    const int kHalfFloatColor = 2;
    return GetGraphicsCaps().supportsRenderTextureFormat[kHalfFloatColor] ? kHalfFloatColor : GetDefaultRTFormat();
}

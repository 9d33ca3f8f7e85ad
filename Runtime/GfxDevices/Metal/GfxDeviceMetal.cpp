/*
 * Holds the engine's current render state for Metal and tracks which parts of it the encoder has
 * yet to receive. Most fixed-state setters store a value and raise a dirty flag in m_EncoderFilter
 * when it changed; CurrentDrawStates then gathers the values for a draw. Passes, targets, viewport
 * and scissor live in the shared render context instead, so the device must forget its record of
 * bindings whenever a pass ends and another encoder will follow. StartFrame sets up the back
 * buffer and the constant ring's frame, and PresentFrame closes the pass and resets the state.
 */
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalMatrixMath.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevices/Metal/MetalBufferFunctions.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"
#include "Runtime/GfxDevices/Metal/MetalVBO.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

// The device must not be null, because m_Ring is built from the dereferenced m_MetalDevice. That
// works only while m_MetalDevice is declared before m_Ring in the class, since members are
// initialised in declaration order.
GfxDeviceMetal::GfxDeviceMetal(MTLDeviceRef device) : m_MetalDevice(device), m_Ring(*m_MetalDevice)
{
    MetalRenderContext& context = GetMetalRenderContext();
    // The parameter is empty after this move; m_MetalDevice keeps its own reference.
    context.device = std::move(device);
    m_Ring.ResetRing();
    ResetCommonState();
    SetRendererProperties(kGfxRendererMetal, true, false, false);
    m_MaxQueuedFrames = -1;
    m_BackBufferDepthFormat = 2;
    context.backBufferColor = RenderSurfaceMetal();
    context.backBufferColor.isBackBuffer = context.backBufferColor.isColor = true;
    context.backBufferDepth = RenderSurfaceMetal();
    context.backBufferDepth.isBackBuffer = true;
    // These point into the shared context, so StartFrame can replace the surfaces' contents
    // without changing the pointers.
    m_BackBufferColorSurface = &context.backBufferColor;
    m_BackBufferDepthSurface = &context.backBufferDepth;
    memcpy(m_World, kMetalIdentity, sizeof(m_World));
    memcpy(m_Projection, kMetalIdentity, sizeof(m_Projection));
    memcpy(m_WorldView, kMetalIdentity, sizeof(m_WorldView));
    memcpy(m_WorldViewCache, kMetalIdentity, sizeof(m_WorldViewCache));
    m_Ring.BeginRingFrame(0);
    InvalidateState();
    ResetFrameStats();
    const float ones[4] = {1, 1, 1, 1};
    m_DefaultAttributes = NewMetalBuffer(ones, sizeof(ones));
    m_FogBuffer = NewMetalBuffer(nullptr, kMetalFogBufferSize);
    if (m_FogBuffer)
        m_FogBuffer->setLabel("FogConstantBuffer");
    std::fill(m_LastFog, m_LastFog + 8, -1.0f);
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    // The registry's textures belong to this device's Metal device.
    ClearMetalTextures();
    ReleaseScratchIndices();
    m_DynamicVBO.reset();
    m_Ring.ResetRing();
    m_FogBuffer.reset();
    m_DefaultAttributes.reset();
    // m_Surfaces is destroyed only after this body has run, so the context has to be detached from
    // it here.
    MetalRenderContext& context = GetMetalRenderContext();
    // The targets may point at surfaces about to go.
    context.targets = MetalTargets();
    context.renderEncoder.reset();
    context.passState = kMetalPassPending;
}

// Puts the cached state back to "nothing set" and drops immediate vertices not yet drawn. With the
// state pointers null, the next setter call with a real state sees a change and raises its dirty
// flag. Matrices, lighting, wireframe and the backface flags are kept.
void GfxDeviceMetal::InvalidateState()
{
    m_Immediate.clear();
    m_CurrentVertex = MetalImmediateVertex();
    m_ImmediateColorGiven = false;
    m_Blend = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_Raster = nullptr;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        m_GivenPrograms[stage] = nullptr;
        m_GivenParams[stage] = nullptr;
    }
    ForgetEncoderBindings();
    m_StencilRef = -1;
    m_ActiveTextureUnits = 0;
    ResetTextureUnits();
    // ResetTextureUnits clears the flags of each unit but not these masks, so the two have to be
    // reset together.
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
}

void GfxDeviceMetal::ForgetEncoderBindings()
{
    // A new encoder starts with nothing bound.
    m_EncoderFilter.Invalidate();
    for (TextureID* stage : m_BoundTextures)
        std::fill(stage, stage + 32, (TextureID)-1);
    for (int stream = 0; stream < 4; ++stream)
    {
        m_BoundVertexBuffers[stream].reset();
        // Offsets are held as int64_t, so -1 can't equal any uint32_t offset given to
        // SetVertexBufferCached.
        m_BoundVertexOffsets[stream] = -1;
    }
    for (const MetalProgram*& program : m_ProgramsInUse)
        program = nullptr;
}

void GfxDeviceMetal::ResetTextureUnits()
{
    for (MetalTextureUnit& unit : m_TextureUnits)
    {
        memcpy(unit.matrix, kMetalIdentity, sizeof(unit.matrix));
        std::fill(unit.color, unit.color + 4, -1.0f);
        unit.colorCombiner = unit.alphaCombiner = -1;
        unit.dimension = 0;
        unit.texGen = 255;
        unit.identity = true;
        unit.projective = unit.usesPosition = unit.usesNormal = false;
    }
}

void GfxDeviceMetal::Clear(int clearFlags, const float color[4], float depth, int stencil)
{
    // A clear inside an open pass would be a quad drawn by the texture library's clear; the
    // device draws none, so an in-pass clear ends the pass and begins one that clears.
    if (MetalClear(clearFlags, color, depth, stencil))
        return;
    MetalRenderContext& context = GetMetalRenderContext();
    // A copy, not a reference: the new pass must draw to the same targets whatever MetalEndPass
    // does to the context's own.
    const MetalTargets targets = context.targets;
    MetalEndPass();
    context.targets = targets;
    context.passState = kMetalPassPending;
    // The pending pass will open a new encoder, so bindings remembered from the old one would
    // wrongly suppress rebinding.
    ForgetEncoderBindings();
    MetalClear(clearFlags, color, depth, stencil);
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable)
{
    if (enable == GetInvertProjectionMatrix())
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    m_MatrixDirty |= 4;
    // CurrentDrawStates passes the inversion along with the depth, stencil and raster states, so
    // both groups have to be sent again.
    m_EncoderFilter.depthStencilDirty = m_EncoderFilter.rasterDirty = true;
}

// The raster, depth and stencil setters detect a change by comparing the pointers these Create
// methods return, not the contents behind them.
const DeviceBlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDesc& state)
{
    return m_States.GetBlendState(state);
}

const DeviceDepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDesc& state)
{
    return m_States.GetDepthState(state);
}

const DeviceStencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDesc& state)
{
    return m_States.GetStencilState(state);
}

const DeviceRasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDesc& state)
{
    return m_States.GetRasterState(state);
}

// Raises no dirty flag, as blending is not part of CurrentDrawStates; in Metal it belongs to the
// pipeline state. The reference fills all four components, so 0.5 is stored as (0.5, 0.5, 0.5,
// 0.5).
void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_Blend = state;
    std::fill(m_BuiltinParams.vectors[kShaderVecAlphaTestReference],
              m_BuiltinParams.vectors[kShaderVecAlphaTestReference] + 4, alphaRef);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    if (state != m_Raster)
        m_EncoderFilter.rasterDirty = true;
    m_Raster = state;
}

// Depth and stencil share one dirty flag because Metal combines both in a single depth-stencil
// state object.
void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state != m_Depth)
        m_EncoderFilter.depthStencilDirty = true;
    m_Depth = state;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value counts too: the same state with a new reference must still reach the
    // encoder.
    if (state != m_Stencil || stencilRef != m_StencilRef)
        m_EncoderFilter.depthStencilDirty = true;
    m_Stencil = state;
    m_StencilRef = stencilRef;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    if (enable != m_UserBackface)
        m_EncoderFilter.rasterDirty = true;
    m_UserBackface = enable;
}

void GfxDeviceMetal::SetWireframe(bool wire)
{
    if (wire != m_Wireframe)
        m_EncoderFilter.rasterDirty = true;
    m_Wireframe = wire;
}

void GfxDeviceMetal::SetNormalizationBackface(int normalizeMode, bool backface)
{
    // Stored without a flag, because only the backface part enters the raster state.
    m_NormalizationMode = normalizeMode;
    if (backface != m_MirroredBackface)
        m_EncoderFilter.rasterDirty = true;
    m_MirroredBackface = backface;
}

// A snapshot of borrowed pointers, which are null after InvalidateState until the setters have run
// again.
MetalDrawStates GfxDeviceMetal::CurrentDrawStates() const
{
    MetalDrawStates states;
    states.depth = m_Depth;
    states.stencil = m_Stencil;
    states.stencilRef = m_StencilRef;
    states.raster = m_Raster;
    states.invertedProjection = GetInvertProjectionMatrix();
    states.mirroredBackface = m_MirroredBackface;
    states.userBackface = m_UserBackface;
    states.wireframe = m_Wireframe;
    return states;
}

void GfxDeviceMetal::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    MetalSetViewport(rect);
}

// Reads the shared context, as the device keeps no copy; outValues needs room for four ints.
void GfxDeviceMetal::GetViewport(int outValues[4]) const
{
    std::copy(GetMetalRenderContext().viewport, GetMetalRenderContext().viewport + 4, outValues);
}

void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    MetalSetScissor(rect);
}

// Metal has no switch that turns the scissor test off, so the rectangle is reset instead.
void GfxDeviceMetal::DisableScissor()
{
    MetalResetScissor();
}

void GfxDeviceMetal::GetScissorRect(int outValues[4]) const
{
    std::copy(GetMetalRenderContext().scissor, GetMetalRenderContext().scissor + 4, outValues);
}

// Looks only at programs given from outside, so a draw with generated fixed-function programs
// reports no active shader. An out-of-range type gives false.
bool GfxDeviceMetal::IsShaderActive(ShaderType type) const
{
    return type >= 0 && type < kShaderTypeCount && m_GivenPrograms[type] != nullptr;
}

// The caller gives the buffer back through DeleteVBO, which also takes it off the list that
// RegisterVBO put it on.
VBO* GfxDeviceMetal::CreateVBO()
{
    MetalVBO* vbo = new MetalVBO(*this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo)
{
    if (!vbo)
        return;
    // Must come before the delete, so that the list never holds a dangling pointer.
    UnregisterVBO(vbo);
    delete vbo;
}

// Made on first use and kept until the destructor, so the reference stays valid for the device's
// lifetime.
DynamicVBO& GfxDeviceMetal::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO.reset(new DynamicMetalVBO(*this));
    return *m_DynamicVBO;
}

void GfxDeviceMetal::BeginFrame()
{
    m_InsideFrame = true;
    MetalEnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame()
{
    m_InsideFrame = false;
}

// Ends the pass and forgets all bindings, so the next frame has to set its states, textures and
// programs again.
void GfxDeviceMetal::PresentFrame()
{
    MetalEndPass();
    InvalidateState();
}

void GfxDeviceMetal::StartFrame(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth, int frameIndex)
{
    MetalEnsureCommandBuffer();
    MetalSetBackBufferSurfaces(color, depth);
    MetalRenderContext& context = GetMetalRenderContext();
    // Last frame's back-buffer contents are not loaded. The mode is set before SetRenderTargets
    // receives the surfaces.
    context.backBufferColor.loadMode = context.backBufferDepth.loadMode = kMetalLoadNotNeeded;
    RenderSurfaceHandle colors[1] = {&context.backBufferColor};
    SetRenderTargets(1, colors, &context.backBufferDepth, 0, 0);
    // FrameCompleted later reports the same index from the completion thread, which tells the ring
    // how far the GPU has got.
    m_Ring.BeginRingFrame((uint32_t)frameIndex);
}

// Measures colour target 0 only; the result is 0 when that slot is empty, and the height below
// works the same way.
int GfxDeviceMetal::GetCurrentTargetWidth() const
{
    const RenderSurfaceMetal* color = GetMetalRenderContext().targets.color[0];
    return color ? (int)color->width : 0;
}

int GfxDeviceMetal::GetCurrentTargetHeight() const
{
    const RenderSurfaceMetal* color = GetMetalRenderContext().targets.color[0];
    return color ? (int)color->height : 0;
}

// Apart from the name, nothing is asked of the device: the values are fixed and go into the global
// capability record.
void InitMetalCaps(const MTLDevice& device)
{
    ConsolePrintf("Initializing Metal device caps\n");
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.rendererString = device.name();
    caps.vendorString = "Apple";
    caps.apiName = caps.fixedVersionString = caps.driverVersionString = "Metal";
    caps.vendorID = caps.rendererID = 0;
    caps.shaderCaps = 30;
    caps.videoMemoryMB = 128.0f;
    caps.furtherInteger = 1;
    caps.maxLights = kMetalMaxLights;
    caps.maxAnisoLevel = 16;
    caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderTextureSize = 4096;
    caps.maxMRTs = 4;
    caps.hasAnisoFilter = caps.hasMipLevelBias = caps.hasMipMaxLevel = 1;
    caps.hasMultiSampleAutoResolve = 1;
    caps.hasBlendSrcDstColor = caps.hasSeparateAlphaBlend = caps.hasBlendSub = caps.hasBlendMinMax = 1;
    caps.furtherFlags1[2] = 0;
    caps.hasRenderTargetMipMaps = 1;
    const int textureFormats[] = {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47};
    for (int format : textureFormats)
        caps.supportsTextureFormat[format] = 1;
    caps.supportsTextureFormat[9] = 0;
    // Indices 7, 9 and 10 are not in the list and keep whatever the record already held.
    const int renderFormats[] = {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int format : renderFormats)
        caps.supportsRenderTextureFormat[format] = 1;
    caps.has3DTexture = 1;
    caps.npot = caps.npotRT = 2;
    caps.hasSRGBReadWrite = 1;
    caps.furtherFlag2 = 0;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasStencil = caps.hasStencilInDepthTexture = 1;
    caps.hasNativeDepthTexture = caps.hasDepthTextureInRenderTexture = caps.hasNativeShadowMap = 1;
    caps.furtherFlag4 = 0;
    caps.furtherFlags5[0] = 1;
    caps.hasTwoSidedStencil = 1;
    caps.furtherFlag6 = 0;
    caps.has16BitFloatVertex = 1;
    caps.furtherFlags7[0] = 0;
    caps.hasGrabPass = 0;
}

GfxDeviceMetal* CreateGfxDeviceMetalOn(MTLDeviceRef device)
{
    // Both checks come before InitMetalCaps, so a failed creation leaves the global capabilities
    // untouched for the next API.
    if (!device || !LookupMetalClasses())
        return nullptr;
    // Has to run before the move below, which empties device.
    InitMetalCaps(*device);
    return NORVO_NEW(GfxDeviceMetal, kMemGfxDevice, std::move(device));
}

GfxThreadableDevice* CreateGfxDeviceMetal()
{
    // On Linux there is no system Metal device: creation fails and the shell takes the next API.
    return CreateGfxDeviceMetalOn(MTLCreateSystemDefaultDevice());
}

/*
 * Builds Metal pipeline and depth-stencil states from the engine's state blocks and sends them to
 * an encoder. A draw first obtains its pipeline through GetPipelineState, then passes it to
 * ApplyDrawStates, which looks up the depth-stencil state itself. The filter given to
 * ApplyDrawStates carries what the encoder already holds from one draw to the next, so it has to
 * be invalidated before a new encoder is used.
 */
#include "Runtime/GfxDevices/Metal/MetalStateCaches.h"

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GfxDeviceStates.h"
#include "Runtime/GfxDevices/Metal/MetalStateMapping.h"

// The keys are compared with memcmp, so padding, which a copy need not preserve, could make equal
// keys differ. With 8-byte pointers the sum is 32 + 16 + 16 + 8 = 72; a new field has to come out
// of the unused bytes or change this number.
static_assert(sizeof(PipelineStateKey) == 72, "the pipeline key has no padding bytes");
static_assert(sizeof(DepthStencilKey) == 24, "the depth-stencil key has no padding bytes");

namespace
{
void FillColorAttachment(MTLRenderPipelineColorAttachmentDescriptor& attachment, uint32_t format,
                         const DeviceBlendState* blend)
{
    attachment.pixelFormat = (MTLPixelFormat)format;
    // Without a blend state, or in a slot with no format, the attachment keeps the descriptor's
    // defaults for blending and write mask.
    if (!blend || format == 0)
        return;
    const BlendStateDesc& state = blend->sourceState;
    const bool identity = state.IsBlendingOff() && state.blendOp == kBlendOpAdd && state.blendOpAlpha == kBlendOpAdd;
    // Identity blending that writes every channel needs no blending at all; a partial write mask
    // does, since the mask lives with the blend settings.
    attachment.blendingEnabled = !identity || state.renderTargetWriteMask != 15;
    if (identity && state.renderTargetWriteMask == 15)
        return;
    attachment.rgbBlendOperation = MetalBlendOperation(state.blendOp);
    attachment.alphaBlendOperation = MetalBlendOperation(state.blendOpAlpha);
    attachment.sourceRGBBlendFactor = MetalBlendFactor(state.srcBlend);
    attachment.sourceAlphaBlendFactor = MetalBlendFactor(state.srcBlendAlpha);
    attachment.destinationRGBBlendFactor = MetalBlendFactor(state.dstBlend);
    attachment.destinationAlphaBlendFactor = MetalBlendFactor(state.dstBlendAlpha);
    attachment.writeMask = (uint32_t)state.renderTargetWriteMask & 15;
}

std::shared_ptr<MTLStencilDescriptor> StencilFace(int compare, int pass, int fail, int depthFail,
                                                  const StencilStateDesc& state)
{
    // Compare 0 means stencil is off for this face; Metal takes a missing face descriptor as no
    // stencil test.
    if (compare == 0)
        return nullptr;
    auto face = std::make_shared<MTLStencilDescriptor>();
    face->stencilCompareFunction = MetalCompareFunction(compare);
    face->stencilFailureOperation = MetalStencilOperation(fail);
    face->depthFailureOperation = MetalStencilOperation(depthFail);
    face->depthStencilPassOperation = MetalStencilOperation(pass);
    face->readMask = state.readMask;
    face->writeMask = state.writeMask;
    return face;
}
} // namespace

MTLRenderPipelineStateRef MetalStateCaches::GetPipelineState(MTLDevice& device, const PipelineStateKey& key,
                                                             int colorCount, const MetalPipelineFunctions& functions)
{
    // On a hit colorCount and functions are not looked at, so calls with equal keys must mean the
    // same functions and targets.
    auto found = m_Pipelines.find(key);
    if (found != m_Pipelines.end())
        return found->second;
    MTLRenderPipelineDescriptor descriptor;
    descriptor.depthAttachmentPixelFormat = (MTLPixelFormat)key.depthFormat;
    descriptor.stencilAttachmentPixelFormat = (MTLPixelFormat)key.stencilFormat;
    descriptor.sampleCount = key.sampleCount;
    for (int i = 0; i < colorCount && i < 4; ++i)
        FillColorAttachment(descriptor.colorAttachments[i], key.colorFormats[i], key.blendState);
    descriptor.vertexFunction = functions.vertex;
    descriptor.fragmentFunction = functions.fragment;
    if (!functions.label.empty())
        descriptor.label = functions.label;
    descriptor.vertexDescriptor = functions.vertexDescriptor;
    MTLError error;
    MTLRenderPipelineStateRef state = device.newRenderPipelineStateWithDescriptor(descriptor, &error);
    if (!state)
        ConsolePrintf("Metal: Error creating pipeline state: %s\n%s\n", error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
    // A failed combination is kept as absent: it is not retried.
    m_Pipelines.emplace(key, state);
    return state;
}

MTLDepthStencilStateRef MetalStateCaches::GetDepthStencilState(MTLDevice& device, const DepthStencilKey& key,
                                                               bool iOS81OrLater)
{
    auto found = m_DepthStencils.find(key);
    if (found != m_DepthStencils.end())
        return found->second;
    std::shared_ptr<MTLStencilDescriptor> front, back;
    if (const DeviceStencilState* stencil = key.stencilState)
    {
        const StencilStateDesc& s = stencil->sourceState;
        front = StencilFace(s.stencilFuncFront, s.stencilPassOpFront, s.stencilFailOpFront, s.stencilZFailOpFront, s);
        back = StencilFace(s.stencilFuncBack, s.stencilPassOpBack, s.stencilFailOpBack, s.stencilZFailOpBack, s);
    }
    MTLDepthStencilDescriptor descriptor;
    if (key.depthState)
    {
        descriptor.depthCompareFunction = MetalCompareFunction(key.depthState->sourceState.depthFunc);
        descriptor.depthWriteEnabled = key.depthState->sourceState.depthWrite != 0;
    }
    // The inverted flag is part of the key, so the exchanged and the plain order are cached as
    // separate states.
    if (!iOS81OrLater && key.invertedProjection)
        std::swap(front, back);
    descriptor.frontFaceStencil = front;
    descriptor.backFaceStencil = back;
    // The number is the count before this state is added, so the first one is DepthState_#0.
    descriptor.label = "DepthState_#" + std::to_string(m_DepthStencils.size());
    MTLDepthStencilStateRef state = device.newDepthStencilStateWithDescriptor(descriptor);
    m_DepthStencils.emplace(key, state);
    return state;
}

bool ApplyDrawStates(MTLRenderCommandEncoder& encoder, MetalEncoderStateFilter& filter, MetalStateCaches& caches,
                     MTLDevice& device, const MTLRenderPipelineStateRef& pipeline, const MetalDrawStates& states)
{
    // Returning before the filter is touched leaves its dirty flags standing, so the next draw
    // that has a pipeline still sends those states.
    if (!pipeline)
        return false;
    if (!filter.pipelineSet || filter.lastPipeline != pipeline.get())
    {
        filter.lastPipeline = pipeline.get();
        filter.pipelineSet = true;
        encoder.setRenderPipelineState(pipeline);
    }
    // The depth and stencil states are read under this flag alone: a change of either, of the
    // reference value or of the projection has to raise it, or the encoder keeps the old ones.
    if (filter.depthStencilDirty)
    {
        filter.depthStencilDirty = false;
        DepthStencilKey key;
        key.depthState = states.depth;
        key.stencilState = states.stencil;
        key.invertedProjection = states.invertedProjection ? 1 : 0;
        encoder.setDepthStencilState(caches.GetDepthStencilState(device, key, states.iOS81OrLater));
        encoder.setStencilReferenceValue((uint32_t)states.stencilRef);
    }
    // While no raster state is given the flag stays raised, and the first draw that has one sends
    // it. The winding also depends on mirroring, user backface and projection, so a change in
    // those needs the flag too.
    if (filter.rasterDirty && states.raster)
    {
        filter.rasterDirty = false;
        const RasterStateDesc& raster = states.raster->sourceState;
        encoder.setCullMode(MetalCullMode(raster.cullMode));
        encoder.setFrontFacingWinding(MetalFrontFacingWinding(raster.cullMode, states.mirroredBackface,
                                                              states.userBackface, states.invertedProjection));
        encoder.setDepthBias((float)raster.depthBias, raster.slopeScaledDepthBias, 0.0f);
        encoder.setTriangleFillMode(states.wireframe ? 1 : 0);
    }
    return true;
}

void MetalStateCaches::ForgetProgram(const void* program)
{
    // The program may sit in either stage and the map's order does not group by fragment program,
    // so the whole map is walked. Entries kept as absent go too, which lets a new program at that
    // address be built.
    for (auto it = m_Pipelines.begin(); it != m_Pipelines.end();)
    {
        if (it->first.vertexProgram == program || it->first.fragmentProgram == program)
            it = m_Pipelines.erase(it);
        else
            ++it;
    }
}

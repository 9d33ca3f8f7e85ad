#pragma once
// Render pipeline and depth-stencil states, made once per distinct key and kept for the device's
// life; a pipeline that failed to build is kept as absent and never tried again. The keys are
// zeroed before filling and compared byte-wise. Main thread only.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "Platform/Metal/MetalResources.h"

class MTLDevice;
class MTLRenderCommandEncoder;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceStencilState;
struct DeviceRasterState;

// The identity fields hold pointers (the natural 64-bit layout).
struct PipelineStateKey
{
    const void* vertexProgram;
    const void* fragmentProgram;
    const void* vertexDescriptor;
    const DeviceBlendState* blendState;
    uint32_t colorFormats[4]; // 0 past the active count and for surfaces without a texture
    uint32_t depthFormat;
    uint32_t stencilFormat;
    int32_t fogVariant;
    uint32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
    uint8_t unused[6];
    PipelineStateKey() { memset(this, 0, sizeof(*this)); }
};

struct DepthStencilKey
{
    const DeviceDepthState* depthState;
    const DeviceStencilState* stencilState; // may be null
    uint8_t invertedProjection;
    uint8_t unused[7];
    DepthStencilKey() { memset(this, 0, sizeof(*this)); }
};

// What a pipeline is built from besides its key.
struct MetalPipelineFunctions
{
    MTLFunctionRef vertex;
    MTLFunctionRef fragment;
    std::shared_ptr<MTLVertexDescriptor> vertexDescriptor;
    std::string label; // the fragment program's, may be empty
};

template <class Key> struct MemcmpLess
{
    bool operator()(const Key& a, const Key& b) const { return memcmp(&a, &b, sizeof(Key)) < 0; }
};

class MetalStateCaches
{
  public:
    // colorCount: the active colour targets (1 to 4).
    MTLRenderPipelineStateRef GetPipelineState(MTLDevice& device, const PipelineStateKey& key, int colorCount,
                                               const MetalPipelineFunctions& functions);
    // iOS81OrLater: the system sets the front and back stencil faces as given; before it they are
    // exchanged while the projection is inverted.
    MTLDepthStencilStateRef GetDepthStencilState(MTLDevice& device, const DepthStencilKey& key, bool iOS81OrLater);

    // Drops the pipelines made with a program about to be destroyed: a later program at the same
    // address must not find them.
    void ForgetProgram(const void* program);
    size_t GetPipelineCount() const { return m_Pipelines.size(); }
    size_t GetDepthStencilCount() const { return m_DepthStencils.size(); }

  private:
    std::map<PipelineStateKey, MTLRenderPipelineStateRef, MemcmpLess<PipelineStateKey>> m_Pipelines;
    std::map<DepthStencilKey, MTLDepthStencilStateRef, MemcmpLess<DepthStencilKey>> m_DepthStencils;
};

// The per-draw state that reaches the encoder only when it changes.
struct MetalEncoderStateFilter
{
    const MTLRenderPipelineState* lastPipeline = nullptr;
    bool pipelineSet = false;
    bool depthStencilDirty = true;
    bool rasterDirty = true;
    // After a target change or present, before a new encoder: everything is sent again.
    void Invalidate()
    {
        lastPipeline = nullptr;
        pipelineSet = false;
        depthStencilDirty = rasterDirty = true;
    }
};

struct MetalDrawStates
{
    const DeviceDepthState* depth = nullptr;
    const DeviceStencilState* stencil = nullptr;
    int stencilRef = 0;
    const DeviceRasterState* raster = nullptr;
    bool invertedProjection = false;
    bool mirroredBackface = false;
    bool userBackface = false;
    bool wireframe = false;
    bool iOS81OrLater = true;
};

// Sends the pipeline, depth-stencil and raster state of a draw to the encoder, each only when it
// changed. False, with nothing sent, when there is no pipeline state: the draw must be dropped (an
// encoder draw without one is invalid).
bool ApplyDrawStates(MTLRenderCommandEncoder& encoder, MetalEncoderStateFilter& filter, MetalStateCaches& caches,
                     MTLDevice& device, const MTLRenderPipelineStateRef& pipeline, const MetalDrawStates& states);

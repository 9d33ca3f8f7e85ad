#pragma once
// Command queues, command buffers and their encoders. Encoders write every call to the call log;
// what an encoder uses is kept alive by its command buffer until the buffer completes.
//
//   auto commands = queue->commandBuffer();
//   auto encoder = commands->renderCommandEncoderWithDescriptor(pass);
//   ... encoder->draw...; encoder->endEncoding();
//   commands->addCompletedHandler([](MTLCommandBuffer&) { ... }); // runs on the completion thread
//   commands->commit();
//
// A command buffer and its encoders are used from one thread; completion runs on the layer's
// completion thread (MetalCompletionThread.h), in commit order.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Metal/MetalResources.h"

class MTLCommandBuffer;

class MTLRenderCommandEncoder : public MTLObject
{
  public:
    explicit MTLRenderCommandEncoder(MTLCommandBuffer& owner);
    void setRenderPipelineState(const MTLRenderPipelineStateRef& state);
    void setDepthStencilState(const MTLDepthStencilStateRef& state);
    void setStencilReferenceValue(uint32_t value);
    void setCullMode(uint32_t mode);
    void setFrontFacingWinding(uint32_t winding);
    void setDepthBias(float bias, float slopeScale, float clamp);
    void setTriangleFillMode(uint32_t mode);
    void setViewport(double x, double y, double width, double height, double znear, double zfar);
    void setScissorRect(int x, int y, int width, int height);
    void setVertexBuffer(const MTLBufferRef& buffer, uint32_t offset, uint32_t index);
    void setFragmentBuffer(const MTLBufferRef& buffer, uint32_t offset, uint32_t index);
    void setVertexTexture(const MTLTextureRef& texture, uint32_t index);
    void setFragmentTexture(const MTLTextureRef& texture, uint32_t index);
    void setVertexSamplerState(const MTLSamplerStateRef& sampler, uint32_t index);
    void setFragmentSamplerState(const MTLSamplerStateRef& sampler, uint32_t index);
    void drawPrimitives(MTLPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount);
    // 16-bit indices only (index type 0).
    void drawIndexedPrimitives(MTLPrimitiveType type, uint32_t indexCount, uint32_t indexType,
                               const MTLBufferRef& indexBuffer, uint32_t indexBufferOffset);
    void endEncoding();
    bool ended() const { return m_Ended; }

  private:
    bool CheckOpen(const char* call);
    // Logs "call object place" and keeps the object until the command buffer completes.
    void Bind(const char* call, std::shared_ptr<MTLObject> object, const char* place);
    MTLCommandBuffer& m_Owner;
    bool m_Ended = false;
};

class MTLBlitCommandEncoder : public MTLObject
{
  public:
    explicit MTLBlitCommandEncoder(MTLCommandBuffer& owner);
    // Fills levels 1 and up from level 0 (a box filter of the stored bytes, uncompressed formats).
    void generateMipmapsForTexture(const MTLTextureRef& texture);
    void copyFromTexture(const MTLTextureRef& source, uint32_t sourceSlice, uint32_t sourceLevel, uint32_t x,
                         uint32_t y, uint32_t width, uint32_t height, const MTLTextureRef& destination,
                         uint32_t destinationSlice, uint32_t destinationLevel, uint32_t destinationX,
                         uint32_t destinationY);
    void endEncoding();

  private:
    MTLCommandBuffer& m_Owner;
};

class MTLCommandBuffer : public MTLObject, public std::enable_shared_from_this<MTLCommandBuffer>
{
  public:
    MTLCommandBuffer();
    ~MTLCommandBuffer() override;
    // Null while another encoder of this buffer is still open (Metal refuses the same).
    std::shared_ptr<MTLRenderCommandEncoder>
    renderCommandEncoderWithDescriptor(const struct MTLRenderPassDescriptor& pass);
    std::shared_ptr<MTLBlitCommandEncoder> blitCommandEncoder();
    void presentDrawable(const MTLTextureRef& drawable);
    void addCompletedHandler(std::function<void(MTLCommandBuffer&)> handler);
    // Hands the buffer to the completion thread; a second commit is refused and logged.
    void commit();
    // Blocks until the completion thread has run the buffer's handlers.
    void waitUntilCompleted();
    MTLCommandBufferStatus status() const;

    // What an encoder used, kept until completion.
    void Retain(std::shared_ptr<void> object);
    void EncoderEnded(MTLObject* encoder);
    // Called by the completion thread.
    void Complete();

  private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Completed;
    MTLCommandBufferStatus m_Status = MTLCommandBufferStatusNotEnqueued;
    std::vector<std::function<void(MTLCommandBuffer&)>> m_Handlers;
    std::vector<std::shared_ptr<void>> m_Retained;
    MTLObject* m_OpenEncoder = nullptr;
};

class MTLCommandQueue : public MTLObject
{
  public:
    MTLCommandQueue();
    std::shared_ptr<MTLCommandBuffer> commandBuffer();
};

using MTLCommandBufferRef = std::shared_ptr<MTLCommandBuffer>;
using MTLCommandQueueRef = std::shared_ptr<MTLCommandQueue>;
using MTLRenderCommandEncoderRef = std::shared_ptr<MTLRenderCommandEncoder>;

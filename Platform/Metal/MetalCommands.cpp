/*
 * Imitates the command side of Metal by writing calls to MetalCallLog instead of sending them to a
 * GPU; of the commands here, only the blit copy moves pixel data. A queue makes a command buffer,
 * the buffer opens one encoder at a time, and that encoder must end before another opens or the
 * buffer is committed. The buffer retains the objects used in encoding until Complete. commit
 * passes it to the completion thread; Complete runs the handlers, sets the final status and wakes
 * the waiters.
 */
#include "Platform/Metal/MetalCommands.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalCompletionThread.h"
#include "Platform/Metal/MetalDescriptors.h"

#define NAME logName().c_str()

// The encoder refers to its command buffer without owning it, so the buffer must outlive the calls
// made on the encoder.
MTLRenderCommandEncoder::MTLRenderCommandEncoder(MTLCommandBuffer& owner) : MTLObject("encoder"), m_Owner(owner) {}

// Turns down calls made after endEncoding and logs the refusal, for example "encoder#7 setCullMode
// refused: the encoder has ended"; the caller then returns without retaining anything.
bool MTLRenderCommandEncoder::CheckOpen(const char* call)
{
    if (m_Ended)
        MetalCallLog::Record("%s %s refused: the encoder has ended", NAME, call);
    return !m_Ended;
}

void MTLRenderCommandEncoder::Bind(const char* call, std::shared_ptr<MTLObject> object, const char* place)
{
    if (!CheckOpen(call))
        return;
    // The name is logged before the move below empties `object`. `place` brings its own leading
    // space, so an empty one adds nothing to the line.
    MetalCallLog::Record("%s %s %s%s", NAME, call, MTLLogName(object.get()), place);
    m_Owner.Retain(std::move(object));
}

namespace
{
// Both numbers are passed whatever the format; one with a single %u ignores the second, which the
// language allows. The longest use here, offset and index at ten digits each, takes 35 characters
// and fits the buffer.
std::string Place(const char* format, uint32_t a, uint32_t b = 0)
{
    char text[64];
    snprintf(text, sizeof(text), format, a, b);
    return text;
}
} // namespace

void MTLRenderCommandEncoder::setRenderPipelineState(const MTLRenderPipelineStateRef& state)
{
    Bind("setRenderPipelineState", state, "");
}

void MTLRenderCommandEncoder::setDepthStencilState(const MTLDepthStencilStateRef& state)
{
    Bind("setDepthStencilState", state, "");
}

// Plain numbers need no retaining, so this and the setters down to setScissorRect check and log by
// themselves instead of going through Bind.
void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    if (CheckOpen("setStencilReferenceValue"))
        MetalCallLog::Record("%s setStencilReferenceValue %u", NAME, value);
}

void MTLRenderCommandEncoder::setCullMode(uint32_t mode)
{
    if (CheckOpen("setCullMode"))
        MetalCallLog::Record("%s setCullMode %u", NAME, mode);
}

void MTLRenderCommandEncoder::setFrontFacingWinding(uint32_t winding)
{
    if (CheckOpen("setFrontFacingWinding"))
        MetalCallLog::Record("%s setFrontFacingWinding %u", NAME, winding);
}

void MTLRenderCommandEncoder::setDepthBias(float bias, float slopeScale, float clamp)
{
    if (CheckOpen("setDepthBias"))
        MetalCallLog::Record("%s setDepthBias %g slope=%g clamp=%g", NAME, bias, slopeScale, clamp);
}

void MTLRenderCommandEncoder::setTriangleFillMode(uint32_t mode)
{
    if (CheckOpen("setTriangleFillMode"))
        MetalCallLog::Record("%s setTriangleFillMode %u", NAME, mode);
}

void MTLRenderCommandEncoder::setViewport(double x, double y, double width, double height, double znear, double zfar)
{
    if (CheckOpen("setViewport"))
        MetalCallLog::Record("%s setViewport %g %g %g %g depth=%g..%g", NAME, x, y, width, height, znear, zfar);
}

void MTLRenderCommandEncoder::setScissorRect(int x, int y, int width, int height)
{
    if (CheckOpen("setScissorRect"))
        MetalCallLog::Record("%s setScissorRect %d %d %d %d", NAME, x, y, width, height);
}

// With offset 256 and index 1 the line ends in " offset=256 index=1". The temporary string from
// Place lives until Bind returns, so its pointer stays valid for the call.
void MTLRenderCommandEncoder::setVertexBuffer(const MTLBufferRef& buffer, uint32_t offset, uint32_t index)
{
    Bind("setVertexBuffer", buffer, Place(" offset=%u index=%u", offset, index).c_str());
}

void MTLRenderCommandEncoder::setFragmentBuffer(const MTLBufferRef& buffer, uint32_t offset, uint32_t index)
{
    Bind("setFragmentBuffer", buffer, Place(" offset=%u index=%u", offset, index).c_str());
}

void MTLRenderCommandEncoder::setVertexTexture(const MTLTextureRef& texture, uint32_t index)
{
    Bind("setVertexTexture", texture, Place(" index=%u", index).c_str());
}

void MTLRenderCommandEncoder::setFragmentTexture(const MTLTextureRef& texture, uint32_t index)
{
    Bind("setFragmentTexture", texture, Place(" index=%u", index).c_str());
}

void MTLRenderCommandEncoder::setVertexSamplerState(const MTLSamplerStateRef& sampler, uint32_t index)
{
    Bind("setVertexSamplerState", sampler, Place(" index=%u", index).c_str());
}

void MTLRenderCommandEncoder::setFragmentSamplerState(const MTLSamplerStateRef& sampler, uint32_t index)
{
    Bind("setFragmentSamplerState", sampler, Place(" index=%u", index).c_str());
}

void MTLRenderCommandEncoder::drawPrimitives(MTLPrimitiveType type, uint32_t vertexStart, uint32_t vertexCount)
{
    if (CheckOpen("drawPrimitives"))
        MetalCallLog::Record("%s drawPrimitives type=%u start=%u count=%u", NAME, type, vertexStart, vertexCount);
}

void MTLRenderCommandEncoder::drawIndexedPrimitives(MTLPrimitiveType type, uint32_t indexCount, uint32_t indexType,
                                                    const MTLBufferRef& indexBuffer, uint32_t indexBufferOffset)
{
    if (!CheckOpen("drawIndexedPrimitives"))
        return;
    // The index buffer comes with the draw and does not pass through Bind, so it has to be
    // retained here.
    m_Owner.Retain(indexBuffer);
    MetalCallLog::Record("%s drawIndexedPrimitives type=%u count=%u indexType=%u %s offset=%u", NAME, type, indexCount,
                         indexType, MTLLogName(indexBuffer), indexBufferOffset);
}

void MTLRenderCommandEncoder::endEncoding()
{
    if (!CheckOpen("endEncoding"))
        return;
    m_Ended = true;
    m_Owner.EncoderEnded(this);
    MetalCallLog::Record("%s endEncoding", NAME);
}

MTLBlitCommandEncoder::MTLBlitCommandEncoder(MTLCommandBuffer& owner) : MTLObject("blit"), m_Owner(owner) {}

void MTLBlitCommandEncoder::generateMipmapsForTexture(const MTLTextureRef& texture)
{
    m_Owner.Retain(texture);
    MetalCallLog::Record("%s generateMipmapsForTexture %s", NAME, MTLLogName(texture));
}

void MTLBlitCommandEncoder::copyFromTexture(const MTLTextureRef& source, uint32_t sourceSlice, uint32_t sourceLevel,
                                            uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                            const MTLTextureRef& destination, uint32_t destinationSlice,
                                            uint32_t destinationLevel, uint32_t destinationX, uint32_t destinationY)
{
    m_Owner.Retain(source);
    m_Owner.Retain(destination);
    MetalCallLog::Record("%s copyFromTexture %s slice=%u level=%u origin=%u,%u size=%ux%u to %s slice=%u level=%u "
                         "origin=%u,%u",
                         NAME, MTLLogName(source), sourceSlice, sourceLevel, x, y, width, height,
                         MTLLogName(destination), destinationSlice, destinationLevel, destinationX, destinationY);
    if (!source || !destination)
        return;
    const uint32_t pixel = MTLPixelFormatBytesPerPixel(source->pixelFormat());
    // A pixel size of 0 or two different sizes stops the copy, as does a rectangle beyond the
    // width or height: x = 200 with width 64 in a 256-wide source reaches 264 and copies nothing.
    // The log line above is written even then.
    if (!pixel || pixel != MTLPixelFormatBytesPerPixel(destination->pixelFormat()) || x + width > source->width() ||
        y + height > source->height() || destinationX + width > destination->width() ||
        destinationY + height > destination->height())
        return;
    // Rows are packed without gaps: 64 x 32 pixels of 4 bytes give 256 bytes a row and 8192 in
    // all.
    std::vector<uint8_t> rows((size_t)width * height * pixel);
    source->getBytes(rows.data(), width * pixel, {x, y, 0, width, height, 1});
    destination->replaceRegion({destinationX, destinationY, 0, width, height, 1}, destinationLevel, destinationSlice,
                               rows.data(), width * pixel, 0);
}

void MTLBlitCommandEncoder::endEncoding()
{
    m_Owner.EncoderEnded(this);
    MetalCallLog::Record("%s endEncoding", NAME);
}

MTLCommandBuffer::MTLCommandBuffer() : MTLObject("commandBuffer") {}

MTLCommandBuffer::~MTLCommandBuffer() = default;

std::shared_ptr<MTLRenderCommandEncoder>
MTLCommandBuffer::renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& pass)
{
    if (m_OpenEncoder || m_Status != MTLCommandBufferStatusNotEnqueued)
    {
        MetalCallLog::Record("%s renderCommandEncoder refused: %s", NAME,
                             m_OpenEncoder ? "an encoder is still open" : "already committed");
        return nullptr;
    }
    auto encoder = std::make_shared<MTLRenderCommandEncoder>(*this);
    // A raw pointer kept as a marker for comparison; the caller holds the encoder and must end it
    // before this buffer accepts another encoder or a commit.
    m_OpenEncoder = encoder.get();
    std::string attachments;
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const MTLRenderPassColorAttachmentDescriptor& color = pass.colorAttachments[i];
        // An empty slot leaves no trace in the log, and the others keep their slot index: textures
        // in slots 0 and 2 are logged as color0 and color2.
        if (!color.texture)
            continue;
        Retain(color.texture);
        Retain(color.resolveTexture);
        char text[160];
        snprintf(text, sizeof(text), " color%d=%s load=%u store=%u level=%u slice=%u", i,
                 color.texture->logName().c_str(), color.loadAction, color.storeAction, color.level, color.slice);
        attachments += text;
        if (color.loadAction == MTLLoadActionClear)
        {
            snprintf(text, sizeof(text), " clear=(%g,%g,%g,%g)", color.clearColor[0], color.clearColor[1],
                     color.clearColor[2], color.clearColor[3]);
            attachments += text;
        }
        if (color.resolveTexture)
            attachments += " resolve=" + color.resolveTexture->logName();
    }
    const MTLRenderPassAttachmentDescriptor* others[2] = {&pass.depthAttachment, &pass.stencilAttachment};
    const char* names[2] = {"depth", "stencil"};
    for (int i = 0; i < 2; ++i)
    {
        if (!others[i]->texture)
            continue;
        Retain(others[i]->texture);
        char text[160];
        snprintf(text, sizeof(text), " %s=%s load=%u store=%u", names[i], others[i]->texture->logName().c_str(),
                 others[i]->loadAction, others[i]->storeAction);
        attachments += text;
        if (others[i]->loadAction == MTLLoadActionClear)
        {
            if (i == 0)
                snprintf(text, sizeof(text), " clear=%g", pass.depthAttachment.clearDepth);
            else
                snprintf(text, sizeof(text), " clear=%u", pass.stencilAttachment.clearStencil);
            attachments += text;
        }
    }
    MetalCallLog::Record("%s renderCommandEncoder%s -> %s", NAME, attachments.c_str(), encoder->logName().c_str());
    return encoder;
}

std::shared_ptr<MTLBlitCommandEncoder> MTLCommandBuffer::blitCommandEncoder()
{
    // Render and blit encoders share the one open slot, so neither can start while the other is
    // open. A refusal returns null, which callers must be ready for.
    if (m_OpenEncoder || m_Status != MTLCommandBufferStatusNotEnqueued)
    {
        MetalCallLog::Record("%s blitCommandEncoder refused", NAME);
        return nullptr;
    }
    auto encoder = std::make_shared<MTLBlitCommandEncoder>(*this);
    m_OpenEncoder = encoder.get();
    MetalCallLog::Record("%s blitCommandEncoder -> %s", NAME, encoder->logName().c_str());
    return encoder;
}

void MTLCommandBuffer::presentDrawable(const MTLTextureRef& drawable)
{
    Retain(drawable);
    MetalCallLog::Record("%s presentDrawable %s", NAME, MTLLogName(drawable));
}

// Handlers belong before commit: one added after Complete has taken the list is not run.
void MTLCommandBuffer::addCompletedHandler(std::function<void(MTLCommandBuffer&)> handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::commit()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Status != MTLCommandBufferStatusNotEnqueued || m_OpenEncoder)
        {
            MetalCallLog::Record("%s commit refused: %s", NAME,
                                 m_OpenEncoder ? "an encoder is still open" : "already committed");
            return;
        }
        // Set under the lock and before Enqueue. Of two competing commits just one gets through,
        // and the completion thread cannot finish the buffer first and then have its status
        // overwritten here.
        m_Status = MTLCommandBufferStatusCommitted;
    }
    MetalCallLog::Record("%s commit", NAME);
    // Needs a buffer owned by a shared_ptr, as MTLCommandQueue::commandBuffer makes. The lock is
    // already released, since Complete takes the same mutex.
    MetalCompletionThread::Enqueue(shared_from_this());
}

void MTLCommandBuffer::waitUntilCompleted()
{
    MetalCallLog::Record("%s waitUntilCompleted", NAME);
    std::unique_lock<std::mutex> lock(m_Mutex);
    // A buffer that was not committed has no completion on its way, so waiting here could block
    // for good.
    if (m_Status == MTLCommandBufferStatusNotEnqueued)
        return;
    // The predicate covers spurious wake-ups and a buffer that completed earlier. One of this
    // buffer's own handlers must not wait here: the status changes only after the handlers have
    // returned.
    m_Completed.wait(lock, [this] { return m_Status == MTLCommandBufferStatusCompleted; });
}

MTLCommandBufferStatus MTLCommandBuffer::status() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}

// Null is dropped, which lets callers pass optional objects such as a resolve texture unchecked.
// No lock is taken, so this belongs to encoding, before commit.
void MTLCommandBuffer::Retain(std::shared_ptr<void> object)
{
    if (object)
        m_Retained.push_back(std::move(object));
}

void MTLCommandBuffer::EncoderEnded(MTLObject* encoder)
{
    // An encoder other than the open one changes nothing, so ending an old one again leaves its
    // successor open.
    if (m_OpenEncoder == encoder)
        m_OpenEncoder = nullptr;
}

// Handlers are moved out under the lock and run without it, so a handler may call status or
// addCompletedHandler without deadlock. The retained objects are still held while they run.
void MTLCommandBuffer::Complete()
{
    std::vector<std::function<void(MTLCommandBuffer&)>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        handlers.swap(m_Handlers);
    }
    for (auto& handler : handlers)
        handler(*this);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Set after the loop, so whoever returns from waitUntilCompleted knows that the handlers taken
    // above have run.
    m_Status = MTLCommandBufferStatusCompleted;
    m_Retained.clear();
    m_Completed.notify_all();
}

MTLCommandQueue::MTLCommandQueue() : MTLObject("queue") {}

// The queue keeps no reference to the buffer; the returned shared_ptr is its only owner at first.
std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::commandBuffer()
{
    auto commands = std::make_shared<MTLCommandBuffer>();
    MetalCallLog::Record("%s commandBuffer -> %s", NAME, commands->logName().c_str());
    return commands;
}

#pragma once
// The Metal device: makes buffers, textures, samplers, state objects, shader libraries and command
// queues, each creation written to the call log.
//
//   MTLDeviceRef device = MTLCreateSystemDefaultDevice(); // null on Linux: no GPU offers Metal
//   MTLDeviceRef device = MTLCreateMemoryDevice("test"); // the in-memory device tests drive
//
// Creation answers null (and fills the error where one is asked for) on failure. Used from one
// thread at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Metal/MetalResources.h"

class MTLCommandQueue;

class MTLDevice : public MTLObject
{
  public:
    explicit MTLDevice(const std::string& name);
    const std::string& name() const { return m_Name; }

    // Resource options are recorded, not interpreted (the memory is always shared).
    std::shared_ptr<MTLBuffer> newBufferWithBytes(const void* bytes, uint32_t length, uint32_t options);
    std::shared_ptr<MTLBuffer> newBufferWithLength(uint32_t length, uint32_t options);
    std::shared_ptr<MTLTexture> newTextureWithDescriptor(const MTLTextureDescriptor& descriptor);
    std::shared_ptr<MTLSamplerState> newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor);
    std::shared_ptr<MTLDepthStencilState>
    newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor);
    // Keeps the text; fails when it declares no vertex or fragment function.
    std::shared_ptr<MTLLibrary> newLibraryWithSource(const std::string& source, MTLError* error);
    // Fails without a vertex or fragment function, or when a colour attachment's format is one no
    // render target can have.
    std::shared_ptr<MTLRenderPipelineState>
    newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor, MTLError* error);
    std::shared_ptr<MTLCommandQueue> newCommandQueue();

    // The largest buffer the device makes (a device limit; larger requests answer null).
    uint32_t maxBufferLength() const { return m_MaxBufferLength; }
    void setMaxBufferLength(uint32_t bytes) { m_MaxBufferLength = bytes; }

  private:
    std::string m_Name;
    uint32_t m_MaxBufferLength = 256u << 20;
};

using MTLDeviceRef = std::shared_ptr<MTLDevice>;

// The system's Metal device; null on Linux, where no GPU offers Metal.
MTLDeviceRef MTLCreateSystemDefaultDevice();
// A device backed by memory, for tests and tools that drive the Metal code directly.
MTLDeviceRef MTLCreateMemoryDevice(const std::string& name);

// The descriptor classes of the framework by name ("MTLRenderPassDescriptor", …); null for a name
// the layer does not know.
struct MTLClass
{
    const char* name;
};
const MTLClass* MetalClassNamed(const char* name);

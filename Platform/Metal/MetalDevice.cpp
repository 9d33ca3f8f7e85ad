/*
 * Creates the objects of the Metal layer and writes each request to the call log together with the
 * name of the result, or with nil when it is refused. Buffers, textures, libraries and pipelines
 * have their input checked, and a refusal returns null; samplers, depth-stencil states and queues
 * are made without a check. No created object is handed a pointer to the device. The free
 * functions at the end supply the device itself and look up descriptor classes by name.
 */
#include "Platform/Metal/MetalDevice.h"

#include <cstring>

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalCommands.h"

MTLDevice::MTLDevice(const std::string& name) : MTLObject("device"), m_Name(name) {}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithBytes(const void* bytes, uint32_t length, uint32_t options)
{
    // Checked before the buffer is built, so an oversized request allocates nothing. The limit
    // itself is allowed: with the default of 256u << 20, a length of 268435456 succeeds and
    // 268435457 returns null.
    if (length == 0 || length > m_MaxBufferLength)
    {
        MetalCallLog::Record("%s newBuffer length=%u options=%u -> nil", logName().c_str(), length, options);
        return nullptr;
    }
    auto buffer = std::make_shared<MTLBuffer>(bytes, length);
    // Both buffer methods end up here, so the presence of bytes decides which name appears in the
    // log.
    MetalCallLog::Record("%s newBuffer%s length=%u options=%u -> %s", logName().c_str(), bytes ? "WithBytes" : "",
                         length, options, buffer->logName().c_str());
    return buffer;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithLength(uint32_t length, uint32_t options)
{
    // Without source bytes the buffer starts out filled with zeros.
    return newBufferWithBytes(nullptr, length, options);
}

std::shared_ptr<MTLTexture> MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor& descriptor)
{
    // A zero in one of these would leave the texture with no pixels, or with no level to keep them
    // in.
    if (descriptor.width == 0 || descriptor.height == 0 || descriptor.mipmapLevelCount == 0)
    {
        MetalCallLog::Record("%s newTexture %ux%u -> nil", logName().c_str(), descriptor.width, descriptor.height);
        return nullptr;
    }
    auto texture = std::make_shared<MTLTexture>(descriptor);
    MetalCallLog::Record("%s newTexture type=%u format=%u %ux%ux%u mips=%u samples=%u usage=%u -> %s",
                         logName().c_str(), descriptor.textureType, descriptor.pixelFormat, descriptor.width,
                         descriptor.height, descriptor.depth, descriptor.mipmapLevelCount, descriptor.sampleCount,
                         descriptor.usage, texture->logName().c_str());
    return texture;
}

std::shared_ptr<MTLSamplerState> MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor)
{
    auto sampler = std::make_shared<MTLSamplerState>(descriptor);
    MetalCallLog::Record("%s newSampler min=%u mag=%u mip=%u s=%u t=%u r=%u aniso=%u -> %s", logName().c_str(),
                         descriptor.minFilter, descriptor.magFilter, descriptor.mipFilter, descriptor.sAddressMode,
                         descriptor.tAddressMode, descriptor.rAddressMode, descriptor.maxAnisotropy,
                         sampler->logName().c_str());
    return sampler;
}

std::shared_ptr<MTLDepthStencilState>
MTLDevice::newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor)
{
    auto state = std::make_shared<MTLDepthStencilState>(descriptor);
    // Of the two stencil records only their presence is logged, not their settings.
    MetalCallLog::Record("%s newDepthStencilState \"%s\" compare=%u write=%d front=%s back=%s -> %s", logName().c_str(),
                         descriptor.label.c_str(), descriptor.depthCompareFunction,
                         descriptor.depthWriteEnabled ? 1 : 0, descriptor.frontFaceStencil ? "yes" : "no",
                         descriptor.backFaceStencil ? "yes" : "no", state->logName().c_str());
    return state;
}

std::shared_ptr<MTLLibrary> MTLDevice::newLibraryWithSource(const std::string& source, MTLError* error)
{
    // The constructor scans the source for entry points, so the library has to exist before it can
    // be judged. A refused one has by then already drawn an object number from the call log.
    // Nothing is compiled: source with a syntax error still succeeds if an entry point is found.
    auto library = std::make_shared<MTLLibrary>(source);
    if (library->functionNames().empty())
    {
        MetalCallLog::Record("%s newLibraryWithSource bytes=%zu -> nil", logName().c_str(), source.size());
        // The caller may pass null when it doesn't want the details. On success the error is left
        // as it was, so the returned pointer is what tells success from failure.
        if (error)
            *error = {"Compilation failed", "the source declares no vertex or fragment function"};
        return nullptr;
    }
    MetalCallLog::Record("%s newLibraryWithSource bytes=%zu -> %s", logName().c_str(), source.size(),
                         library->logName().c_str());
    return library;
}

std::shared_ptr<MTLRenderPipelineState>
MTLDevice::newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor, MTLError* error)
{
    // Stays null while the descriptor is acceptable. It points only to string literals, so it
    // remains valid for both the log and the error.
    const char* reason = nullptr;
    if (!descriptor.vertexFunction)
        reason = "no vertex function";
    else if (!descriptor.fragmentFunction)
        reason = "no fragment function";
    // Runs even when a function is missing, and its reason replaces the earlier one: a descriptor
    // with no vertex function and a Depth32Float colour attachment is reported for the attachment.
    // Unused slots have the invalid format by default and pass.
    for (const auto& attachment : descriptor.colorAttachments)
        if (attachment.pixelFormat == MTLPixelFormatDepth32Float || attachment.pixelFormat == MTLPixelFormatStencil8)
            reason = "a colour attachment has a depth or stencil format";
    if (reason)
    {
        MetalCallLog::Record("%s newRenderPipelineState -> nil (%s)", logName().c_str(), reason);
        if (error)
            *error = {"Render pipeline state creation failed", reason};
        return nullptr;
    }
    auto state = std::make_shared<MTLRenderPipelineState>(descriptor);
    MetalCallLog::Record(
        "%s newRenderPipelineState vertex=%s fragment=%s color0=%u depth=%u stencil=%u samples=%u -> %s",
        logName().c_str(), MTLLogName(descriptor.vertexFunction), MTLLogName(descriptor.fragmentFunction),
        descriptor.colorAttachments[0].pixelFormat, descriptor.depthAttachmentPixelFormat,
        descriptor.stencilAttachmentPixelFormat, descriptor.sampleCount, state->logName().c_str());
    return state;
}

std::shared_ptr<MTLCommandQueue> MTLDevice::newCommandQueue()
{
    auto queue = std::make_shared<MTLCommandQueue>();
    MetalCallLog::Record("%s newCommandQueue -> %s", logName().c_str(), queue->logName().c_str());
    return queue;
}

// Answers null on every call, so callers must be ready to go on without a device.
MTLDeviceRef MTLCreateSystemDefaultDevice()
{
    MetalCallLog::Record("MTLCreateSystemDefaultDevice -> nil");
    return nullptr;
}

MTLDeviceRef MTLCreateMemoryDevice(const std::string& name)
{
    // Each call makes a separate device with its own buffer length limit.
    auto device = std::make_shared<MTLDevice>(name);
    MetalCallLog::Record("MTLCreateMemoryDevice \"%s\" -> %s", name.c_str(), device->logName().c_str());
    return device;
}

// Returns a pointer into a static table, so it stays valid until exit, and the same name gives the
// same address each time. The match is exact, including case: "MTLTextureDescriptor" is found,
// "mtlTextureDescriptor" is not.
const MTLClass* MetalClassNamed(const char* name)
{
    static const MTLClass classes[] = {
        {"MTLDepthStencilDescriptor"},
        {"MTLStencilDescriptor"},
        {"MTLRenderPipelineDescriptor"},
        {"MTLRenderPipelineColorAttachmentDescriptor"},
        {"MTLRenderPassDescriptor"},
        {"MTLRenderPassAttachmentDescriptor"},
        {"MTLRenderPassColorAttachmentDescriptor"},
        {"MTLRenderPassDepthAttachmentDescriptor"},
        {"MTLRenderPassStencilAttachmentDescriptor"},
        {"MTLSamplerDescriptor"},
        {"MTLVertexDescriptor"},
        {"MTLVertexAttributeDescriptor"},
        {"MTLVertexBufferLayoutDescriptor"},
        {"MTLTextureDescriptor"},
    };
    for (const MTLClass& known : classes)
        if (name && strcmp(known.name, name) == 0)
            return &known;
    return nullptr;
}

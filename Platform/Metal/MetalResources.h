#pragma once
// The objects a Metal device makes, backed by memory. Shared ownership stands for Metal's retain
// and release: whoever keeps an object keeps a reference (a command buffer keeps what its encoders
// used until it completes). Each object has a name for the call log ("buffer#3"). An object is used
// from one thread at a time, except that the call log and reference counts are thread-safe.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalDescriptors.h"

class MTLObject
{
  public:
    explicit MTLObject(const char* kind);
    virtual ~MTLObject() = default;
    MTLObject(const MTLObject&) = delete;
    MTLObject& operator=(const MTLObject&) = delete;

    // "kind#number", as the call log names the object.
    const std::string& logName() const { return m_LogName; }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label);

  private:
    std::string m_LogName;
    std::string m_Label;
};

class MTLBuffer : public MTLObject
{
  public:
    MTLBuffer(const void* bytes, uint32_t length);
    uint8_t* contents() { return m_Bytes.data(); }
    uint32_t length() const { return (uint32_t)m_Bytes.size(); }

  private:
    std::vector<uint8_t> m_Bytes;
};

struct MTLRegion
{
    uint32_t x, y, z;
    uint32_t width, height, depth;
};

// A native texture pointer handed through the engine finds its owners again with shared_from_this.
class MTLTexture : public MTLObject, public std::enable_shared_from_this<MTLTexture>
{
  public:
    explicit MTLTexture(const MTLTextureDescriptor& descriptor);
    const MTLTextureDescriptor& descriptor() const { return m_Descriptor; }
    MTLPixelFormat pixelFormat() const { return m_Descriptor.pixelFormat; }
    uint32_t width() const { return m_Descriptor.width; }
    uint32_t height() const { return m_Descriptor.height; }
    uint32_t mipmapLevelCount() const { return m_Descriptor.mipmapLevelCount; }
    uint32_t sampleCount() const { return m_Descriptor.sampleCount; }

    // Writes a region of one level and slice; bytesPerRow of 0 takes the bytes as one block
    // (compressed formats). Out-of-range levels, slices and regions are refused and logged.
    void replaceRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const void* bytes, uint32_t bytesPerRow,
                       uint32_t bytesPerImage);
    // Reads a region of level 0, slice 0 of an uncompressed texture into rows of bytesPerRow.
    void getBytes(void* out, uint32_t bytesPerRow, const MTLRegion& region) const;
    // Level `level` of slice `slice` as written (empty when never written).
    const std::vector<uint8_t>& levelBytes(uint32_t level, uint32_t slice = 0) const;
    std::vector<uint8_t>& mutableLevelBytes(uint32_t level, uint32_t slice = 0);

  private:
    uint32_t SliceCount() const;
    MTLTextureDescriptor m_Descriptor;
    std::vector<std::vector<uint8_t>> m_Levels; // slice-major
};

class MTLSamplerState : public MTLObject
{
  public:
    explicit MTLSamplerState(const MTLSamplerDescriptor& descriptor);
    const MTLSamplerDescriptor& descriptor() const { return m_Descriptor; }

  private:
    MTLSamplerDescriptor m_Descriptor;
};

class MTLDepthStencilState : public MTLObject
{
  public:
    explicit MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor);
    const MTLDepthStencilDescriptor& descriptor() const { return m_Descriptor; }

  private:
    MTLDepthStencilDescriptor m_Descriptor;
};

class MTLFunction : public MTLObject
{
  public:
    MTLFunction(const std::string& name, const std::string& source);
    const std::string& name() const { return m_Name; }
    // The whole text of the library the function came from.
    const std::string& source() const { return m_Source; }

  private:
    std::string m_Name;
    std::string m_Source;
};

// A library keeps its source as text: nothing is compiled. The functions it offers are those the
// text declares as "vertex <type> NAME(" or "fragment <type> NAME(".
class MTLLibrary : public MTLObject
{
  public:
    explicit MTLLibrary(const std::string& source);
    const std::string& source() const { return m_Source; }
    // Null when the text declares no such function.
    std::shared_ptr<MTLFunction> newFunctionWithName(const std::string& name) const;
    const std::vector<std::string>& functionNames() const { return m_FunctionNames; }

  private:
    std::string m_Source;
    std::vector<std::string> m_FunctionNames;
};

class MTLRenderPipelineState : public MTLObject
{
  public:
    explicit MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor);
    const MTLRenderPipelineDescriptor& descriptor() const { return m_Descriptor; }

  private:
    MTLRenderPipelineDescriptor m_Descriptor;
};

using MTLBufferRef = std::shared_ptr<MTLBuffer>;
using MTLTextureRef = std::shared_ptr<MTLTexture>;
using MTLSamplerStateRef = std::shared_ptr<MTLSamplerState>;
using MTLDepthStencilStateRef = std::shared_ptr<MTLDepthStencilState>;
using MTLRenderPipelineStateRef = std::shared_ptr<MTLRenderPipelineState>;
using MTLFunctionRef = std::shared_ptr<MTLFunction>;
using MTLLibraryRef = std::shared_ptr<MTLLibrary>;

// The log name of an object, "nil" for none.
const char* MTLLogName(const MTLObject* object);
template <class T> const char* MTLLogName(const std::shared_ptr<T>& object)
{
    return MTLLogName(object.get());
}

/*
 * Keeps the contents and settings of Metal objects in ordinary memory: a buffer is one byte
 * vector, a texture has one vector for each slice and mip level, and state objects keep their
 * descriptors. Uploads go through replaceRegion, which checks the bounds and sizes a level's
 * storage when it is written, while getBytes reads back from the first slice and level. The base
 * constructor builds the name under which an object appears in the call log. A library collects
 * entry point names from its source and hands out functions only for those.
 */
#include "Platform/Metal/MetalResources.h"

#include <cstring>
#include <regex>

#include "Platform/Metal/MetalCallLog.h"

// Zero means that no size per pixel is known, as for block-compressed formats. replaceRegion then
// keeps the data as an opaque block, so an uncompressed format needs an entry here before parts of
// it can be updated or read back.
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatA8Unorm:
    case MTLPixelFormatR8Unorm:
    case MTLPixelFormatStencil8:
        return 1;
    case MTLPixelFormatR16Unorm:
    case MTLPixelFormatRG8Unorm:
    case MTLPixelFormatB5G6R5Unorm:
    case MTLPixelFormatABGR4Unorm:
        return 2;
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB:
    case MTLPixelFormatBGRA8Unorm:
    case MTLPixelFormatBGRA8Unorm_sRGB:
    case MTLPixelFormatDepth32Float:
        return 4;
    case MTLPixelFormatRGBA16Float:
    case MTLPixelFormatDepth32Float_Stencil8:
        return 8;
    case MTLPixelFormatRGBA32Float:
        return 16;
    default:
        return 0;
    }
}

// The kind and the number together make the name: "texture" with number 7 becomes "texture#7".
MTLObject::MTLObject(const char* kind)
    : m_LogName(std::string(kind) + "#" + std::to_string(MetalCallLog::NextObjectNumber()))
{
}

void MTLObject::setLabel(const std::string& label)
{
    m_Label = label;
    MetalCallLog::Record("%s setLabel \"%s\"", m_LogName.c_str(), label.c_str());
}

// Accepts null, so callers can log an optional object without testing it first.
const char* MTLLogName(const MTLObject* object)
{
    return object ? object->logName().c_str() : "nil";
}

// The vector starts zeroed, and stays so when no bytes are given.
MTLBuffer::MTLBuffer(const void* bytes, uint32_t length) : MTLObject("buffer"), m_Bytes(length)
{
    if (bytes && length)
        memcpy(m_Bytes.data(), bytes, length);
}

// Makes one vector per slice and level, all empty until written: a cube with 3 levels gets 6 * 3 =
// 18. A mip count of 0 is taken as 1 so that level 0 exists. SliceCount reads the descriptor,
// which therefore has to be initialised before the levels.
MTLTexture::MTLTexture(const MTLTextureDescriptor& descriptor)
    : MTLObject("texture"), m_Descriptor(descriptor),
      m_Levels((size_t)SliceCount() * (descriptor.mipmapLevelCount ? descriptor.mipmapLevelCount : 1))
{
}

uint32_t MTLTexture::SliceCount() const
{
    return m_Descriptor.textureType == MTLTextureTypeCube ? 6 : 1;
}

void MTLTexture::replaceRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                               uint32_t bytesPerRow, uint32_t bytesPerImage)
{
    // Shifting a 32-bit value by 32 or more is undefined, so the level is capped before it is
    // used, and an excessive one is refused below. Sizes stop at 1: a 256x16 texture is 4x1 at
    // level 6.
    const uint32_t shift = std::min(level, 31u);
    const uint32_t levelWidth = std::max(1u, m_Descriptor.width >> shift);
    const uint32_t levelHeight = std::max(1u, m_Descriptor.height >> shift);
    // Only a 3D texture has depth slices within a level.
    const uint32_t levelDepth =
        m_Descriptor.textureType == MTLTextureType3D ? std::max(1u, m_Descriptor.depth >> shift) : 1u;
    // A refused upload leaves the stored bytes unchanged and shows only in the log.
    if (level >= m_Descriptor.mipmapLevelCount || slice >= SliceCount() || region.x + region.width > levelWidth ||
        region.y + region.height > levelHeight || region.z + region.depth > levelDepth || !bytes)
    {
        MetalCallLog::Record("%s replaceRegion refused level=%u slice=%u", logName().c_str(), level, slice);
        return;
    }
    MetalCallLog::Record("%s replaceRegion x=%u y=%u z=%u w=%u h=%u level=%u slice=%u bytesPerRow=%u bytesPerImage=%u",
                         logName().c_str(), region.x, region.y, region.z, region.width, region.height, level, slice,
                         bytesPerRow, bytesPerImage);
    std::vector<uint8_t>& stored = mutableLevelBytes(level, slice);
    const uint32_t pixel = MTLPixelFormatBytesPerPixel(m_Descriptor.pixelFormat);
    // In this case the region is ignored: the whole level is replaced, and bytesPerImage alone
    // gives the length to read.
    if (bytesPerRow == 0 || pixel == 0)
    {
        // Block-compressed data is kept as the block of bytes given.
        stored.assign((const uint8_t*)bytes, (const uint8_t*)bytes + bytesPerImage);
        return;
    }
    // Stored rows are packed without padding. In a 4x4 RGBA8 level an image takes 64 bytes, and a
    // region at x=1, y=2 starts at (2 * 4 + 1) * 4 = 36; in a 3D texture z=1 adds another 64.
    const size_t image = (size_t)levelWidth * levelHeight * pixel;
    // Keeps pixels from earlier uploads, so a level can be filled piece by piece; parts not yet
    // written are zero.
    stored.resize(image * levelDepth);
    for (uint32_t row = 0; row < region.height; ++row)
        memcpy(&stored[image * region.z + ((size_t)(region.y + row) * levelWidth + region.x) * pixel],
               (const uint8_t*)bytes + (size_t)row * bytesPerRow, (size_t)region.width * pixel);
}

// Reads the first slice at level 0. The output needs room for bytesPerRow for each row but the
// last, and for the row's pixels in that one.
void MTLTexture::getBytes(void* out, uint32_t bytesPerRow, const MTLRegion& region) const
{
    MetalCallLog::Record("%s getBytes x=%u y=%u w=%u h=%u", logName().c_str(), region.x, region.y, region.width,
                         region.height);
    const uint32_t pixel = MTLPixelFormatBytesPerPixel(m_Descriptor.pixelFormat);
    const std::vector<uint8_t>& stored = m_Levels[0];
    for (uint32_t row = 0; row < region.height; ++row)
    {
        uint8_t* dest = (uint8_t*)out + (size_t)row * bytesPerRow;
        const size_t at = ((size_t)(region.y + row) * m_Descriptor.width + region.x) * pixel;
        const size_t bytes = (size_t)region.width * pixel;
        // Rows beyond the stored data, or of a texture never written, come back as zeros. In a 4x4
        // RGBA8 texture, full row 3 ends at byte 64 and is copied, while row 4 would end at 80 and
        // is zeroed. When the pixel size is 0 the row length is 0 as well, and the output isn't
        // touched.
        if (pixel && at + bytes <= stored.size())
            memcpy(dest, &stored[at], bytes);
        else
            memset(dest, 0, bytes);
    }
}

const std::vector<uint8_t>& MTLTexture::levelBytes(uint32_t level, uint32_t slice) const
{
    // The levels of one slice lie together: with 3 levels, slice 2 at level 1 is entry 2 * 3 + 1 =
    // 7. Neither index is checked, so callers must keep both in range. mutableLevelBytes has to
    // use the same formula.
    return m_Levels[(size_t)slice * m_Descriptor.mipmapLevelCount + level];
}

std::vector<uint8_t>& MTLTexture::mutableLevelBytes(uint32_t level, uint32_t slice)
{
    return m_Levels[(size_t)slice * m_Descriptor.mipmapLevelCount + level];
}

MTLSamplerState::MTLSamplerState(const MTLSamplerDescriptor& descriptor)
    : MTLObject("sampler"), m_Descriptor(descriptor)
{
}

MTLDepthStencilState::MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor)
    : MTLObject("depthStencil"), m_Descriptor(descriptor)
{
}

MTLFunction::MTLFunction(const std::string& name, const std::string& source)
    : MTLObject("function"), m_Name(name), m_Source(source)
{
}

MTLLibrary::MTLLibrary(const std::string& source) : MTLObject("library"), m_Source(source)
{
    // Matches a stage keyword, a one-word return type, a name and an opening bracket; "vertex
    // VertexOut mainVS(" yields "mainVS". The expression is static so that it is built only once.
    static const std::regex entry(
        "\\b(vertex|fragment)\\s+[A-Za-z_][A-Za-z0-9_<>]*\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(");
    for (std::sregex_iterator it(source.begin(), source.end(), entry), end; it != end; ++it)
        m_FunctionNames.push_back((*it)[2].str());
}

std::shared_ptr<MTLFunction> MTLLibrary::newFunctionWithName(const std::string& name) const
{
    for (const std::string& known : m_FunctionNames)
        if (known == name)
        {
            // Each call makes a new function object, even for a name asked for before.
            auto function = std::make_shared<MTLFunction>(name, m_Source);
            MetalCallLog::Record("%s newFunctionWithName \"%s\" -> %s", logName().c_str(), name.c_str(),
                                 function->logName().c_str());
            return function;
        }
    MetalCallLog::Record("%s newFunctionWithName \"%s\" -> nil", logName().c_str(), name.c_str());
    return nullptr;
}

// The descriptor's shared pointers keep the two functions alive for as long as the pipeline holds
// it.
MTLRenderPipelineState::MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor)
    : MTLObject("pipeline"), m_Descriptor(descriptor)
{
}

// Render surfaces and targets, shaders and immediate mode of the Metal device.
#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"
#include "Runtime/Shading/GpuProgramParameters.h"

namespace
{
const uint32_t kSurfaceUsageRenderTarget = 5; // shader read | render target

// Render-texture formats as Metal pixel formats (linear, sRGB); 0 where Metal has none.
MTLPixelFormat RenderTexturePixelFormat(int format, bool sRGB)
{
    // The row is the render-texture format and the column picks linear or sRGB. Format 0 gives 80
    // or 81; a format with no separate sRGB form repeats its number, as format 2 does with 115.
    static const uint32_t kFormats[21][2] = {
        {80, 81}, {0, 0},   {115, 115}, {0, 0},     {40, 40},   {42, 42},   {41, 41},
        {70, 71}, {90, 90}, {92, 92},   {0, 0},     {125, 125}, {105, 105}, {65, 65},
        {55, 55}, {25, 25}, {10, 11},   {123, 123}, {103, 103}, {53, 53},   {80, 81},
    };
    if (format < 0 || format >= 21)
        return MTLPixelFormatInvalid;
    return (MTLPixelFormat)kFormats[format][sRGB ? 1 : 0];
}

// Null without a device or a valid format. The create functions do not treat that as a failure:
// the surface is still made and handed out, only without a texture.
MTLTextureRef NewSurfaceTexture(MTLPixelFormat format, int width, int height, int samples, bool cube, int mips)
{
    MTLDevice* device = GetMetalRenderContext().device.get();
    if (!device || format == MTLPixelFormatInvalid)
        return nullptr;
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = (uint32_t)width;
    descriptor.height = (uint32_t)height;
    descriptor.sampleCount = (uint32_t)samples;
    // Multisampling is tested before the cube flag, so a multisampled cube request yields a 2D
    // multisampled texture.
    descriptor.textureType = samples > 1 ? MTLTextureType2DMultisample : cube ? MTLTextureTypeCube : MTLTextureType2D;
    descriptor.mipmapLevelCount = (uint32_t)mips;
    descriptor.usage = kSurfaceUsageRenderTarget;
    return device->newTextureWithDescriptor(descriptor);
}

// Counts the halvings of the longer side down to 1, plus the full size: 256x64 is halved eight
// times and has 9 levels, 1x1 has 1.
int MipCount(int width, int height)
{
    int mips = 1;
    for (int size = std::max(width, height); size > 1; size >>= 1)
        ++mips;
    return mips;
}
// The id of a render texture names its surface's texture (the multisampled one when there are two).
void RegisterSurfaceTexture(const RenderSurfaceMetal& surface)
{
    // An id of 0 means the surface has no texture id, so there is nothing to register it under.
    if (surface.textureID != 0 && surface.texture)
        RegisterNativeTextureMetal(surface.textureID, surface.texture);
}

// The fields every render surface shares; null, with an error, for an empty size.
std::unique_ptr<RenderSurfaceMetal> NewSurfaceRecord(TextureID textureID, int width, int height, int samples,
                                                     uint32_t createFlags)
{
    if (width <= 0 || height <= 0)
    {
        NORVO_ERROR(Format("Metal: a render surface of %dx%d cannot be made", width, height));
        return nullptr;
    }
    std::unique_ptr<RenderSurfaceMetal> surface(new RenderSurfaceMetal);
    surface->textureID = textureID;
    surface->width = (uint32_t)width;
    surface->height = (uint32_t)height;
    // The sample count is held between 1 and 4: a request for 0 becomes 1 and one for 8 becomes 4.
    // Later code tests the stored count, not the requested one.
    surface->samples = std::min(std::max(samples, 1), 4);
    surface->createFlags = createFlags;
    return surface;
}
} // namespace

// The handle is a plain pointer to a record that m_Surfaces owns, and it stays valid until
// DestroyRenderSurface. Growing the vector moves the owning pointers, not the records. Null is
// returned only for an empty size.
RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                             int, TextureDimension dim, int colorFormat,
                                                             uint32_t createFlags)
{
    std::unique_ptr<RenderSurfaceMetal> surface = NewSurfaceRecord(textureID, width, height, samples, createFlags);
    if (!surface)
        return nullptr;
    surface->isColor = true;
    // A placeholder gets its record but no textures and no registration; ResolveColorSurface can
    // give it a texture later.
    if (!(createFlags & kMetalSurfacePlaceholder))
    {
        const MTLPixelFormat format = RenderTexturePixelFormat(colorFormat, (createFlags & kMetalSurfaceSRGB) != 0);
        const int mips = (createFlags & kMetalSurfaceMipMaps) ? MipCount(width, height) : 1;
        const bool cube = dim == 4;
        // A multisampled texture can have only one level, so the mip chain goes to the resolve
        // texture instead.
        surface->texture =
            NewSurfaceTexture(format, width, height, surface->samples, cube, surface->samples > 1 ? 1 : mips);
        // A multisampled surface resolves into a plain texture that shaders then read.
        if (surface->samples > 1)
            surface->secondTexture = NewSurfaceTexture(format, width, height, 1, cube, mips);
        RegisterSurfaceTexture(*surface);
    }
    m_Surfaces.push_back(std::move(surface));
    return m_Surfaces.back().get();
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                             TextureDimension, int depthFormat, uint32_t createFlags)
{
    std::unique_ptr<RenderSurfaceMetal> surface = NewSurfaceRecord(textureID, width, height, samples, createFlags);
    if (!surface)
        return nullptr;
    // Depth format 0 makes a surface without any texture, which can still be passed around as a
    // handle.
    if (depthFormat != 0 && !(createFlags & kMetalSurfacePlaceholder))
    {
        surface->texture = NewSurfaceTexture(MTLPixelFormatDepth32Float, width, height, surface->samples, false, 1);
        // Stencil lives in a texture of its own, with the same sample count as depth. It takes the
        // field that holds the resolve texture in a colour surface, so code that reads
        // secondTexture has to check isColor.
        if (depthFormat == 2)
            surface->secondTexture =
                NewSurfaceTexture(MTLPixelFormatStencil8, width, height, surface->samples, false, 1);
        RegisterSurfaceTexture(*surface);
    }
    m_Surfaces.push_back(std::move(surface));
    return m_Surfaces.back().get();
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    RenderSurfaceMetal* surface = static_cast<RenderSurfaceMetal*>(rs);
    // The shell's back buffer survives, and so does the caller's handle to it.
    if (!surface || surface->isBackBuffer)
        return;
    // The handle is a reference, so the caller's own variable is cleared. Other copies of the
    // handle are not and must no longer be used.
    rs = nullptr;
    MetalTargets& targets = GetMetalRenderContext().targets;
    // A destroyed surface must not stay a target.
    for (RenderSurfaceMetal*& color : targets.color)
        if (color == surface)
            color = nullptr;
    if (targets.depth == surface)
        targets.depth = nullptr;
    // This takes the id out of the registry and the bound-texture cache. It needs the record, so
    // it has to come before the erase below, which frees it.
    if (surface->textureID != 0)
        DeleteTexture(surface->textureID);
    m_Surfaces.erase(std::remove_if(m_Surfaces.begin(), m_Surfaces.end(),
                                    [surface](const std::unique_ptr<RenderSurfaceMetal>& s)
                                    { return s.get() == surface; }),
                     m_Surfaces.end());
}

void GfxDeviceMetal::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                      int mipLevel, int cubemapFace)
{
    RenderSurfaceMetal* colors[kMetalMaxColorTargets] = {};
    // At least one handle is looked at, so a count of 0 still reads the first one. A null array
    // leaves every colour target null.
    const int used = std::min(std::max(count, 1), (int)kMetalMaxColorTargets);
    for (int i = 0; i < used && colorHandles; ++i)
        colors[i] = static_cast<RenderSurfaceMetal*>(colorHandles[i]);
    const MetalTargets targets =
        MetalBuildTargets(count, colors, static_cast<RenderSurfaceMetal*>(depthHandle), mipLevel, cubemapFace);
    // Setting the current targets again must not cost anything: the return keeps the running pass
    // and the cached state.
    if (targets == GetMetalRenderContext().targets)
        return;
    InvalidateState();
    MetalSetTargets(targets);
}

// Afterwards both surfaces share one texture, so later resolves of the source show in the
// destination too. A source without a second texture leaves the destination as it was.
void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle src, RenderSurfaceHandle dst)
{
    // No copy: the destination shows the source's resolve texture.
    RenderSurfaceMetal* from = static_cast<RenderSurfaceMetal*>(src);
    RenderSurfaceMetal* to = static_cast<RenderSurfaceMetal*>(dst);
    if (!from || !to || !from->secondTexture)
        return;
    to->texture = from->secondTexture;
    if (to->textureID != 0)
    {
        // The id stays the same while its texture changes. If it were left in the cache,
        // SetTexture would take it for already bound and the shader would go on reading the old
        // texture.
        ForgetBoundTexture(to->textureID);
        RegisterNativeTextureMetal(to->textureID, to->texture);
    }
}

// Only a mark for the next pass that loads this surface: nothing is cleared here and the handle
// stays valid. A read-back or grab while the surface is the first colour target or depth sets the
// mode back to loading.
void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& rs)
{
    if (RenderSurfaceMetal* surface = static_cast<RenderSurfaceMetal*>(rs))
        surface->loadMode = kMetalLoadNotNeeded;
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int index)
{
    if (index < 0 || index >= kMetalMaxColorTargets)
        return nullptr;
    return GetMetalRenderContext().targets.color[index];
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface()
{
    return GetMetalRenderContext().targets.depth;
}

void GfxDeviceMetal::DestroySubProgram(ShaderKit::SubProgram*)
{
    // Sub-programs belong to their shader, which frees them.
}

// The result is not null even when the text fails to compile; such a program is marked as not
// supported instead.
GpuProgram* GfxDeviceMetal::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput&)
{
    return CreateGpuProgramMetal(source);
}

void GfxDeviceMetal::DestroyGpuProgram(GpuProgram* program)
{
    if (!program)
        return;
    // A later program may be allocated at the same address, so no cache or slot may keep this
    // pointer once it is deleted.
    m_StateCaches.ForgetProgram(program);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (m_GivenPrograms[stage] == program)
        {
            m_GivenPrograms[stage] = nullptr;
            m_GivenParams[stage] = nullptr;
        }
    delete program;
}

void GfxDeviceMetal::SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* programs[kShaderTypeCount],
                                          const GpuProgramParameters* params[kShaderTypeCount],
                                          const uint8_t* paramsBuffer[kShaderTypeCount])
{
    m_ImmediateBindings = channels ? *channels : VertexChannelBindings();
    MetalEnsurePass();
    // The ring is laid out for all stages before any stage writes: the first loop reserves between
    // BeginLayout and EndLayout, and the second fills the blocks through ApplyGpuProgram.
    m_Ring.BeginLayout();
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
    {
        m_ProgramsInUse[stage] = nullptr;
        m_GivenPrograms[stage] = programs ? programs[stage] : nullptr;
        m_GivenParams[stage] = params ? params[stage] : nullptr;
        const GpuProgramParameters* p = m_GivenParams[stage];
        // Space is reserved for the first constant buffer only, which is also the only one
        // WriteProgramConstants writes.
        if (m_GivenPrograms[stage] && p && !p->GetConstantBuffers().empty())
            m_Ring.Reserve(stage, (uint32_t)p->GetConstantBuffers()[0].size);
    }
    m_Ring.EndLayout();
    // Without a parameter buffer the programs are still set and their space reserved, but no
    // values or textures are applied.
    for (int stage = 1; stage < kShaderTypeCount; ++stage)
        if (m_GivenPrograms[stage] && m_GivenParams[stage] && paramsBuffer)
            static_cast<const GpuProgramMetal*>(m_GivenPrograms[stage])
                ->ApplyGpuProgram(*m_GivenParams[stage], paramsBuffer[stage], m_Ring, *this);
}

// The current normal, colour and texture coordinates carry over from earlier batches; only the
// vertices and the colour flag start afresh.
void GfxDeviceMetal::ImmediateBegin(GfxPrimitiveType type)
{
    m_ImmediateType = type;
    m_Immediate.clear();
    m_ImmediateColorGiven = false;
}

void GfxDeviceMetal::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_Immediate.size();
    // The cut is tested before a vertex is added. If the limit is reached one vertex into a
    // triangle, the batch takes two more vertices first, so no primitive is split between two
    // draws.
    const size_t boundary = m_ImmediateType == kPrimitiveTriangles ? 3 : 4;
    // Batches are cut on a primitive boundary, so none holds more than 2,046 vertices.
    if (count >= kMetalImmediateBatch && count % boundary == 0)
    {
        // ImmediateBegin clears the flag, but to the caller this is still the same batch, so the
        // flag is carried over the cut.
        const bool colorGiven = m_ImmediateColorGiven;
        ImmediateEnd();
        ImmediateBegin(m_ImmediateType);
        m_ImmediateColorGiven = colorGiven;
    }
    // The vertex takes a copy of the attributes as they are now, so colour, normal and coordinates
    // must be set before the position.
    MetalImmediateVertex vertex = m_CurrentVertex;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    m_Immediate.push_back(vertex);
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z)
{
    m_CurrentVertex.normal[0] = x;
    m_CurrentVertex.normal[1] = y;
    m_CurrentVertex.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a)
{
    const float rgba[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        const float v = rgba[i];
        // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, -0.2
        // becomes 0 and 1.7 becomes 255.
        m_CurrentVertex.color[i] = v < 0.0f ? 0 : v > 1.0f ? 255 : (uint8_t)(255.0f * v + 0.5f);
    }
    m_ImmediateColorGiven = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z)
{
    for (float* coordinate : m_CurrentVertex.texCoords)
    {
        coordinate[0] = x;
        coordinate[1] = y;
        coordinate[2] = z;
    }
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // A bad unit is reported and leaves all the coordinates as they were.
    if (unit < 0 || unit > 3)
    {
        NORVO_ERROR(Format("Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3));
        return;
    }
    m_CurrentVertex.texCoords[unit][0] = x;
    m_CurrentVertex.texCoords[unit][1] = y;
    m_CurrentVertex.texCoords[unit][2] = z;
}

void GfxDeviceMetal::ImmediateEnd()
{
    if (m_Immediate.empty())
        return;
    int texCoordCount = 0;
    // Without a vertex program the bindings left by SetShadersThreadable do not apply: they are
    // replaced, and the coordinate count follows the active texture units. With a program its own
    // bindings are used and the count stays 0.
    if (!m_GivenPrograms[kShaderVertex])
    {
        texCoordCount = m_ActiveTextureUnits;
        m_ImmediateBindings = VertexChannelBindings();
        m_ImmediateBindings.Bind(0, 1);
    }
    static_cast<DynamicMetalVBO&>(GetDynamicVBO())
        .DrawImmediate(m_ImmediateType, texCoordCount, m_ImmediateBindings, (uint32_t)m_Immediate.size(),
                       m_Immediate.data());
    ++m_ImmediateDraws;
    // Clearing here means that a second ImmediateEnd without new vertices returns early and draws
    // nothing.
    m_Immediate.clear();
}

/*
 * Maps engine texture ids to Metal textures with their sampler settings, and binds them to the
 * current render encoder. The local map owns the entries while the texture name map holds their
 * raw addresses, so an entry is added to or removed from both together. Sampler settings need a
 * registered id, and binding turns them into a sampler state through the cache the caller passes.
 */
#include "Runtime/GfxDevices/Metal/MetalTextures.h"

#include <memory>
#include <unordered_map>

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"
#include "Runtime/GfxDevices/Metal/MetalSamplerCache.h"

namespace
{
// The owners of the entries the name map points at.
std::unordered_map<TextureID, std::unique_ptr<MetalTextureEntry>>& Entries()
{
    static std::unordered_map<TextureID, std::unique_ptr<MetalTextureEntry>> entries;
    return entries;
}

MTLTextureRef& PlaceholderTexture()
{
    static MTLTextureRef placeholder;
    return placeholder;
}
} // namespace

MetalTextureEntry* FindMetalTexture(TextureID id)
{
    auto found = Entries().find(id);
    return found == Entries().end() ? nullptr : found->second.get();
}

void RegisterNativeTextureMetal(TextureID id, MTLTextureRef texture)
{
    if (MetalTextureEntry* entry = FindMetalTexture(id))
    {
        // Replacing the texture inside the entry keeps its address, so the name map stays right
        // and the sampler settings survive.
        entry->texture = std::move(texture);
        return;
    }
    std::unique_ptr<MetalTextureEntry> entry(new MetalTextureEntry);
    entry->texture = std::move(texture);
    // The address is taken before the move below, which hands over ownership without relocating
    // the entry.
    GetGLTextureNameMap().Set(id, (uintptr_t)entry.get());
    Entries()[id] = std::move(entry);
}

void UnregisterNativeTextureMetal(TextureID id)
{
    if (Entries().erase(id))
        GetGLTextureNameMap().Erase(id);
}

const void* MetalTextureAllocationKey(TextureID id)
{
    // A number used as a key, not memory to read: id 5 gives 0x20000000005, with the 2 above the
    // 32 bits of the id.
    return reinterpret_cast<const void*>((uintptr_t(2) << 40) | uint32_t(id));
}

void DeleteTextureMetal(TextureID id)
{
    const MetalTextureEntry* entry = FindMetalTexture(id);
    // Done while the entry still exists, because its texture decides whether there is an
    // allocation to take out.
    if (entry && entry->texture)
        UnregisterExternalAllocation(MetalTextureAllocationKey(id));
    UnregisterNativeTextureMetal(id);
}

MTLTexture* GetNativeTextureMetal(TextureID id)
{
    const MetalTextureEntry* entry = FindMetalTexture(id);
    return entry ? entry->texture.get() : nullptr;
}

void SetTextureParamsMetal(TextureID id, int filter, int wrap, int anisotropy, bool hasMipMaps)
{
    MetalTextureEntry* entry = FindMetalTexture(id);
    if (!entry)
        return;
    entry->sampler.filter = (uint8_t)filter;
    entry->sampler.wrap = (uint8_t)wrap;
    // Clamped to fit the key's byte; a plain cast would turn 256 into 0.
    entry->sampler.anisotropy = (uint8_t)(anisotropy < 0 ? 0 : anisotropy > 255 ? 255 : anisotropy);
    entry->sampler.flags = hasMipMaps ? kMetalSamplerHasMips : 0;
}

void BindPlaceholderTexture(TextureID id)
{
    MTLTextureRef& placeholder = PlaceholderTexture();
    if (!placeholder)
    {
        MTLDevice* device = GetMetalRenderContext().device.get();
        // Without a device nothing is registered, and id keeps whatever entry it had.
        if (!device)
            return;
        MTLTextureDescriptor descriptor;
        descriptor.pixelFormat = MTLPixelFormatBGRA8Unorm;
        descriptor.width = descriptor.height = 4;
        placeholder = device->newTextureWithDescriptor(descriptor);
    }
    RegisterNativeTextureMetal(id, placeholder);
    SetTextureParamsMetal(id, 1, 1, 1, false);
}

bool BindTextureMetal(MetalSamplerCache& samplers, int stage, int unit, int samplerUnit, TextureID id)
{
    const MetalTextureEntry* entry = FindMetalTexture(id);
    // An entry without a texture (a format Metal lacks) binds nothing either.
    if (!entry || !entry->texture)
        return false;
    MetalRenderContext& context = GetMetalRenderContext();
    MTLRenderCommandEncoder* encoder = context.renderEncoder.get();
    // Still true: the result says the id has a texture, not that anything was bound.
    if (!encoder || !context.device || (stage != 1 && stage != 2))
        return true;
    const MTLSamplerStateRef sampler = samplers.GetSamplerState(*context.device, entry->sampler);
    if (stage == 2)
    {
        encoder->setFragmentTexture(entry->texture, (uint32_t)unit);
        encoder->setFragmentSamplerState(sampler, (uint32_t)samplerUnit);
    }
    else
    {
        encoder->setVertexTexture(entry->texture, (uint32_t)unit);
        encoder->setVertexSamplerState(sampler, (uint32_t)samplerUnit);
    }
    return true;
}

int GetMetalTextureCount()
{
    return (int)Entries().size();
}

void ClearMetalTextures()
{
    for (const auto& entry : Entries())
    {
        if (entry.second->texture)
            UnregisterExternalAllocation(MetalTextureAllocationKey(entry.first));
        // Only the name map is changed inside the loop; the entries being walked are freed after
        // it.
        GetGLTextureNameMap().Erase(entry.first);
    }
    Entries().clear();
    // The next BindPlaceholderTexture makes a new one on the device current at that time.
    PlaceholderTexture().reset();
}

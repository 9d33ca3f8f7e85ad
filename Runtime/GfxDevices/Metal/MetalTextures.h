#pragma once
// The Metal device's textures, found by the engine's texture id through the process-wide texture
// name map, each with the sampler settings the texture code gave it:
//
//   RegisterNativeTextureMetal(id, texture);   // or an upload, a render surface, the placeholder
//   SetTextureParamsMetal(id, 1, 1, 1, false);
//   BindTextureMetal(samplers, kShaderFragment, unit, unit, id);  // false: id has no entry
//   DeleteTextureMetal(id);
//
// The registry owns its entries and each entry keeps its texture alive; ClearMetalTextures (the
// engine reset) frees them all. Main thread only, like the device.
#include <cstdint>

#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class MetalSamplerCache;

// Compared byte-wise: the sampler cache's key.
struct MetalSamplerKey
{
    uint8_t zero[4] = {};
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0; // 0: Metal's default
    uint8_t flags = 0;      // bit 0: the texture has mip maps
};
static_assert(sizeof(MetalSamplerKey) == 8, "sampler keys are 8 bytes");

enum : uint8_t
{
    kMetalSamplerHasMips = 1,
};

struct MetalTextureEntry
{
    MTLTextureRef texture; // null for a format Metal has no pixel format for
    MetalSamplerKey sampler;
};

// Replaces the texture of an existing entry, else adds one with a zero sampler key.
void RegisterNativeTextureMetal(TextureID id, MTLTextureRef texture);
void UnregisterNativeTextureMetal(TextureID id);
void DeleteTextureMetal(TextureID id);
// The key a texture's memory is entered under in the engine's allocation registry.
const void* MetalTextureAllocationKey(TextureID id);
// Null when id has no entry.
MetalTextureEntry* FindMetalTexture(TextureID id);
MTLTexture* GetNativeTextureMetal(TextureID id);
void SetTextureParamsMetal(TextureID id, int filter, int wrap, int anisotropy, bool hasMipMaps);
// Registers under id a 4x4 BGRA texture without mips (made once, kept for the process).
void BindPlaceholderTexture(TextureID id);
// stage 1 binds to the vertex function, 2 to the fragment function, others bind nothing; false when
// id has no entry or its entry no texture.
bool BindTextureMetal(MetalSamplerCache& samplers, int stage, int unit, int samplerUnit, TextureID id);
// How many entries the registry holds (tests).
int GetMetalTextureCount();
void ClearMetalTextures();

// The texture operations of the Metal device, over the texture registry and its uploads.
#include <algorithm>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevices/Metal/MetalTextureUpload.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"

void GfxDeviceMetal::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension,
                                float)
{
    if (shaderType < 0 || shaderType >= kShaderTypeCount || unit < 0 || unit >= 32)
        return;
    // The cache holds the id last bound to each stage and unit, so a repeated call costs nothing.
    // This works only as long as whatever changes the texture behind an id also calls
    // ForgetBoundTexture.
    if (m_BoundTextures[shaderType][unit] == texture)
        return;
    // Textures go on the pass's encoder, so the pass begins here if no draw began it yet.
    MetalEnsurePass();
    // An id without a texture binds nothing and leaves the cache, so the next call tries again.
    if (BindTextureMetal(m_Samplers, shaderType, unit, samplerUnit, texture))
        m_BoundTextures[shaderType][unit] = texture;
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, TextureDimension, int filter, int wrap, int anisoLevel,
                                      bool hasMipMap, int)
{
    SetTextureParamsMetal(texture, filter, wrap, anisoLevel, hasMipMap);
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    // An id without a texture is ignored, and a null name becomes an empty label.
    if (MTLTexture* native = GetNativeTextureMetal(texture))
        native->setLabel(name ? name : "");
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, intptr_t nativeTex)
{
    MTLTexture* native = reinterpret_cast<MTLTexture*>(nativeTex);
    // The integer carries no ownership, so a share is taken from whoever already owns the texture.
    // That keeps it alive while it is registered. The lock fails when no shared pointer owns the
    // object.
    MTLTextureRef shared = native ? native->weak_from_this().lock() : nullptr;
    // A null native texture is not an error here: it goes on to the registry as an empty
    // reference.
    if (native && !shared)
    {
        NORVO_ERROR(Format("Metal: texture %d cannot take a native texture that nothing owns", texture));
        return;
    }
    RegisterNativeTextureMetal(texture, std::move(shared));
}

void GfxDeviceMetal::RegisterNativeTextureThreadable(TextureID texture, intptr_t nativeTex)
{
    RegisterNativeTexture(texture, nativeTex);
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* srcData, int srcSize,
                                     int width, int height, int format, int mipCount, uint32_t, int skipMipLevels, int,
                                     int colorSpace)
{
    // A full upload may put a new texture behind the id, so the id has to leave the cache for the
    // next SetTexture to bind it.
    ForgetBoundTexture(texture);
    UploadTexture2DSkippingMetal(texture, srcData, srcSize, width, height, format, mipCount, skipMipLevels, colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int srcSize, int mipLevel, int x,
                                            int y, int width, int height, int format, int)
{
    // Unlike the full uploads, this writes into part of an existing texture and leaves the
    // bound-texture cache alone.
    UploadTextureSubData2DMetal(texture, srcData, srcSize, mipLevel, x, y, width, height, format);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* srcData, int srcSize, int faceDataSize,
                                       int size, int format, int mipCount, uint32_t, int colorSpace)
{
    ForgetBoundTexture(texture);
    UploadTextureCubeMetal(texture, srcData, srcSize, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* srcData, int srcSize, int width, int height,
                                     int depth, int format, int mipCount, uint32_t)
{
    ForgetBoundTexture(texture);
    UploadTexture3DMetal(texture, srcData, srcSize, width, height, depth, format, mipCount);
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    // DestroyRenderSurface also comes through here, so the ids of render textures leave the cache
    // in the same way.
    ForgetBoundTexture(texture);
    DeleteTextureMetal(texture);
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture)
{
    ForgetBoundTexture(texture);
    UnregisterNativeTextureMetal(texture);
}

// Replaces the id by -1 in all 32 units of every stage. If texture 7 sat in unit 2, the next
// SetTexture of 7 on that unit no longer matches and binds again. Nothing is unbound from the
// encoder itself.
void GfxDeviceMetal::ForgetBoundTexture(TextureID texture)
{
    // A later texture under the same id must be bound again.
    for (TextureID* stage : m_BoundTextures)
        std::replace(stage, stage + 32, texture, (TextureID)-1);
}

// The pointer does not keep the texture alive, so it must not be used after the id is deleted or
// given another texture.
void* GfxDeviceMetal::GetNativeTexturePointer(TextureID texture)
{
    return GetNativeTextureMetal(texture);
}

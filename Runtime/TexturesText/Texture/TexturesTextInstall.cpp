#include "Runtime/TexturesText/Texture/TexturesTextInstall.h"

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/Texture.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// The pool slots may run before start-up made the pool or after shutdown deleted it.
TemporaryRenderTexturePool* Pool()
{
    return HasTemporaryRenderTexturePool() ? &GetTemporaryRenderTexturePool() : nullptr;
}

void CleanupPool(int maxAge)
{
    if (TemporaryRenderTexturePool* pool = Pool())
        pool->Cleanup(maxAge);
}

// Graphics start-up; the built-in textures need the device.
void InitializeTexturesGraphics()
{
    if (IsGfxDevice())
        InitializeBuiltinTextures();
}

void ReleaseAllPoolTextures()
{
    if (TemporaryRenderTexturePool* pool = Pool())
        pool->ReleaseAll();
}

// A device that lost its resources (a recreated context) uploads every texture again.
void ReloadAllTexturesOnDevice()
{
    Texture::ReloadAllTextures(true, true, false);
}

// Before a lost context's render textures go, rendering returns to the back buffer, so none of
// them is released while active.
void ReleaseAllRenderTexturesOnDevice()
{
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseAll();
}

void SetAnisotropicFilteringMode(int mode)
{
    Texture::SetAnisotropicFilteringMode(mode);
}
} // namespace

void InstallTexturesTextServices()
{
    RenderingServices& rendering = GetRenderingServices();
    rendering.createRenderTexturePool = &InitTemporaryRenderTexturePool;
    rendering.destroyRenderTexturePool = &ReleaseTemporaryRenderTexturePool;
    rendering.renderTexturePoolGarbageCollect = &CleanupPool;
    rendering.releaseRenderTexturePoolTextures = &ReleaseAllPoolTextures;
    rendering.initializeClassesGraphics = &InitializeTexturesGraphics;
    rendering.advanceFontFrame = &AdvanceFontFrameCounter;
    rendering.lightmapCount = &LightmapSettings::CountOf;
    rendering.lightmapsMode = &LightmapSettings::ModeOf;
    rendering.appendLightmaps = &LightmapSettings::AppendFrom;
    rendering.uploadQueuedTextures = &Texture2D::IntegrateLoadedTextures;

    GfxDeviceServices device = GetGfxDeviceServices();
    device.reloadAllTextures = &ReloadAllTexturesOnDevice;
    device.releaseAllRenderTextures = &ReleaseAllRenderTexturesOnDevice;
    SetGfxDeviceServices(device);

    QualitySettingsHooks quality = GetQualitySettingsHooks();
    quality.setAnisotropicFilteringMode = &SetAnisotropicFilteringMode;
    quality.setMasterTextureLimit = &Texture::SetMasterTextureLimit;
    SetQualitySettingsHooks(quality);
}

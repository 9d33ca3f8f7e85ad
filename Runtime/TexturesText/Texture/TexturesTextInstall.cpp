#include "Runtime/TexturesText/Texture/TexturesTextInstall.h"

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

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
}

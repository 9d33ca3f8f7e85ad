#include "Tests/Managed/EngineHost/TestImageEffects.h"

#include <cmath>
#include <memory>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
// The record as it was before the first Replace; Restore puts it back and forgets it.
std::unique_ptr<GraphicsCaps> s_SavedCaps;

const int kDepthFormat = 1;
const int kHalfFloatFormat = 2;

void DeviceLimitsReplace(MonoBoolean depthFormat, MonoBoolean halfFloatFormat, int shaderLevel,
                         MonoBoolean computeShaders)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    if (!s_SavedCaps)
        s_SavedCaps.reset(new GraphicsCaps(caps));
    caps.supportsRenderTextureFormat[kDepthFormat] = depthFormat != 0;
    caps.supportsRenderTextureFormat[kHalfFloatFormat] = halfFloatFormat != 0;
    caps.shaderCaps = shaderLevel;
    caps.hasComputeShader = computeShaders != 0;
}

// The OpenGL ES devices report no volume textures; this lets a test reach an effect's volume path.
void DeviceLimitsAllowVolumeTextures(MonoBoolean allow)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    if (!s_SavedCaps)
        s_SavedCaps.reset(new GraphicsCaps(caps));
    caps.has3DTexture = allow != 0;
}

void DeviceLimitsRestore()
{
    if (!s_SavedCaps)
        return;
    GetGraphicsCaps() = *s_SavedCaps;
    s_SavedCaps.reset();
}

// Only the Metal device keeps render targets upside down and says so by a negative texel height; this
// gives a texture that answer on the test's device. Never instantiated: it only names the setter.
class UpsideDownTexture : public RenderTexture
{
  public:
    static void Apply(RenderTexture& texture)
    {
        void (Texture::*setTexelSize)(float, float) = &UpsideDownTexture::SetTexelSize;
        (texture.*setTexelSize)(texture.GetTexelSizeX(), -std::fabs(texture.GetTexelSizeY()));
    }
};

void DeviceLimitsStoreUpsideDown(ScriptingObject* texture)
{
    if (RenderTexture* target = ScriptingObjectToObject<RenderTexture>(texture))
        UpsideDownTexture::Apply(*target);
}

int TemporaryTexturesInUse()
{
    return HasTemporaryRenderTexturePool() ? int(GetTemporaryRenderTexturePool().GetInUseCount()) : 0;
}

int TemporaryTexturesCreated()
{
    return HasTemporaryRenderTexturePool() ? GetTemporaryRenderTexturePool().GetCreatedCount() : 0;
}

// Frees every released temporary, so that the next frame's textures are all counted as made.
void TemporaryTexturesDropFree()
{
    if (HasTemporaryRenderTexturePool())
        GetTemporaryRenderTexturePool().Cleanup(0);
}
} // namespace

void RegisterTestImageEffectInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.DeviceLimits::Replace",
                                    reinterpret_cast<const void*>(&DeviceLimitsReplace));
    Scripting::RegisterInternalCall("NorvoTests.DeviceLimits::AllowVolumeTextures",
                                    reinterpret_cast<const void*>(&DeviceLimitsAllowVolumeTextures));
    Scripting::RegisterInternalCall("NorvoTests.DeviceLimits::Restore",
                                    reinterpret_cast<const void*>(&DeviceLimitsRestore));
    Scripting::RegisterInternalCall("NorvoTests.DeviceLimits::StoreUpsideDown",
                                    reinterpret_cast<const void*>(&DeviceLimitsStoreUpsideDown));
    Scripting::RegisterInternalCall("NorvoTests.TemporaryTextures::InUse",
                                    reinterpret_cast<const void*>(&TemporaryTexturesInUse));
    Scripting::RegisterInternalCall("NorvoTests.TemporaryTextures::Created",
                                    reinterpret_cast<const void*>(&TemporaryTexturesCreated));
    Scripting::RegisterInternalCall("NorvoTests.TemporaryTextures::DropFree",
                                    reinterpret_cast<const void*>(&TemporaryTexturesDropFree));
}

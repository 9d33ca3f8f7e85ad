// The camera's depth and depth-normals textures, drawn before its render loop by replacement with
// the built-in depth shaders and published to the shaders that read them.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/ReplacementRendering.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
// Missing or unsupported depth shaders skip their texture without a message.
RenderTexture* RenderDepthPass(Camera& camera, CullResults& results, const char* shaderName, int format,
                               const float clearColor[4], const char* globalName)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader(shaderName) : nullptr;
    // The pool test has to pass before the pool is fetched just below. A null return goes straight
    // into the camera's texture member, so a skipped pass leaves that member null.
    if (!shader || !shader->IsSupported() || !HasTemporaryRenderTexturePool())
        return nullptr;
    const Rectf rect = camera.GetPixelRect();
    RenderTexture* texture = GetTemporaryRenderTexturePool().GetTempBuffer(int(rect.width), int(rect.height),
                                                                           kDepthFormat24, format, 0, 0, 1);
    if (!texture)
        return nullptr;
    // Depth and packed normals must not be blended. An average across an object's edge would
    // describe a surface that is not in the scene.
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->ApplySettings();
    GfxDevice& device = GetGfxDevice();
    // With no flags, SetupRender loads matrices and shader properties but binds no target. It does
    // overwrite m_CurrentTargetTexture, which is why RenderDepthTextures saves that pointer before
    // the first pass.
    camera.SetupRender(0);
    RenderTexture::SetActive(texture);
    device.Clear(kGfxClearAll, clearColor, 1.0f, 0);
    RenderNodesWithShader(results.renderers, *shader, "RenderType");
    device.SetUserBackfaceMode(false);
    GetGlobalProperties().SetTexture(GetPropertyID(globalName), texture);
    return texture;
}
} // namespace

void Camera::RenderDepthTextures(CullResults& results)
{
    static const int softParticles = GetShaderKeywordIndex("SOFTPARTICLES_ON");
    // The keyword is global and may still be on from another camera, so it is switched off first
    // and enabled again only on the two paths below.
    g_ShaderKeywords.Disable(softParticles);
    const QualitySettings* quality = GetQualitySettingsPtr();
    const bool soft = quality && quality->GetCurrent().softParticles;
    const bool deferred = GetRenderingPath() == kRenderPathPrePass;
    if (soft && deferred)
        g_ShaderKeywords.Enable(softParticles);

    uint32_t modes = m_DepthTextureMode;
    if (deferred)
        modes = 0; // the light pre-pass path produces its own depth
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Bit 1 asks for depth and bit 2 for depth plus normals. A mode of 4 has neither and stops
    // here, as does the pre-pass path, whose modes were zeroed above.
    if (!(modes & 3) || !RenderTexture::IsEnabled() || caps.shaderCaps < 20 ||
        !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    if ((modes & 1) && soft)
        g_ShaderKeywords.Enable(softParticles);
    if (!IsValidToRender())
        return;
    RenderTexture* previous = m_CurrentTargetTexture;
    if (modes & 1)
    {
        // Pixels that no object covers keep the clear value, so they read as depth 1, the far end
        // of the range.
        const float white[4] = {1, 1, 1, 1};
        m_DepthTexture = RenderDepthPass(*this, results, "Hidden/Camera-DepthTexture", kRTFormatDepthTexture, white,
                                         "_CameraDepthTexture");
    }
    if (modes & 2)
    {
        const float flatNormal[4] = {0.5f, 0.5f, 1, 1};
        m_DepthNormalsTexture = RenderDepthPass(*this, results, "Hidden/Camera-DepthNormalTexture", kRTFormatARGB32,
                                                flatNormal, "_CameraDepthNormalsTexture");
    }
    // The passes leave their own texture bound. For these renderer values the target from before
    // the passes is bound again; for others, the code that draws next has to bind its target.
    const int renderer = GetGfxDevice().GetRenderer();
    if (renderer == 8 || renderer == 10 || renderer == 11)
        RenderTexture::SetActive(previous);
}

void Camera::ReleaseDepthTextures()
{
    if (HasTemporaryRenderTexturePool())
    {
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(m_DepthTexture);
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(m_DepthNormalsTexture);
    }
    // The pointers are dropped even when the pool is gone. A stale one would be released a second
    // time after the next render, when the pool may have lent that texture to someone else.
    m_DepthTexture = m_DepthNormalsTexture = nullptr;
}

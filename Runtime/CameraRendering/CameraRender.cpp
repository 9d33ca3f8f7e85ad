// What one camera does between the request to render and its last draw: path and HDR decisions,
// target and viewport set-up, clearing, the script messages around the render loop, and the
// explicit and cubemap renders.
#include <algorithm>
#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/CameraRendering/CameraShaderProps.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Flares/FlareManager.h"
#include "Runtime/CameraRendering/Flares/LensFlare.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/Lighting/Skybox.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/GrabTextures.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
void SendToGameObject(Camera& camera, const MessageDescriptor& message)
{
    if (Norvo::GameObject* gameObject = camera.GetGameObject())
    {
        MessagePayload none;
        gameObject->SendMessage(message, none);
    }
}

// Keeps the device viewport, active render texture, current camera and matrices across an explicit
// render.
class RenderStateScope
{
  public:
    // The scope must be built before the current camera is changed, because it records whatever is
    // current at this moment.
    RenderStateScope()
    {
        GfxDevice& device = GetGfxDevice();
        device.GetViewport(m_Viewport);
        m_Active = RenderTexture::GetActive();
        m_Camera = GetRenderManager().GetCurrentCamera();
        // The values are copied because the device's pointers show its live matrices, which the
        // nested render overwrites.
        std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, m_View.m_Data);
        std::copy(device.GetProjectionMatrix(), device.GetProjectionMatrix() + 16, m_Projection.m_Data);
        std::copy(device.GetWorldMatrix(), device.GetWorldMatrix() + 16, m_World.m_Data);
    }
    ~RenderStateScope()
    {
        GfxDevice& device = GetGfxDevice();
        // The order matters. SetupRender brings back the earlier camera's shader properties but
        // also loads its matrices, so the saved matrices go in afterwards. The viewport follows
        // the target, as binding a target may change it, and the clipping planes come last because
        // they are taken from the device's final matrices.
        GetRenderManager().SetCurrentCamera(m_Camera);
        if (m_Camera)
            m_Camera->SetupRender(0);
        RenderTexture::SetActive(m_Active);
        device.SetViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        device.SetViewMatrix(m_View.m_Data);
        device.SetProjectionMatrix(m_Projection.m_Data);
        device.SetWorldMatrix(m_World.m_Data);
        SetClippingPlanesFromDevice(device);
    }
    // A copy would restore the same state a second time when it was destroyed.
    RenderStateScope(const RenderStateScope&) = delete;
    RenderStateScope& operator=(const RenderStateScope&) = delete;

  private:
    int m_Viewport[4];
    // Both pointers are borrowed, so the texture and the camera have to outlive the scope.
    RenderTexture* m_Active;
    Camera* m_Camera;
    Matrix4x4f m_View, m_Projection, m_World;
};

void DoClear(int flags, const Rectf& rect, const ColorRGBAf& color)
{
    GfxDevice& device = GetGfxDevice();
    const RectInt r = RoundRectfToRectInt(FlipScreenRectIfNeeded(rect, device));
    // The scissor confines the clear to the camera's rectangle, so other cameras' areas of a
    // shared target keep their image. It is switched off again before anything is drawn.
    device.SetScissorRect(r.x, r.y, r.width, r.height);
    const float c[4] = {color.r, color.g, color.b, color.a};
    const uint64_t start = GetAbsoluteTimeTicks();
    device.Clear(flags, c, 1.0f, 0);
    device.GetFrameStats().clearTime += int64_t(GetAbsoluteTimeTicks() - start);
    device.DisableScissor();
}
} // namespace

int Camera::GetQualityAntiAliasing()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().antiAliasing : 0;
}

int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
    {
        const PlayerSettings* settings = GetPlayerSettingsPtr();
        path = settings ? settings->m_RenderingPath : kRenderPathForward;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The pre-pass test comes before the shader test so that the fallbacks can chain. With
    // shaderCaps below 20 and no deferred lighting, a pre-pass request becomes forward here and
    // vertex just below.
    if (path == kRenderPathPrePass)
        path = caps.hasDeferredLighting && !m_Orthographic && RenderTexture::IsEnabled() ? kRenderPathPrePass
                                                                                         : kRenderPathForward;
    if (path == kRenderPathForward && caps.shaderCaps < 20)
        path = kRenderPathVertex;
    return path;
}

bool Camera::UsesHDR() const
{
    if (!m_HDR || !IsGfxDevice())
        return false;
    const int format = GetGfxDevice().GetDefaultHDRRTFormat();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The format is checked against the table's range before it is used as an index.
    const bool canRender = format >= 0 && format < kRTFormatCount && caps.supportsRenderTextureFormat[format];
    return canRender && (GetQualityAntiAliasing() == 0 || GetRenderingPath() == kRenderPathPrePass);
}

Rectf Camera::GetRenderTargetRect() const
{
    RenderTexture* own = PPtr<RenderTexture>::FromInstanceID(m_TargetTexture.GetInstanceID());
    // An intermediate texture is filled from its own origin, so its whole size is returned. The
    // camera's offset counts only in its own target: a camera at (100, 50) starts at (0, 0) in the
    // intermediate.
    if (m_CurrentTargetTexture && m_CurrentTargetTexture != own)
        return Rectf(0, 0, float(m_CurrentTargetTexture->GetDataWidth()),
                     float(m_CurrentTargetTexture->GetDataHeight()));
    return GetPixelRect();
}

void Camera::Render(CullResults& results, int renderFlags)
{
    if (!IsValidToRender() || !results.isValid)
        return;
    // Script messages sent during the render can ask for this camera again. A nested run would
    // overwrite the target and filter chain still in use, so it is refused with a warning.
    if (m_IsRendering)
    {
        NORVO_WARNING_OBJECT("Attempting to render from a camera that is currently rendering. Create a copy of the "
                             "camera (Camear.CopyFrom) if you wish to do this.",
                             GetInstanceID());
        return;
    }
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // Movement since the last render times the inverse frame time: 0.5 units at 60 per second
    // gives 30 units per second. The old position has to be used before the next line replaces it;
    // without a time manager the velocity is zero.
    m_Velocity = (position - m_LastPosition) * (time ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);

    // The depth passes bind their own textures and run SetupRender themselves, so they must finish
    // before the real set-up below.
    RenderDepthTextures(results);
    // The prepare flag is added only here, so the filter chain is prepared once per render, and
    // later SetupRender calls find the same chain textures.
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    const bool replacement = (renderFlags & kRenderFlagReplacement) != 0;
    if (!replacement)
        SendToGameObject(*this, Messages::kPreRender);
    DoRenderLoop(*m_RenderLoop, GetRenderingPath(), results, false);
    if (!replacement)
        SendToGameObject(*this, Messages::kPostRender);
    GetGfxDevice().SetUserBackfaceMode(false);
    // Enabled is read after the messages, so a camera that a script switched off during them skips
    // the flares, callbacks and final filter stage. An explicit render goes on regardless, which
    // lets disabled cameras be rendered on request.
    if ((renderFlags & kRenderFlagExplicit) || GetEnabled())
    {
        if (!results.replacementShaderID)
        {
            if (CameraHasFlareLayer(*this))
                GetFlareManager().RenderFlares();
            GetRenderManager().GetOnRenderObjectBehaviours().CallAll();
        }
        RenderImageFilters(GetTargetTexture(), false);
    }

    // The filters have written their result to the camera's own target by now, so the GUI layer is
    // drawn over the finished image. The rendering guard is lowered before that hook runs.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    if (!replacement && ((renderFlags & kRenderFlagExplicit) || GetEnabled()))
        if (GetCameraComponentHooks().renderGUILayer)
            GetCameraComponentHooks().renderGUILayer(*this);
    // The temporaries are released last because the filters and the GUI layer above may still read
    // them. This also happens for a camera that was disabled during its render.
    ReleaseTemporaryTextures(*m_RenderLoop);
    ShaderKit::ReleaseGrabTextures();
    ReleaseDepthTextures();
    // Meshes queued for this camera are drawn by its next render only; both eyes of a pair see them.
    if (!(renderFlags & kRenderFlagFirstStereoEye))
        GetCameraIntermediateRenderers(*this).Clear(0);
}

void Camera::SetupRender(int setupFlags)
{
    // Decided afresh at each set-up, and before Prepare, which takes the result to set up its
    // textures.
    m_ActiveHDR = UsesHDR();
    GfxDevice& device = GetGfxDevice();
    if (setupFlags & kRenderFlagPrepareImageFilters)
        m_RenderLoop->imageFilters->Prepare(NeedsIntermediateTarget(), m_ActiveHDR, GetIntermediateAntiAliasing());
    // Must follow Prepare, since the choice may be one of the chain's textures.
    m_CurrentTargetTexture = ChooseCurrentTarget(setupFlags, GetTargetTexture());
    RenderManager& manager = GetRenderManager();
    const RectInt viewport = RoundRectfToRectInt(GetPixelRect(false));
    manager.m_CurrentViewPort[0] = viewport.x;
    manager.m_CurrentViewPort[1] = viewport.y;
    manager.m_CurrentViewPort[2] = viewport.width;
    manager.m_CurrentViewPort[3] = viewport.height;

    // Without this flag the bound target and device viewport stay as they are. RenderDepthPass and
    // RenderStateScope rely on that when they pass 0.
    if (setupFlags & kRenderFlagSetTarget)
    {
        // The returned pointer replaces the old one and is tested again, so a null result takes
        // the explicit surface path below.
        m_CurrentTargetTexture = RenderTexture::EnsureCreated(m_CurrentTargetTexture);
        bool backBuffer = false;
        if (m_CurrentTargetTexture)
            RenderTexture::SetActive(m_CurrentTargetTexture, 0,
                                     m_CurrentTargetTexture->GetDimension() == 4 ? m_CurrentCubemapFace : -1);
        else
        {
            // No texture is current here, so the explicit buffers are used. A null handle stands
            // for the matching back buffer surface, which allows a camera to mix its own colour
            // buffer with the screen's depth.
            RenderTexture* owner = PPtr<RenderTexture>::FromInstanceID(m_TargetBuffersTextureID);
            RenderSurfaceHandle colors[kMaxColorBuffers];
            for (int i = 0; i < m_TargetColorBufferCount; ++i)
                colors[i] = m_TargetColorBuffers[i] ? m_TargetColorBuffers[i] : device.GetBackBufferColorSurface();
            RenderSurfaceHandle depth = m_TargetDepthBuffer ? m_TargetDepthBuffer : device.GetBackBufferDepthSurface();
            if (owner || m_TargetColorBuffers[0])
                RenderTexture::SetActiveSurfaces(m_TargetColorBufferCount, colors, depth, owner, 0, -1, 0);
            else
                RenderTexture::SetActive(nullptr);
            // A texture that owns the buffers becomes the current target, so that later size
            // queries refer to it. Without an owner the viewport below comes straight from the
            // camera's pixel rectangle.
            m_CurrentTargetTexture = owner;
            backBuffer = !owner;
        }
        // Cameras on other displays leave the device viewport untouched here.
        if (m_TargetDisplay == 0)
        {
            const Rectf rect =
                backBuffer ? Rectf(float(viewport.x), float(viewport.y), float(viewport.width), float(viewport.height))
                           : GetRenderTargetRect();
            const RectInt r = RoundRectfToRectInt(FlipScreenRectIfNeeded(rect, device));
            device.SetViewport(r.x, r.y, r.width, r.height);
        }
    }
    device.SetProjectionMatrix(GetProjectionMatrix().m_Data);
    device.SetViewMatrix(GetWorldToCameraMatrix().m_Data);
    SetCameraShaderProps(*this);
}

void Camera::StandaloneRender(int renderFlags, int replacementShaderID, const std::string& tag)
{
    if (!IsGfxDevice())
        return;
    UpdateRenderersBeforeRendering();
    std::unique_ptr<RenderStateScope> scope;
    // Built before the camera becomes current, and held by pointer because it is optional. It
    // restores the state when the function returns, after the frame has been closed.
    if (!(renderFlags & kRenderFlagDontRestore))
        scope.reset(new RenderStateScope());
    GetRenderManager().SetCurrentCamera(this);
    // The target may have changed size since the aspect was last computed, and culling below
    // depends on it.
    if (m_ImplicitAspect)
        ResetAspect();
    // The canvases join the scene before culling, as the frame's canvas hooks do for the other cameras.
    if (CameraComponentHooks& hooks = GetCameraComponentHooks(); hooks.emitCanvasesForCamera)
        hooks.emitCanvasesForCamera(*this);
    CullResults results;
    CullWithReplacement(replacementShaderID, tag, results);
    GfxDevice& device = GetGfxDevice();
    // A script may call this in the middle of a frame. Only the call that opened a frame closes
    // it, so an outer frame is neither nested nor ended early.
    const bool begun = !device.IsInsideFrame();
    if (begun)
        device.BeginFrame();
    // An ID of 0 means a normal render. Any other value adds the replacement flag, which makes
    // Render leave out the script messages and the GUI layer.
    if (device.IsValidState())
        Render(results, renderFlags | kRenderFlagExplicit | (replacementShaderID ? kRenderFlagReplacement : 0));
    if (begun)
        device.EndFrame();
}

bool Camera::RenderToCubemapRenderTexture(RenderTexture* cubemap, int faceMask)
{
    if (!cubemap || cubemap->GetDimension() != 4)
    {
        NORVO_ERROR("Render texture must be a cubemap");
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || !caps.hasRenderToCubemap || !IsGfxDevice())
        return false;
    // The low six bits select the faces and higher bits are ignored. A mask such as 0x40 asks for
    // no face, which counts as success.
    if ((faceMask & 0x3F) == 0)
        return true;
    return RenderCubemapFaces(*cubemap, true, faceMask, nullptr, nullptr);
}

namespace
{
struct CubemapReadBack
{
    // The pointers are borrowed. The struct lives on the stack of RenderToCubemapTexture and is
    // used only while its faces are being rendered.
    Cubemap* cubemap;
    RenderTexture* face;
    int size;
    bool flipped;
};

void ReadFaceIntoCubemap(void* context, int face)
{
    const CubemapReadBack& readBack = *static_cast<CubemapReadBack*>(context);
    // The filters or the GUI layer may have left another target bound, and the pixels must come
    // from the face texture.
    RenderTexture::SetActive(readBack.face);
    readBack.cubemap->ReadPixels(face, 0, 0, readBack.size, readBack.size, 0, 0, readBack.flipped, false);
}
} // namespace

bool Camera::RenderToCubemapTexture(Cubemap* cubemap, int faceMask)
{
    if (!cubemap)
    {
        NORVO_ERROR("Cubemap is null");
        return false;
    }
    const TextureFormat format = cubemap->GetTextureFormat();
    if (format != kTexFormatRGB24 && format != kTexFormatARGB32)
    {
        NORVO_ERROR("Unsupported cubemap format - needs to be ARGB32 or RGB24");
        return false;
    }
    if (!IsGfxDevice() || !HasTemporaryRenderTexturePool())
        return false;
    const int size = cubemap->GetDataWidth();
    // One square texture serves all faces in turn, so each must be read back before the next is
    // drawn over it. The callback passed below does that.
    RenderTexture* face =
        GetTemporaryRenderTexturePool().GetTempBuffer(size, size, kDepthFormat24, kRTFormatARGB32, 0, 0, 1);
    if (!face)
    {
        NORVO_ERROR("Error while rendering to cubemap - failed to get temporary render texture");
        return false;
    }
    CubemapReadBack readBack{cubemap, face, size, GetGfxDevice().GetInvertProjectionMatrix()};
    const bool ok = RenderCubemapFaces(*face, false, faceMask, &ReadFaceIntoCubemap, &readBack);
    GetTemporaryRenderTexturePool().ReleaseTempBuffer(face);
    // The upload waits until the faces have been read back, so it happens once for the whole
    // cubemap and not at all after a failure.
    if (ok)
        cubemap->UploadTexture(false);
    return ok;
}

// Borrows the camera for a square 90 degree view per selected face and puts its settings back
// afterwards. With cubeTarget the faces are drawn straight into the target; otherwise the callback
// has to collect each image.
bool Camera::RenderCubemapFaces(RenderTexture& target, bool cubeTarget, int faceMask,
                                void (*afterFace)(void* context, int face), void* context)
{
    // Declared first so that it is destroyed last. If this camera was already current, the scope's
    // SetupRender then sees its restored settings.
    RenderStateScope scope;
    GetRenderManager().SetCurrentCamera(this);
    const PPtr<RenderTextureClassName> savedTarget = m_TargetTexture;
    const float savedFov = m_FieldOfView;
    const float savedAspect = m_Aspect;
    const bool savedImplicitAspect = m_ImplicitAspect;
    const int savedPath = m_RenderingPath;
    m_TargetTexture = PPtr<RenderTextureClassName>::FromInstanceID(target.GetInstanceID());
    // At 90 degrees and aspect 1 the view is as wide as it is deep on each side of the axis, so
    // six faces meet at their edges without gaps or overlap.
    SetFieldOfView(90);
    SetAspect(1);
    // The resolved path is tested, so a pre-pass choice that comes from the player settings is
    // replaced as well.
    if (GetRenderingPath() == kRenderPathPrePass)
        m_RenderingPath = kRenderPathForward;
    GfxDevice& device = GetGfxDevice();
    const bool begun = !device.IsInsideFrame();
    if (begun)
        device.BeginFrame();
    bool ok = device.IsValidState();
    if (ok)
    {
        // Face i looks along +x, -x, +y, -y, +z, -z of the camera's position.
        static const float kLook[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // The up axis must not be parallel to the look axis, or the cross product below would be
        // zero. The two y faces therefore use z as their up.
        static const float kUp[6][3] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
        const Vector3f position = GetPosition();
        for (int face = 0; face < 6; ++face)
        {
            if (!(faceMask & (1 << face)))
                continue;
            // SetupRender passes this index on when it binds a cube texture. A flat face texture
            // leaves it alone.
            if (cubeTarget)
                m_CurrentCubemapFace = face;
            const Vector3f z(kLook[face][0], kLook[face][1], kLook[face][2]);
            const Vector3f y(kUp[face][0], kUp[face][1], kUp[face][2]);
            const Vector3f x = Cross(y, z);
            Matrix4x4f view;
            // Rows are the face axes (z negated: cameras look down -z); then the translation.
            const Vector3f axes[3] = {x, y, -z};
            for (int r = 0; r < 3; ++r)
            {
                view.Get(r, 0) = axes[r].x;
                view.Get(r, 1) = axes[r].y;
                view.Get(r, 2) = axes[r].z;
                // The position is projected on each axis and subtracted. For a camera at (3, 0, 0)
                // and face 0, the third row is (-1, 0, 0) with translation 3, so a point at x = 5
                // gets view z -2, two units ahead.
                view.Get(r, 3) = -Dot(axes[r], position);
            }
            SetWorldToCameraMatrix(view);
            // Every face sees different objects, so culling is repeated with fresh results, and
            // only after the new view matrix is set.
            CullResults results;
            CullWithReplacement(0, std::string(), results);
            Render(results, kRenderFlagExplicit | kRenderFlagSetTarget);
            if (afterFace)
                afterFace(context, face);
        }
    }
    if (begun)
        device.EndFrame();
    m_CurrentCubemapFace = -1;
    m_RenderingPath = savedPath;
    SetFieldOfView(savedFov);
    if (savedImplicitAspect)
        ResetAspect();
    else
        SetAspect(savedAspect);
    m_TargetTexture = savedTarget;
    ResetWorldToCameraMatrix();
    return ok;
}

int Camera::GetGfxClearFlags() const
{
    switch (m_ClearFlags)
    {
    case kDepthOnly:
        return kGfxClearDepth | kGfxClearStencil;
    case kDontClear:
        return 0;
    // Solid colour and any other value also end up here.
    default:
        // A skybox clear clears the colour too: the skybox covers only where it is drawn.
        return kGfxClearAll;
    }
}

void Camera::Clear()
{
    const int flags = GetGfxClearFlags();
    // Skipped for kDontClear, whose flags are 0. The skybox comes after the clear, otherwise the
    // clear would wipe it out.
    if (flags)
        DoClear(flags, GetRenderTargetRect(), m_BackGroundColor);
    RenderSkyboxIfNeeded();
}

void Camera::ClearNoSkybox(bool colorOnly)
{
    int flags = GetGfxClearFlags();
    // For kDepthOnly nothing is left after this mask, so the function returns without touching the
    // target.
    if (colorOnly)
        flags &= kGfxClearColor;
    if (!flags)
        return;
    ColorRGBAf color = m_BackGroundColor;
    if (GetActiveColorSpace() == 1)
    {
        // Colour channels are limited to 1 before the conversion, so a red of 1.5 is converted as
        // 1. Alpha is not a colour intensity and passes through unchanged.
        ColorRGBAf clamped(std::min(color.r, 1.0f), std::min(color.g, 1.0f), std::min(color.b, 1.0f), color.a);
        color = GammaToLinearSpace(clamped);
    }
    DoClear(flags, GetRenderTargetRect(), color);
}

void Camera::RenderSkyboxIfNeeded()
{
    if (m_ClearFlags == kSkybox)
        ::RenderSkybox(GetCameraSkyboxMaterial(*this), *this);
}

void Camera::RenderSkybox(bool clearDepth)
{
    Norvo::Material* material = GetCameraSkyboxMaterial(*this);
    if (!material || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // The camera's own matrix may have an oblique near plane, which would spoil the sky's depth,
    // so the straight projection is used. It stays loaded on return, and later drawing that needs
    // the camera's projection has to set it again.
    device.SetProjectionMatrix(GetCullingProjection(GetNear()).m_Data);
    device.SetViewMatrix(GetWorldToCameraMatrix().m_Data);
    SetClippingPlanesFromDevice(device);
    if (clearDepth)
    {
        // The flags leave colour out, so these zeros do not reach the image.
        const float none[4] = {0, 0, 0, 0};
        device.Clear(kGfxClearDepth | kGfxClearStencil, none, 1.0f, 0);
    }
    ::RenderSkybox(material, *this);
}

/*
 * Holds a camera's settings, serialises them and keeps its registration with the render manager in
 * step with them. Setters do not rebuild matrices; they store the value and raise dirty flags,
 * with world-to-clip marked whenever the view or the projection goes stale. The aspect ratio is
 * either derived from the pixel rectangle or fixed by SetAspect, and m_ImplicitAspect records
 * which. Loading ends in AwakeFromLoad, which marks the matrices stale and derives the aspect
 * again if it is implicit. The camera owns its render loop from constructor to destructor.
 */
#include "Runtime/CameraRendering/Camera.h"

#include <algorithm>

#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Camera)

namespace
{
const ColorRGBAf kDefaultBackground(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
// This platform shows one display, the main screen.
const uint32_t kDisplayCount = 1;

// Gives the mask its own nested "BitField" entry in the serialised data. The member is a
// reference, so reading through this temporary writes straight into the camera's mask.
struct CullingMaskField
{
    uint32_t& m_Bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Bits, "m_Bits"); }
};

// The cast relies on the handler being registered for the camera class alone, as InitializeClass
// does.
void OnCameraTransformChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<Camera*>(receiver)->TransformChanged();
}
} // namespace

Camera::Camera(MemLabel label) : Behaviour(label), m_BackGroundColor(kDefaultBackground)
{
    // Created in the body, after the members are initialised, because the loop is handed a
    // reference to this camera.
    m_RenderLoop = CreateRenderLoop(*this);
}

Camera::~Camera()
{
    DeleteRenderLoop(m_RenderLoop);
}

void Camera::InitializeClass()
{
    // Lets data stored under the first name load into the field now transferred as "orthographic".
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
    RegisterMessageHandler(ClassID::kCamera, Messages::kTransformChanged, &OnCameraTransformChanged, 0);
    // Named up front so the depth textures and the reflection matrix have ids before any shader asks.
    GetPropertyID("_CameraDepthTexture");
    GetPropertyID("_CameraDepthNormalsTexture");
    GetPropertyID("_Reflection");
}

// The names and the order of these calls define the stored layout, so changing either affects
// existing data. Several names contain spaces and differ from their members.
template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_ClearFlags);
    TRANSFER(m_BackGroundColor);
    TRANSFER(m_NormalizedViewPortRect);
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view");
    transfer.Transfer(m_Orthographic, "orthographic");
    // Pads after the one-byte flag so the float that follows starts on an aligned position. The
    // second Align does the same after the two flags m_HDR and m_OcclusionCulling.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    TRANSFER(m_Depth);
    CullingMaskField cullingMask{m_CullingMask};
    transfer.Transfer(cullingMask, "m_CullingMask");
    TRANSFER(m_RenderingPath);
    TRANSFER(m_TargetTexture);
    TRANSFER(m_TargetDisplay);
    TRANSFER(m_HDR);
    TRANSFER(m_OcclusionCulling);
    transfer.Align();
    TRANSFER(m_StereoConvergence);
    TRANSFER(m_StereoSeparation);
}

NORVO_IMPLEMENT_TRANSFER(Camera)

void Camera::ResetToDefaults()
{
    m_ClearFlags = kSkybox;
    m_BackGroundColor = kDefaultBackground;
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_NearClip = 0.3f;
    m_FarClip = 1000;
    m_FieldOfView = 60;
    m_Orthographic = false;
    m_OrthographicSize = 5;
    m_Depth = 0;
    m_CullingMask = ~0u;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_TargetTexture = PPtr<RenderTextureClassName>();
    m_TargetDisplay = 0;
    m_HDR = false;
    m_OcclusionCulling = true;
    m_StereoConvergence = 10;
    m_StereoSeparation = 0.022f;
    // Only a starting value: while the aspect is implicit, AwakeFromLoad and AddToManager replace
    // it with one derived from the pixel rectangle.
    m_Aspect = 1;
    m_SortMode = 0;
    // The fields the matrices depend on have just been replaced, so cached ones must not be used
    // again.
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    // Clamps a stored number outside the known rendering paths to the nearest end of the range.
    m_RenderingPath = std::min(std::max(m_RenderingPath, static_cast<int32_t>(kRenderPathUsePlayerSettings)),
                               static_cast<int32_t>(kRenderPathPrePass));
    // The near plane is settled first because the far limit is measured from it: a perspective
    // camera with both at 0 ends with 0.01 and 0.02. An orthographic camera may keep a zero or
    // negative near plane.
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An object that did not just come from disk may already be registered, so it is removed and
    // added again to let the manager take in its changed values.
    if (!(mode & kDidLoadFromDisk))
        ReregisterIfAdded();
    m_DirtyWorldToCameraMatrix = true;
    // Marks world-to-clip as well, which is why only world-to-camera is set by hand above.
    DirtyProjection();
    ResetAspectIfImplicit();
    if (m_HDR)
        CheckHDRSupport();
}

void Camera::CheckHDRSupport() const
{
    // Only reported: whether a render really uses HDR buffers is decided when it renders.
    if (GetQualityAntiAliasing() >= 1 && GetRenderingPath() == kRenderPathForward)
        NORVO_WARNING_OBJECT("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This "
                             "camera will render without HDR buffers. Disable Antialiasing in the Quality settings if "
                             "you want to use HDR.",
                             GetInstanceID());
    // The format check below needs a device to ask, while the antialiasing warning above does not
    // and is given either way.
    if (!IsGfxDevice())
        return;
    const int format = GetGfxDevice().GetDefaultHDRRTFormat();
    // The range is tested first because format indexes the capability table.
    if (format < 0 || format >= kRTFormatCount || !GetGraphicsCaps().supportsRenderTextureFormat[format])
        NORVO_WARNING_OBJECT("HDR RenderTexture format is not supported on this platform. This camera will render "
                             "without HDR buffers.",
                             GetInstanceID());
}

bool Camera::GetStereoEnabled() const
{
    // A camera rendering into a texture is never stereo, whatever the screen reports. Without a
    // screen manager the answer is false too.
    if (HasTargetTexture())
        return false;
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen && screen->IsStereoscopic();
}

void Camera::AddToManager()
{
    GetRenderManager().AddCamera(*this);
    ResetAspectIfImplicit();
    // Starting from the present position with zero velocity keeps movement made while the camera
    // was unregistered from counting as speed.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
    // With one display only index 0 is valid; a camera aimed at index 1 or above is registered and
    // then disabled.
    if (m_TargetDisplay >= kDisplayCount)
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    GetRenderManager().RemoveCamera(*this);
}

// Does nothing for an unregistered camera, so callers need not check first and cannot register one
// by accident.
void Camera::ReregisterIfAdded()
{
    if (!IsAddedToManager())
        return;
    GetRenderManager().RemoveCamera(*this);
    GetRenderManager().AddCamera(*this);
}

// World-to-clip combines view and projection, so it goes stale with either. The view matrix does
// not depend on the lens settings and keeps its state.
void Camera::DirtyProjection()
{
    m_DirtyProjectionMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    DirtyProjection();
}

// Stores the distance as given; the minimum near distance and the gap to the far plane are
// enforced in CheckConsistency.
void Camera::SetNear(float distance)
{
    m_NearClip = distance;
    DirtyProjection();
}

void Camera::SetFar(float distance)
{
    m_FarClip = distance;
    DirtyProjection();
}

void Camera::SetOrthographicSize(float halfHeight)
{
    m_OrthographicSize = halfHeight;
    DirtyProjection();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    DirtyProjection();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    // From here on ResetAspectIfImplicit leaves the value alone, until ResetAspect makes it
    // implicit again.
    m_ImplicitAspect = false;
    DirtyProjection();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect(true);
    // A 1920 by 1080 rectangle gives about 1.78. An empty height yields 1 instead of a division by
    // zero.
    m_Aspect = rect.height != 0 ? rect.width / rect.height : 1.0f;
    m_ImplicitAspect = true;
    DirtyProjection();
}

void Camera::ResetAspectIfImplicit()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    Norvo::GameObject* gameObject = GetGameObject();
    // Removing and adding again makes the manager take the camera in with its new depth. An
    // inactive or disabled camera only stores the value, and must not be added here.
    if (gameObject && gameObject->IsActive() && GetEnabled())
    {
        GetRenderManager().RemoveCamera(*this);
        GetRenderManager().AddCamera(*this);
    }
}

void Camera::SetReplacementShader(int shaderInstanceID, const std::string& tag)
{
    // Keeps a reference made from the instance ID, so the shader object itself is not needed at
    // this point.
    m_ReplacementShader = PPtr<ShaderClassName>::FromInstanceID(shaderInstanceID);
    m_ReplacementTag = tag;
}

// Moving the camera leaves the projection valid, so that flag stays as it was.
void Camera::TransformChanged()
{
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

// Copies transform and layer first, then the camera's own state, so the copied matrices and dirty
// flags replace any marks the transform setters raise on this camera. m_RenderLoop is left out on
// purpose: each camera deletes its own loop, and a shared pointer would be deleted twice.
void Camera::CopyFrom(const Camera& other)
{
    Norvo::GameObject* ownObject = GetGameObject();
    Norvo::GameObject* otherObject = other.GetGameObject();
    // If either camera has no game object, the transform and layer stay as they are and the
    // settings below are still copied.
    if (ownObject && otherObject)
    {
        Transform* own = static_cast<Transform*>(ownObject->GetTransform());
        const Transform* source = static_cast<const Transform*>(otherObject->GetTransform());
        if (own && source)
        {
            own->SetLocalScale(source->GetLocalScale());
            own->SetPosition(source->GetPosition());
            // Normalising keeps rounding drift in the source rotation from being carried over.
            own->SetRotation(NormalizeSafe(source->GetRotation()));
        }
        ownObject->SetLayer(otherObject->GetLayer());
    }
    m_ClearFlags = other.m_ClearFlags;
    m_BackGroundColor = other.m_BackGroundColor;
    m_NormalizedViewPortRect = other.m_NormalizedViewPortRect;
    m_CullingMask = other.m_CullingMask;
    m_EventMask = other.m_EventMask;
    m_Depth = other.m_Depth;
    m_Velocity = other.m_Velocity;
    m_LastPosition = other.m_LastPosition;
    m_OrthographicSize = other.m_OrthographicSize;
    m_FieldOfView = other.m_FieldOfView;
    m_NearClip = other.m_NearClip;
    m_FarClip = other.m_FarClip;
    m_Aspect = other.m_Aspect;
    m_WorldToCameraMatrix = other.m_WorldToCameraMatrix;
    m_ProjectionMatrix = other.m_ProjectionMatrix;
    m_WorldToClipMatrix = other.m_WorldToClipMatrix;
    m_NonObliqueProjectionMatrix = other.m_NonObliqueProjectionMatrix;
    // The flags travel with the matrices they describe, so a matrix that was stale in the source
    // is still rebuilt here before use.
    m_DirtyWorldToCameraMatrix = other.m_DirtyWorldToCameraMatrix;
    m_DirtyProjectionMatrix = other.m_DirtyProjectionMatrix;
    m_DirtyWorldToClipMatrix = other.m_DirtyWorldToClipMatrix;
    m_ImplicitWorldToCameraMatrix = other.m_ImplicitWorldToCameraMatrix;
    m_ImplicitNonObliqueProjection = other.m_ImplicitNonObliqueProjection;
    // Copied together with m_Aspect, so a derived aspect goes on following the pixel rectangle and
    // a fixed one stays fixed.
    m_ImplicitAspect = other.m_ImplicitAspect;
    m_Orthographic = other.m_Orthographic;
    m_TargetTexture = other.m_TargetTexture;
    // Copies the whole array whatever the count; the count on the next line tells how many entries
    // are in use.
    std::copy(other.m_TargetColorBuffers, other.m_TargetColorBuffers + kMaxColorBuffers, m_TargetColorBuffers);
    m_TargetColorBufferCount = other.m_TargetColorBufferCount;
    m_TargetDepthBuffer = other.m_TargetDepthBuffer;
    m_TargetBuffersTextureID = other.m_TargetBuffersTextureID;
    m_ReplacementShader = other.m_ReplacementShader;
    m_ReplacementTag = other.m_ReplacementTag;
    m_DepthTextureMode = other.m_DepthTextureMode;
    m_HDR = other.m_HDR;
    m_ClearStencilAfterLightingPass = other.m_ClearStencilAfterLightingPass;
    m_StereoSeparation = other.m_StereoSeparation;
    m_StereoConvergence = other.m_StereoConvergence;
    m_RenderingPath = other.m_RenderingPath;
    std::copy(other.m_LayerCullDistances, other.m_LayerCullDistances + kLayerCount, m_LayerCullDistances);
    m_SortMode = other.m_SortMode;
    m_LayerCullSpherical = other.m_LayerCullSpherical;
    m_OcclusionCulling = other.m_OcclusionCulling;
    m_ImplicitProjectionMatrix = other.m_ImplicitProjectionMatrix;
}

// The native side of NorvoEngine.Camera: its settings, matrices, the conversions between world,
// viewport and screen points, the main and current camera, the list of all cameras and renders made
// from scripts. The game fits its 2D scenes to the screen through these, and turns touches into world
// positions.
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedRenderBuffer.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// Resolves `this` for the instance bindings below. A null result means the exception is already
// pending, so the caller has to return at once and must not raise or log anything further.
// Bindings that take a second object resolve it with the non-throwing ScriptingObjectToObject
// instead, so that a missing argument is told apart from a missing camera.
Camera* CameraSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Camera>(self);
}

// Getters and setters of the plain camera settings: each resolves `this` first, so a gone camera
// raises NullReferenceException, and answers 0 then.
#define CAMERA_GETTER(name, type, expression)                                                                          \
    type Camera_##name(ScriptingObject* self)                                                                          \
    {                                                                                                                  \
        Camera* camera = CameraSelf(self);                                                                             \
        return camera ? static_cast<type>(expression) : type();                                                        \
    }
// The statement is pasted in as written and relies on two names the macro introduces, `camera` and
// `value`. Renaming either one here breaks the uses below. When the camera is gone the statement
// is not evaluated at all.
#define CAMERA_SETTER(name, type, statement)                                                                           \
    void Camera_##name(ScriptingObject* self, type value)                                                              \
    {                                                                                                                  \
        if (Camera* camera = CameraSelf(self))                                                                         \
            statement;                                                                                                 \
    }

// Some setters call a Set method, while others assign straight through a reference accessor such
// as HDR() or StereoSeparation(), so no camera code sees the new value at that moment. The pairs
// are not all mirror images: hdr is written through HDR() but read through UsesHDR(), and
// renderingPath reads the setting whereas actualRenderingPath asks GetRenderingPath(). Masks cross
// as signed ints and keep their bits: a script's -1 becomes 0xFFFFFFFF, every layer set, and reads
// back as -1.
CAMERA_GETTER(get_fieldOfView, float, camera->GetFieldOfView())
CAMERA_SETTER(set_fieldOfView, float, camera->SetFieldOfView(value))
CAMERA_GETTER(get_nearClipPlane, float, camera->GetNear())
CAMERA_SETTER(set_nearClipPlane, float, camera->SetNear(value))
CAMERA_GETTER(get_farClipPlane, float, camera->GetFar())
CAMERA_SETTER(set_farClipPlane, float, camera->SetFar(value))
CAMERA_GETTER(get_renderingPath, int, camera->GetRenderingPathSetting())
CAMERA_SETTER(set_renderingPath, int, camera->SetRenderingPathSetting(value))
CAMERA_GETTER(get_actualRenderingPath, int, camera->GetRenderingPath())
CAMERA_GETTER(get_hdr, MonoBoolean, camera->UsesHDR())
CAMERA_SETTER(set_hdr, MonoBoolean, camera->HDR() = value != 0)
CAMERA_GETTER(get_orthographicSize, float, camera->GetOrthographicSize())
CAMERA_SETTER(set_orthographicSize, float, camera->SetOrthographicSize(value))
CAMERA_GETTER(get_orthographic, MonoBoolean, camera->GetOrthographic())
CAMERA_SETTER(set_orthographic, MonoBoolean, camera->SetOrthographic(value != 0))
CAMERA_GETTER(get_transparencySortMode, int, camera->TransparencySortMode())
CAMERA_SETTER(set_transparencySortMode, int, camera->TransparencySortMode() = value)
CAMERA_GETTER(get_depth, float, camera->GetDepth())
CAMERA_SETTER(set_depth, float, camera->SetDepth(value))
CAMERA_GETTER(get_aspect, float, camera->GetAspect())
CAMERA_SETTER(set_aspect, float, camera->SetAspect(value))
CAMERA_GETTER(get_cullingMask, int, camera->GetCullingMask())
CAMERA_SETTER(set_cullingMask, int, camera->SetCullingMask(static_cast<uint32_t>(value)))
CAMERA_GETTER(get_eventMask, int, camera->GetEventMask())
CAMERA_SETTER(set_eventMask, int, camera->SetEventMask(static_cast<uint32_t>(value)))
CAMERA_GETTER(get_pixelWidth, float, camera->GetPixelRect().width)
CAMERA_GETTER(get_pixelHeight, float, camera->GetPixelRect().height)
CAMERA_GETTER(get_clearFlags, int, camera->GetClearFlags())
CAMERA_SETTER(set_clearFlags, int, camera->SetClearFlags(static_cast<uint32_t>(value)))
CAMERA_GETTER(get_stereoEnabled, MonoBoolean, camera->GetStereoEnabled())
CAMERA_GETTER(get_stereoSeparation, float, camera->StereoSeparation())
CAMERA_SETTER(set_stereoSeparation, float, camera->StereoSeparation() = value)
CAMERA_GETTER(get_stereoConvergence, float, camera->StereoConvergence())
CAMERA_SETTER(set_stereoConvergence, float, camera->StereoConvergence() = value)
CAMERA_GETTER(get_useOcclusionCulling, MonoBoolean, camera->UseOcclusionCulling())
CAMERA_SETTER(set_useOcclusionCulling, MonoBoolean, camera->UseOcclusionCulling() = value != 0)
CAMERA_GETTER(get_layerCullSpherical, MonoBoolean, camera->LayerCullSpherical())
CAMERA_SETTER(set_layerCullSpherical, MonoBoolean, camera->LayerCullSpherical() = value != 0)
CAMERA_GETTER(get_depthTextureMode, int, camera->DepthTextureMode())
CAMERA_SETTER(set_depthTextureMode, int, camera->DepthTextureMode() = static_cast<uint32_t>(value))
CAMERA_GETTER(get_clearStencilAfterLightingPass, MonoBoolean, camera->ClearStencilAfterLightingPass())
CAMERA_SETTER(set_clearStencilAfterLightingPass, MonoBoolean, camera->ClearStencilAfterLightingPass() = value != 0)

#undef CAMERA_GETTER
#undef CAMERA_SETTER

// ---- value-type properties ----

void Camera_INTERNAL_get_backgroundColor(ScriptingObject* self, ColorRGBAf* result)
{
    // Structs are returned through a pointer to the caller's storage instead of as a return value.
    // When the camera is gone that storage is left as it was, which does no harm because the
    // pending exception keeps the script from reading it. The same holds for the other getters and
    // conversions with a `result` parameter.
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetBackgroundColor();
}

void Camera_INTERNAL_set_backgroundColor(ScriptingObject* self, const ColorRGBAf* value)
{
    // The value is dereferenced only after the camera has resolved, and it is passed on without
    // clamping or any other check at this level.
    if (Camera* camera = CameraSelf(self))
        camera->SetBackgroundColor(*value);
}

void Camera_INTERNAL_get_rect(ScriptingObject* self, Rectf* result)
{
    // This pair works on the normalized viewport rectangle and the pixelRect pair on the one in
    // pixels. Both go to the same camera, so neither binding keeps a rectangle of its own.
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetNormalizedViewportRect();
}

void Camera_INTERNAL_set_rect(ScriptingObject* self, const Rectf* value)
{
    if (Camera* camera = CameraSelf(self))
        camera->SetNormalizedViewportRect(*value);
}

void Camera_INTERNAL_get_pixelRect(ScriptingObject* self, Rectf* result)
{
    // The same GetPixelRect() answers the pixelWidth and pixelHeight getters, so the three agree
    // for an unchanged camera.
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetPixelRect();
}

void Camera_INTERNAL_set_pixelRect(ScriptingObject* self, const Rectf* value)
{
    if (Camera* camera = CameraSelf(self))
        camera->SetPixelRect(*value);
}

void Camera_INTERNAL_get_cameraToWorldMatrix(ScriptingObject* self, Matrix4x4f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetCameraToWorldMatrix();
}

void Camera_INTERNAL_get_worldToCameraMatrix(ScriptingObject* self, Matrix4x4f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetWorldToCameraMatrix();
}

void Camera_INTERNAL_set_worldToCameraMatrix(ScriptingObject* self, const Matrix4x4f* value)
{
    // The script's matrix is handed over whole, with no test that it is invertible or free of
    // scaling. ResetWorldToCameraMatrix is the call that goes with it for giving the matrix up
    // again.
    if (Camera* camera = CameraSelf(self))
        camera->SetWorldToCameraMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(ScriptingObject* self)
{
    if (Camera* camera = CameraSelf(self))
        camera->ResetWorldToCameraMatrix();
}

void Camera_INTERNAL_get_projectionMatrix(ScriptingObject* self, Matrix4x4f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetProjectionMatrix();
}

void Camera_INTERNAL_set_projectionMatrix(ScriptingObject* self, const Matrix4x4f* value)
{
    // Takes any matrix, including one made by CalculateObliqueMatrix, which only computes its
    // result and leaves the camera as it is until a script assigns it here.
    if (Camera* camera = CameraSelf(self))
        camera->SetProjectionMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetProjectionMatrix(ScriptingObject* self)
{
    if (Camera* camera = CameraSelf(self))
        camera->ResetProjectionMatrix();
}

void Camera_INTERNAL_CALL_ResetAspect(ScriptingObject* self)
{
    if (Camera* camera = CameraSelf(self))
        camera->ResetAspect();
}

void Camera_INTERNAL_get_velocity(ScriptingObject* self, Vector3f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->GetVelocity();
}

ScriptingObject* Camera_get_targetTexture(ScriptingObject* self)
{
    Camera* camera = CameraSelf(self);
    // The camera holds its target as an instance id, so every read resolves the id anew and wraps
    // whatever object it leads to now. No pointer is kept that could outlive the texture.
    return camera ? Scripting::GetOrCreateManagedWrapper(
                        PPtr<RenderTexture>::FromInstanceID(camera->GetTargetTextureID()).Get())
                  : nullptr;
}

// Null, gone or another class renders to the screen.
void Camera_set_targetTexture(ScriptingObject* self, ScriptingObject* texture)
{
    if (Camera* camera = CameraSelf(self))
    {
        // The non-throwing conversion is what makes null a legal value here. With the throwing
        // one, a script clearing the target by assigning null would get an exception.
        RenderTexture* target = ScriptingObjectToObject<RenderTexture>(texture);
        // Id 0 stands for no texture. Storing the id of a resolved object, and not the id read
        // from the wrapper, also turns a destroyed or wrongly classed texture into 0.
        camera->SetTargetTextureID(target ? target->GetInstanceID() : 0);
    }
}

// ---- conversions ----

void Camera_INTERNAL_CALL_WorldToScreenPoint(ScriptingObject* self, const Vector3f* position, Vector3f* result)
{
    // The six point conversions share one shape: the point comes in by pointer, the camera does
    // the arithmetic, and the answer goes out by pointer. Nothing is adjusted on the way, so z
    // means whatever the Camera method takes it to mean.
    if (Camera* camera = CameraSelf(self))
        *result = camera->WorldToScreenPoint(*position);
}

void Camera_INTERNAL_CALL_WorldToViewportPoint(ScriptingObject* self, const Vector3f* position, Vector3f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->WorldToViewportPoint(*position);
}

void Camera_INTERNAL_CALL_ViewportToWorldPoint(ScriptingObject* self, const Vector3f* position, Vector3f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->ViewportToWorldPoint(*position);
}

void Camera_INTERNAL_CALL_ScreenToWorldPoint(ScriptingObject* self, const Vector3f* position, Vector3f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->ScreenToWorldPoint(*position);
}

void Camera_INTERNAL_CALL_ScreenToViewportPoint(ScriptingObject* self, const Vector3f* position, Vector3f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->ScreenToViewportPoint(*position);
}

void Camera_INTERNAL_CALL_ViewportToScreenPoint(ScriptingObject* self, const Vector3f* position, Vector3f* result)
{
    if (Camera* camera = CameraSelf(self))
        *result = camera->ViewportToScreenPoint(*position);
}

void Camera_INTERNAL_CALL_ViewportPointToRay(ScriptingObject* self, const Vector3f* position, Ray* result)
{
    // Unlike ScreenPointToRay below, this hands the point over with its z unchanged.
    if (Camera* camera = CameraSelf(self))
        *result = camera->ViewportPointToRay(*position);
}

void Camera_INTERNAL_CALL_ScreenPointToRay(ScriptingObject* self, const Vector3f* position, Ray* result)
{
    // Only x and y of a screen point choose the ray, so z is replaced by 0. For example (100, 200,
    // 5) and (100, 200, 0) give the same ray, whatever a script left in z.
    if (Camera* camera = CameraSelf(self))
        *result = camera->ScreenPointToRay(Vector3f(position->x, position->y, 0));
}

// ---- lookups ----

ScriptingObject* Camera_get_main()
{
    // A static property with no `this` to resolve, so there is no null check and no exception on
    // this path. The search runs again on each read, and the binding caches nothing.
    return Scripting::GetOrCreateManagedWrapper(Norvo::FindMainCamera());
}

ScriptingObject* Camera_get_current()
{
    // Reads the value that SetupCurrent below writes through the same render manager.
    return Scripting::GetOrCreateManagedWrapper(GetRenderManager().GetCurrentCamera());
}

// The on-screen cameras, then the off-screen ones, in their lists' order.
std::vector<Object*> AllCameras()
{
    // Built anew for each call, so the result is a snapshot that later changes to the manager's
    // lists do not touch.
    std::vector<Object*> cameras;
    const RenderManager& manager = GetRenderManager();
    // The braces hold the addresses of the two lists and not copies of them, so the loop walks the
    // manager's own storage. No reference is skipped, even one that resolves to null, which keeps
    // the vector as long as the sum given by allCamerasCount: 2 on-screen and 1 off-screen camera
    // give 3 entries.
    for (const RenderManager::CameraList* list : {&manager.GetOnscreenCameras(), &manager.GetOffscreenCameras()})
        for (const PPtr<Camera>& camera : *list)
            cameras.push_back(camera.Get());
    return cameras;
}

int Camera_get_allCamerasCount()
{
    const RenderManager& manager = GetRenderManager();
    // Adds the list sizes without resolving a single reference, so it is cheaper than building the
    // list. It has to count the same two lists as AllCameras, since scripts size the array for
    // GetAllCameras by it.
    return static_cast<int>(manager.GetOnscreenCameras().size() + manager.GetOffscreenCameras().size());
}

ScriptingArray* Camera_get_allCameras()
{
    // Allocates a new managed array per read. GetAllCameras is the variant that fills an array the
    // script already has.
    return ObjectVectorToScriptingArray(AllCameras(), GetMonoManager().GetWellKnown().Camera);
}

// Fills the caller's array and returns how many cameras there are, which may be fewer than the
// array has slots. On either error it returns 0 with an exception pending and has not written to
// the array.
int Camera_GetAllCameras(ScriptingArray* cameras)
{
    if (!cameras)
    {
        // Raising only marks the exception as pending and does not leave the function, hence the
        // explicit return. Without it the length of a null array would be asked for next.
        Scripting::RaiseNullException("(null)");
        return 0;
    }
    const std::vector<Object*> all = AllCameras();
    const size_t length = Scripting::GetArrayLength(cameras);
    // Checked before the first write, so the array is filled completely or not at all. An array
    // longer than needed is accepted.
    if (length < all.size())
    {
        Scripting::RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of "
                                          "cameras. Use Camera.allCamerasCount to get the needed size.");
        return 0;
    }
    // Runs over the whole array and not just the cameras, so slots past the last one are cleared
    // and hold no camera from an earlier call. With 3 cameras and an array of 5, slots 0 to 2 are
    // filled, slots 3 and 4 become null, and 3 is returned.
    for (size_t i = 0; i < length; ++i)
        Scripting::SetArrayObjectElement(cameras, i,
                                         i < all.size() ? Scripting::GetOrCreateManagedWrapper(all[i]) : nullptr);
    return static_cast<int>(all.size());
}

float Camera_GetScreenWidth()
{
    // The screen manager's size is converted to float because the managed side declares a float
    // here, as it does for pixelWidth. No camera is involved, so this is the size of the screen
    // and not of any viewport.
    return static_cast<float>(GetScreenManager().GetWidth());
}

float Camera_GetScreenHeight()
{
    return static_cast<float>(GetScreenManager().GetHeight());
}

// ---- rendering ----

void Camera_DoClear(ScriptingObject* self)
{
    if (Camera* camera = CameraSelf(self))
        camera->Clear();
}

void Camera_Render(ScriptingObject* self)
{
    // Id 0 and an empty tag mean that no replacement shader is used. The three render bindings go
    // through the same StandaloneRender and differ only in the flags and in these two arguments.
    if (Camera* camera = CameraSelf(self))
        camera->StandaloneRender(Camera::kRenderFlagSetTarget, 0, std::string());
}

void Camera_RenderWithShader(ScriptingObject* self, ScriptingObject* shader, ScriptingString* tag)
{
    if (Camera* camera = CameraSelf(self))
    {
        // A null, destroyed or wrongly classed shader raises nothing and becomes id 0, the value
        // the plain Render passes. The replacement applies to this one call, since it travels as
        // an argument and is not set on the camera by this binding.
        Shader* replacement = ScriptingObjectToObject<Shader>(shader);
        camera->StandaloneRender(Camera::kRenderFlagSetTarget, replacement ? replacement->GetInstanceID() : 0,
                                 MonoStringToCpp(tag));
    }
}

void Camera_RenderDontRestore(ScriptingObject* self)
{
    // Adds the don't-restore flag to the set-target flag. The flags are bits and are combined, so
    // dropping the first one would change the target handling as well.
    if (Camera* camera = CameraSelf(self))
        camera->StandaloneRender(Camera::kRenderFlagSetTarget | Camera::kRenderFlagDontRestore, 0, std::string());
}

void Camera_SetReplacementShader(ScriptingObject* self, ScriptingObject* shader, ScriptingString* tag)
{
    if (Camera* camera = CameraSelf(self))
    {
        Shader* replacement = ScriptingObjectToObject<Shader>(shader);
        // Sets the replacement on the camera itself, in contrast to RenderWithShader, which passes
        // it along with a single render. ResetReplacementShader takes it off again. A missing
        // shader is passed as id 0 and not rejected.
        camera->SetReplacementShader(replacement ? replacement->GetInstanceID() : 0, MonoStringToCpp(tag));
    }
}

void Camera_INTERNAL_CALL_ResetReplacementShader(ScriptingObject* self)
{
    if (Camera* camera = CameraSelf(self))
        camera->ResetReplacementShader();
}

// A live camera becomes current with its target and matrices set up; anything else leaves no current
// camera and the back buffer as the target.
void Camera_SetupCurrent(ScriptingObject* cameraObject)
{
    // Resolved without raising, because null is a valid argument here and selects the second half
    // of the function.
    if (Camera* camera = ScriptingObjectToObject<Camera>(cameraObject))
    {
        // The camera is made current before its render setup runs, so code reached from
        // SetupRender that asks the render manager already finds this camera. The 0 passes no
        // render flags.
        GetRenderManager().SetCurrentCamera(camera);
        camera->SetupRender(0);
        return;
    }
    // Both steps are needed: the first clears the current camera, the second moves rendering off
    // whatever texture was active. Clearing the camera alone would leave that texture as the
    // target.
    GetRenderManager().SetCurrentCamera(nullptr);
    RenderTexture::SetActive(nullptr, 0, -1, 0);
}

// Into a cube render texture or a cubemap; a null or wrongly classed target is refused.
template <class Target, bool (Camera::*RenderFaces)(Target*, int)>
MonoBoolean Camera_RenderToCubemap(ScriptingObject* self, ScriptingObject* cubemap, int faceMask)
{
    // A missing camera raises an exception, while a missing target is only logged and answered
    // with false. The camera is tested first, so when both are missing the script sees the
    // exception and nothing is logged.
    Camera* camera = CameraSelf(self);
    if (!camera)
        return false;
    // The class test uses Target::kClassID, so a Cubemap handed to the render texture variant, or
    // the reverse, reads as null and is refused with the same message as a real null.
    Target* target = ScriptingObjectToObject<Target>(cubemap);
    if (!target)
    {
        NORVO_ERROR("Cubemap must not be null");
        return false;
    }
    // The member function is a template argument, fixed for each table row, and its parameter type
    // ties it to Target, so a mismatched pair does not compile. The face mask is passed on
    // unchecked.
    return (camera->*RenderFaces)(target, faceMask);
}

ScriptingArray* Camera_get_layerCullDistances(ScriptingObject* self)
{
    Camera* camera = CameraSelf(self);
    if (!camera)
        return nullptr;
    // The script gets a copy in a new array. Changing an element of it does not reach the camera
    // until the whole array is assigned back through the setter.
    return NewScriptingArray<float>(
        GetMonoManager().GetWellKnown().System_Single, Camera::kLayerCount,
        [&](float* out) { std::memcpy(out, camera->LayerCullDistances(), Camera::kLayerCount * sizeof(float)); });
}

void Camera_set_layerCullDistances(ScriptingObject* self, ScriptingArray* distances)
{
    Camera* camera = CameraSelf(self);
    if (!camera)
        return;
    if (!distances)
    {
        Scripting::RaiseNullException("(null)");
        return;
    }
    // The length must match exactly, so 31 and 33 are both refused. The copy below has a fixed
    // size and would read past the end of a shorter array, which is why this test has to come
    // before it.
    if (Scripting::GetArrayLength(distances) != Camera::kLayerCount)
    {
        Scripting::RaiseNorvoException(" Array needs to contain exactly 32 floats for layerCullDistances.");
        return;
    }
    // Writes straight into the camera's own table, 32 floats or 128 bytes, without looking at the
    // values. The camera keeps no reference to the managed array, so later edits to it have no
    // effect.
    std::memcpy(camera->LayerCullDistances(), ScriptingArrayData<float>(distances),
                Camera::kLayerCount * sizeof(float));
}

void Camera_CopyFrom(ScriptingObject* self, ScriptingObject* other)
{
    Camera* camera = CameraSelf(self);
    if (!camera)
        return;
    // The source is resolved without raising: a null one is reported in the log and the script
    // carries on, with this camera unchanged. Only a missing `this` throws.
    Camera* source = ScriptingObjectToObject<Camera>(other);
    if (!source)
    {
        NORVO_ERROR("Camera to copy from must not be null");
        return;
    }
    camera->CopyFrom(*source);
}

MonoBoolean Camera_IsFiltered(ScriptingObject*)
{
    return true;
}

// The buffers of one render texture, or the screen's (instance id 0, null surfaces).
void SetTargetBuffers(Camera& camera, const ManagedRenderBuffer* colors, int count, const ManagedRenderBuffer& depth)
{
    // Zero-initialised so that slots beyond `count` hold empty handles. The array has a fixed
    // size, so `count` must lie between 1 and kMaxColorBuffers; both callers see to that before
    // they call.
    RenderSurfaceHandle handles[Camera::kMaxColorBuffers] = {};
    for (int i = 0; i < count; ++i)
        handles[i] = colors[i].surface;
    // Only the first colour buffer's texture id goes along with the surfaces, so it speaks for the
    // whole set. The ids of the other colour buffers and of the depth buffer are not looked at.
    // Reading colors[0] is the reason why a count of 0 is not allowed.
    camera.SetTargetBuffers(handles, count, depth.surface, colors[0].renderTextureInstanceID);
}

void Camera_SetTargetBuffersImpl(ScriptingObject* self, const ManagedRenderBuffer* color,
                                 const ManagedRenderBuffer* depth)
{
    if (Camera* camera = CameraSelf(self))
        SetTargetBuffers(*camera, color, 1, *depth);
}

void Camera_SetTargetBuffersMRTImpl(ScriptingObject* self, ScriptingArray* colors, const ManagedRenderBuffer* depth)
{
    Camera* camera = CameraSelf(self);
    if (!camera)
        return;
    const int count = ScriptingArrayLength(colors);
    // Guards both ends: 0 would make SetTargetBuffers read a first element that is not there, and
    // more than kMaxColorBuffers would overrun its local array. The refusal is logged, not raised,
    // and the camera keeps its previous buffers.
    if (count < 1 || count > Camera::kMaxColorBuffers)
    {
        NORVO_ERROR("Invalid color buffer count for SetTargetBuffers");
        return;
    }
    // The elements are used in place as ManagedRenderBuffer structs, so that struct has to keep
    // the layout of the managed one.
    SetTargetBuffers(*camera, ScriptingArrayData<ManagedRenderBuffer>(colors), count, *depth);
}

float Sign(float value)
{
    // Three-way on purpose: zero gives 0 and not 1, so a plane that does not tilt along an axis
    // picks the middle of that axis in the corner below. A NaN fails both comparisons and also
    // gives 0.
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

// The projection with its near plane replaced by the clip plane (given in camera space).
void Camera_INTERNAL_CALL_CalculateObliqueMatrix(ScriptingObject* self, const Vector4f* clipPlane, Matrix4x4f* result)
{
    Camera* camera = CameraSelf(self);
    if (!camera)
        return;
    // A copy, so the rewritten row never reaches the camera. The caller gets the finished matrix
    // through `result`.
    Matrix4x4f projection = camera->GetProjectionMatrix();
    Matrix4x4f inverse;
    Matrix4x4f::Invert_Full(projection, inverse);
    // The corner of the far plane in clip space that lies on the side the clip plane faces. A
    // plane with normal (0.3, -0.5, -1) picks (1, -1, 1, 1).
    const float corner[4] = {Sign(clipPlane->x), Sign(clipPlane->y), 1.0f, 1.0f};
    // Carries that corner back to camera space by multiplying the inverse projection with it, row
    // by row. Because it is the exact inverse image, the old projection maps q to z = 1 and w = 1,
    // which the scale below depends on.
    float q[4];
    for (int row = 0; row < 4; ++row)
    {
        q[row] = 0;
        for (int column = 0; column < 4; ++column)
            q[row] += inverse.Get(row, column) * corner[column];
    }
    const float plane[4] = {clipPlane->x, clipPlane->y, clipPlane->z, clipPlane->w};
    // The clip plane evaluated at q. Dividing by it makes the result independent of the plane's
    // length: doubling all four components doubles the dot product too, and the quotient stays the
    // same.
    const float dot = plane[0] * q[0] + plane[1] * q[1] + plane[2] * q[2] + plane[3] * q[3];
    // Only the depth row changes, so x, y and w stay as they were. Points on the plane get z = -w,
    // the near limit, and q gets z = 2 - 1 = 1, the far limit. Example: depth row (0, 0, -2, -3),
    // last row (0, 0, -1, 0) and plane (0, 0, -1, -2) give q = (0, 0, -1, 1/3), dot = 1/3 and a
    // new row (0, 0, -5, -12). A point at z = -2 then has depth -2 and w 2, which is -1.
    for (int column = 0; column < 4; ++column)
        projection.Get(2, column) = plane[column] * (2.0f / dot) - projection.Get(3, column);
    *result = projection;
}

// Managed names are matched as text, and NORVO_BINDING casts each function to an untyped pointer,
// so the compiler does not notice when a parameter list differs from the managed declaration.
// Change both sides together. The two cubemap rows put the template in a second pair of
// parentheses, because the preprocessor would otherwise split the macro argument at the comma
// between the template arguments.
const InternalCall kCameraCalls[] = {
    {"NorvoEngine.Camera::get_fieldOfView", NORVO_BINDING(Camera_get_fieldOfView)},
    {"NorvoEngine.Camera::set_fieldOfView", NORVO_BINDING(Camera_set_fieldOfView)},
    {"NorvoEngine.Camera::get_nearClipPlane", NORVO_BINDING(Camera_get_nearClipPlane)},
    {"NorvoEngine.Camera::set_nearClipPlane", NORVO_BINDING(Camera_set_nearClipPlane)},
    {"NorvoEngine.Camera::get_farClipPlane", NORVO_BINDING(Camera_get_farClipPlane)},
    {"NorvoEngine.Camera::set_farClipPlane", NORVO_BINDING(Camera_set_farClipPlane)},
    {"NorvoEngine.Camera::get_renderingPath", NORVO_BINDING(Camera_get_renderingPath)},
    {"NorvoEngine.Camera::set_renderingPath", NORVO_BINDING(Camera_set_renderingPath)},
    {"NorvoEngine.Camera::get_actualRenderingPath", NORVO_BINDING(Camera_get_actualRenderingPath)},
    {"NorvoEngine.Camera::get_hdr", NORVO_BINDING(Camera_get_hdr)},
    {"NorvoEngine.Camera::set_hdr", NORVO_BINDING(Camera_set_hdr)},
    {"NorvoEngine.Camera::get_orthographicSize", NORVO_BINDING(Camera_get_orthographicSize)},
    {"NorvoEngine.Camera::set_orthographicSize", NORVO_BINDING(Camera_set_orthographicSize)},
    {"NorvoEngine.Camera::get_orthographic", NORVO_BINDING(Camera_get_orthographic)},
    {"NorvoEngine.Camera::set_orthographic", NORVO_BINDING(Camera_set_orthographic)},
    {"NorvoEngine.Camera::get_transparencySortMode", NORVO_BINDING(Camera_get_transparencySortMode)},
    {"NorvoEngine.Camera::set_transparencySortMode", NORVO_BINDING(Camera_set_transparencySortMode)},
    {"NorvoEngine.Camera::get_depth", NORVO_BINDING(Camera_get_depth)},
    {"NorvoEngine.Camera::set_depth", NORVO_BINDING(Camera_set_depth)},
    {"NorvoEngine.Camera::get_aspect", NORVO_BINDING(Camera_get_aspect)},
    {"NorvoEngine.Camera::set_aspect", NORVO_BINDING(Camera_set_aspect)},
    {"NorvoEngine.Camera::get_cullingMask", NORVO_BINDING(Camera_get_cullingMask)},
    {"NorvoEngine.Camera::set_cullingMask", NORVO_BINDING(Camera_set_cullingMask)},
    {"NorvoEngine.Camera::get_eventMask", NORVO_BINDING(Camera_get_eventMask)},
    {"NorvoEngine.Camera::set_eventMask", NORVO_BINDING(Camera_set_eventMask)},
    {"NorvoEngine.Camera::INTERNAL_get_backgroundColor", NORVO_BINDING(Camera_INTERNAL_get_backgroundColor)},
    {"NorvoEngine.Camera::INTERNAL_set_backgroundColor", NORVO_BINDING(Camera_INTERNAL_set_backgroundColor)},
    {"NorvoEngine.Camera::INTERNAL_get_rect", NORVO_BINDING(Camera_INTERNAL_get_rect)},
    {"NorvoEngine.Camera::INTERNAL_set_rect", NORVO_BINDING(Camera_INTERNAL_set_rect)},
    {"NorvoEngine.Camera::INTERNAL_get_pixelRect", NORVO_BINDING(Camera_INTERNAL_get_pixelRect)},
    {"NorvoEngine.Camera::INTERNAL_set_pixelRect", NORVO_BINDING(Camera_INTERNAL_set_pixelRect)},
    {"NorvoEngine.Camera::get_targetTexture", NORVO_BINDING(Camera_get_targetTexture)},
    {"NorvoEngine.Camera::set_targetTexture", NORVO_BINDING(Camera_set_targetTexture)},
    {"NorvoEngine.Camera::SetTargetBuffersImpl", NORVO_BINDING(Camera_SetTargetBuffersImpl)},
    {"NorvoEngine.Camera::SetTargetBuffersMRTImpl", NORVO_BINDING(Camera_SetTargetBuffersMRTImpl)},
    {"NorvoEngine.Camera::get_pixelWidth", NORVO_BINDING(Camera_get_pixelWidth)},
    {"NorvoEngine.Camera::get_pixelHeight", NORVO_BINDING(Camera_get_pixelHeight)},
    {"NorvoEngine.Camera::INTERNAL_get_cameraToWorldMatrix", NORVO_BINDING(Camera_INTERNAL_get_cameraToWorldMatrix)},
    {"NorvoEngine.Camera::INTERNAL_get_worldToCameraMatrix", NORVO_BINDING(Camera_INTERNAL_get_worldToCameraMatrix)},
    {"NorvoEngine.Camera::INTERNAL_set_worldToCameraMatrix", NORVO_BINDING(Camera_INTERNAL_set_worldToCameraMatrix)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ResetWorldToCameraMatrix",
     NORVO_BINDING(Camera_INTERNAL_CALL_ResetWorldToCameraMatrix)},
    {"NorvoEngine.Camera::INTERNAL_get_projectionMatrix", NORVO_BINDING(Camera_INTERNAL_get_projectionMatrix)},
    {"NorvoEngine.Camera::INTERNAL_set_projectionMatrix", NORVO_BINDING(Camera_INTERNAL_set_projectionMatrix)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ResetProjectionMatrix",
     NORVO_BINDING(Camera_INTERNAL_CALL_ResetProjectionMatrix)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ResetAspect", NORVO_BINDING(Camera_INTERNAL_CALL_ResetAspect)},
    {"NorvoEngine.Camera::INTERNAL_get_velocity", NORVO_BINDING(Camera_INTERNAL_get_velocity)},
    {"NorvoEngine.Camera::get_clearFlags", NORVO_BINDING(Camera_get_clearFlags)},
    {"NorvoEngine.Camera::set_clearFlags", NORVO_BINDING(Camera_set_clearFlags)},
    {"NorvoEngine.Camera::get_stereoEnabled", NORVO_BINDING(Camera_get_stereoEnabled)},
    {"NorvoEngine.Camera::get_stereoSeparation", NORVO_BINDING(Camera_get_stereoSeparation)},
    {"NorvoEngine.Camera::set_stereoSeparation", NORVO_BINDING(Camera_set_stereoSeparation)},
    {"NorvoEngine.Camera::get_stereoConvergence", NORVO_BINDING(Camera_get_stereoConvergence)},
    {"NorvoEngine.Camera::set_stereoConvergence", NORVO_BINDING(Camera_set_stereoConvergence)},
    {"NorvoEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", NORVO_BINDING(Camera_INTERNAL_CALL_WorldToScreenPoint)},
    {"NorvoEngine.Camera::INTERNAL_CALL_WorldToViewportPoint",
     NORVO_BINDING(Camera_INTERNAL_CALL_WorldToViewportPoint)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint",
     NORVO_BINDING(Camera_INTERNAL_CALL_ViewportToWorldPoint)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", NORVO_BINDING(Camera_INTERNAL_CALL_ScreenToWorldPoint)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",
     NORVO_BINDING(Camera_INTERNAL_CALL_ScreenToViewportPoint)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ViewportToScreenPoint",
     NORVO_BINDING(Camera_INTERNAL_CALL_ViewportToScreenPoint)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ViewportPointToRay", NORVO_BINDING(Camera_INTERNAL_CALL_ViewportPointToRay)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ScreenPointToRay", NORVO_BINDING(Camera_INTERNAL_CALL_ScreenPointToRay)},
    {"NorvoEngine.Camera::get_main", NORVO_BINDING(Camera_get_main)},
    {"NorvoEngine.Camera::get_current", NORVO_BINDING(Camera_get_current)},
    {"NorvoEngine.Camera::get_allCameras", NORVO_BINDING(Camera_get_allCameras)},
    {"NorvoEngine.Camera::get_allCamerasCount", NORVO_BINDING(Camera_get_allCamerasCount)},
    {"NorvoEngine.Camera::GetAllCameras", NORVO_BINDING(Camera_GetAllCameras)},
    {"NorvoEngine.Camera::GetScreenWidth", NORVO_BINDING(Camera_GetScreenWidth)},
    {"NorvoEngine.Camera::GetScreenHeight", NORVO_BINDING(Camera_GetScreenHeight)},
    {"NorvoEngine.Camera::DoClear", NORVO_BINDING(Camera_DoClear)},
    {"NorvoEngine.Camera::Render", NORVO_BINDING(Camera_Render)},
    {"NorvoEngine.Camera::RenderWithShader", NORVO_BINDING(Camera_RenderWithShader)},
    {"NorvoEngine.Camera::SetReplacementShader", NORVO_BINDING(Camera_SetReplacementShader)},
    {"NorvoEngine.Camera::INTERNAL_CALL_ResetReplacementShader",
     NORVO_BINDING(Camera_INTERNAL_CALL_ResetReplacementShader)},
    {"NorvoEngine.Camera::get_useOcclusionCulling", NORVO_BINDING(Camera_get_useOcclusionCulling)},
    {"NorvoEngine.Camera::set_useOcclusionCulling", NORVO_BINDING(Camera_set_useOcclusionCulling)},
    {"NorvoEngine.Camera::RenderDontRestore", NORVO_BINDING(Camera_RenderDontRestore)},
    {"NorvoEngine.Camera::SetupCurrent", NORVO_BINDING(Camera_SetupCurrent)},
    {"NorvoEngine.Camera::Internal_RenderToCubemapRT",
     NORVO_BINDING((Camera_RenderToCubemap<RenderTexture, &Camera::RenderToCubemapRenderTexture>))},
    {"NorvoEngine.Camera::Internal_RenderToCubemapTexture",
     NORVO_BINDING((Camera_RenderToCubemap<Cubemap, &Camera::RenderToCubemapTexture>))},
    {"NorvoEngine.Camera::get_layerCullDistances", NORVO_BINDING(Camera_get_layerCullDistances)},
    {"NorvoEngine.Camera::set_layerCullDistances", NORVO_BINDING(Camera_set_layerCullDistances)},
    {"NorvoEngine.Camera::get_layerCullSpherical", NORVO_BINDING(Camera_get_layerCullSpherical)},
    {"NorvoEngine.Camera::set_layerCullSpherical", NORVO_BINDING(Camera_set_layerCullSpherical)},
    {"NorvoEngine.Camera::CopyFrom", NORVO_BINDING(Camera_CopyFrom)},
    {"NorvoEngine.Camera::get_depthTextureMode", NORVO_BINDING(Camera_get_depthTextureMode)},
    {"NorvoEngine.Camera::set_depthTextureMode", NORVO_BINDING(Camera_set_depthTextureMode)},
    {"NorvoEngine.Camera::get_clearStencilAfterLightingPass", NORVO_BINDING(Camera_get_clearStencilAfterLightingPass)},
    {"NorvoEngine.Camera::set_clearStencilAfterLightingPass", NORVO_BINDING(Camera_set_clearStencilAfterLightingPass)},
    {"NorvoEngine.Camera::IsFiltered", NORVO_BINDING(Camera_IsFiltered)},
    {"NorvoEngine.Camera::INTERNAL_CALL_CalculateObliqueMatrix",
     NORVO_BINDING(Camera_INTERNAL_CALL_CalculateObliqueMatrix)},
};
} // namespace

void RegisterCameraBindings()
{
    // The array overload takes the number of records from the table's type, so a new row needs no
    // count to be updated.
    RegisterInternalCalls(kCameraCalls);
}

/*
 * Connects the canvas code to the engine through function pointers: class registration goes into
 * the static module table, while the frame loop, the transforms and the cameras call back through
 * hook tables. The callbacks that need the canvas manager look it up at each call, so they can be
 * installed before it exists and do nothing while it is null. ResetCanvasGlobals empties the same
 * hooks and then deletes the manager.
 */
#include "Runtime/Canvas/CanvasInstall.h"

#include <cstring>

#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasGroup.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"

namespace
{
// The rect travels through the transform code as raw bytes, so a Rectf larger than the buffer
// would make the copy in SaveRectBeforeReparent write past its end.
static_assert(sizeof(Rectf) <= RectTransformHooks::kSavedStateSize, "the saved rect fits the transform's state");

void RegisterCanvasModuleClasses(int)
{
    RegisterCanvasClasses();
}

// The canvas's internal calls are registered one by one with the bindings, not through the module.
void RegisterCanvasModuleInternalCalls() {}

// The member function is a template argument rather than a captured value, so each instantiation
// is a plain function whose address fits a hook pointer.
template <void (CanvasManager::*Work)()> void RunOnCanvasManager()
{
    if (CanvasManager* manager = GetCanvasManager())
        (manager->*Work)();
}

void EmitCanvasesForCamera(Camera& camera)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->EmitCanvasesForCamera(camera);
}

// The cast is unchecked here and in the two functions below, so these hooks may only be called for
// a transform that is a RectTransform.
void SaveRectBeforeReparent(Transform& transform, Vector3f& worldPosition,
                            uint8_t state[RectTransformHooks::kSavedStateSize])
{
    Rectf rect;
    static_cast<RectTransform&>(transform).GetRectAndWorldPosition(rect, worldPosition);
    std::memcpy(state, &rect, sizeof(rect));
}

void RestoreRectAfterReparent(Transform& transform, const Vector3f& worldPosition,
                              const uint8_t state[RectTransformHooks::kSavedStateSize])
{
    // Copied out with memcpy because a byte array promises no alignment for a Rectf; the bytes
    // must be those SaveRectBeforeReparent wrote.
    Rectf rect;
    std::memcpy(&rect, state, sizeof(rect));
    static_cast<RectTransform&>(transform).RestoreWorldRect(worldPosition, rect);
}

void SetRectAnchoredPosition(Transform& transform, float x, float y)
{
    static_cast<RectTransform&>(transform).SetAnchoredPosition(Vector2f(x, y));
}
} // namespace

void RegisterCanvasClasses()
{
    // Canvas is the one class here that also passes a clean-up callback, since its class life
    // bounds that of the canvas manager.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(CanvasGroup, &CanvasGroup::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(RectTransform, &RectTransform::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Canvas, &Canvas::InitializeClass, nullptr, &Canvas::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(UI::CanvasRenderer, &UI::CanvasRenderer::InitializeClass, nullptr, nullptr);
}

void RegisterCanvasModule()
{
    ModuleDescriptor module;
    module.registerClasses = &RegisterCanvasModuleClasses;
    module.registerInternalCalls = &RegisterCanvasModuleInternalCalls;
    RegisterStaticModule(module);
}

// The loop's and the cameras' tables are filled in place, leaving their other hooks alone, while
// the rect-transform table is built locally and handed over whole. Each hook set here has its
// counterpart in ResetCanvasGlobals, so a new one belongs in both.
void InstallCanvasServices()
{
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.canvasFrameStart = &RunOnCanvasManager<&CanvasManager::UpdateCanvasRectTransforms>;
    loop.canvasPrepareCameraSpace = &RunOnCanvasManager<&CanvasManager::PlaceCameraCanvases>;
    loop.canvasSendWillRender = &RunOnCanvasManager<&CanvasManager::SendWillRenderCanvases>;
    loop.canvasUpdateWorldSpace = &RunOnCanvasManager<&CanvasManager::EmitWorldCanvases>;
    loop.canvasUpdateCameraSpace = &RunOnCanvasManager<&CanvasManager::EmitCameraCanvases>;
    loop.canvasRenderOverlays = &RunOnCanvasManager<&CanvasManager::RenderOverlays>;

    RectTransformHooks rect;
    rect.saveBeforeReparent = &SaveRectBeforeReparent;
    rect.restoreAfterReparent = &RestoreRectAfterReparent;
    rect.setAnchoredPosition = &SetRectAnchoredPosition;
    SetRectTransformHooks(rect);

    GetCameraComponentHooks().emitCanvasesForCamera = &EmitCanvasesForCamera;
}

void ResetCanvasGlobals()
{
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.canvasFrameStart = nullptr;
    loop.canvasPrepareCameraSpace = nullptr;
    loop.canvasSendWillRender = nullptr;
    loop.canvasUpdateWorldSpace = nullptr;
    loop.canvasUpdateCameraSpace = nullptr;
    loop.canvasRenderOverlays = nullptr;
    SetRectTransformHooks(RectTransformHooks());
    GetCameraComponentHooks().emitCanvasesForCamera = nullptr;
    GetCanvasScriptingHooks() = CanvasScriptingHooks();
    // Comes after the hooks are cleared, so the loop and the cameras no longer lead here; from now
    // on GetCanvasManager answers null.
    DestroyCanvasManager();
    ResetDefaultCanvasMaterials();
}

/*
 * Connects camera rendering to the rest of the engine: it registers the component and settings
 * classes, and fills the player's service table with functions kept private here. In a frame, the
 * visibility update comes first, then the render manager draws its cameras and calls back into the
 * cull and render steps below. Those two steps hand over one camera's culling output through
 * s_FrameResults, so a render has to follow its own cull. Script image filters and render-object
 * behaviours enter through the same table. The reset function at the end frees this state and puts
 * the defaults back.
 */
#include "Runtime/CameraRendering/CameraRenderingClasses.h"

#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/CameraRendering/CameraShadingServices.h"
#include "Runtime/CameraRendering/CameraTextureServices.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/Flares/FlareManager.h"
#include "Runtime/CameraRendering/Flares/LensFlare.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/GraphicsSettings.h"
#include "Runtime/CameraRendering/Halos/Halo.h"
#include "Runtime/CameraRendering/Halos/HaloManager.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightProbes.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/Lighting/Skybox.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionArea.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"
#include "Runtime/CameraRendering/Projector/Projector.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshServices.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// One camera's culling output, from its cull to the end of its render in the frame pass.
CullResults* s_FrameResults = nullptr;

// Starts a camera's pass with a fresh result object. Results can still be there if a cull was not
// followed by its render, so they are deleted first; otherwise the pointer would be overwritten
// and the memory lost. Deleting null does nothing, which covers the first frame.
void CullForFrame(Camera& camera)
{
    delete s_FrameResults;
    s_FrameResults = new CullResults();
    camera.Cull(*s_FrameResults);
}

// Consumes what CullForFrame left. Without results or without a graphics device nothing is drawn,
// but the results are freed either way, so they don't outlive the pass. Setting the pointer to
// null also makes a second render without a new cull do nothing.
void RenderForFrame(Camera& camera, int renderFlags)
{
    if (s_FrameResults && IsGfxDevice())
        camera.Render(*s_FrameResults, renderFlags);
    delete s_FrameResults;
    s_FrameResults = nullptr;
}

// Leaves s_FrameResults alone: Camera::StereoRender culls once per eye into its own local results,
// so no cull step has to come before it.
void StereoRenderForFrame(Camera& camera, int renderFlags)
{
    if (IsGfxDevice())
        camera.StereoRender(renderFlags);
}

// After present: what was queued for every camera of the frame is done.
void ReleaseSceneIntermediateRenderers()
{
    GetSceneIntermediateRenderers().Clear(0);
}

// Once per frame, before any camera culls: what no camera saw last frame leaves view.
void UpdateRendererVisibility()
{
    GetRendererScene().NotifyInvisible();
}

// Off-screen cameras draw first, so the cameras drawn after them can sample their textures in the
// same frame. With no render manager the call returns quietly, since there are no cameras to draw.
void RenderAllCameras()
{
    if (!IsRenderManager())
        return;
    GetRenderManager().RenderOffScreenCameras();
    GetRenderManager().RenderCameras();
}
} // namespace

// The callback form takes the class's initialize function first and its cleanup function last; the
// slot between them is null for every class here. GraphicsSettings, RenderSettings and
// SceneSettings pass a cleanup function as well, so what they set up has a matching teardown.
void RegisterCameraRenderingClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(GraphicsSettings, &GraphicsSettings::InitializeClass, nullptr,
                                        &GraphicsSettings::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Camera, &Camera::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(RenderSettings, &RenderSettings::InitializeClass, nullptr,
                                        &RenderSettings::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Light, &Light::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(Skybox);
    NORVO_REGISTER_CLASS(LightProbes);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(SceneSettings, &SceneSettings::InitializeClass, nullptr,
                                        &SceneSettings::CleanupClass);
    NORVO_REGISTER_CLASS(OcclusionArea);
    NORVO_REGISTER_CLASS(OcclusionPortal);
    NORVO_REGISTER_CLASS(Flare);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(LensFlare, &LensFlare::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(FlareLayer);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Halo, &Halo::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(HaloLayer);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Projector, &Projector::InitializeClass, nullptr, nullptr);
}

namespace
{
// Finds the camera on the same game object as the behaviour. The result is null if the behaviour
// has no game object or that object has no camera, and both callers below then skip the hook.
Camera* CameraOfBehaviour(Norvo::Component& behaviour)
{
    Norvo::GameObject* gameObject = behaviour.GetGameObject();
    return gameObject ? gameObject->QueryComponent<Camera>() : nullptr;
}

// Every script filter renders through the scripting bridge's one function.
RenderingServices::ScriptImageFilterRender s_ScriptImageFilterRender = nullptr;

// Adapter with the signature an ImageFilter stores; the behaviour passed along tells the bridge
// which script to run. Once the reset has cleared the function pointer, a call does nothing and
// leaves the destination unwritten.
void RenderScriptImageFilter(Norvo::Component& behaviour, RenderTexture* source, RenderTexture* destination)
{
    if (s_ScriptImageFilterRender)
        s_ScriptImageFilterRender(behaviour, source, destination);
}

// The render function is shared by all script filters, so the latest call decides it for those
// added earlier too. It is stored even when the behaviour has no camera and no hook is added.
void AddScriptImageFilter(Norvo::Component& behaviour, RenderingServices::ScriptImageFilterRender render,
                          bool transformsToLDR, bool afterOpaque)
{
    s_ScriptImageFilterRender = render;
    if (Camera* camera = CameraOfBehaviour(behaviour))
        camera->ImageFilterAddHook(ImageFilter{&behaviour, &RenderScriptImageFilter, transformsToLDR, afterOpaque});
}

// The flags are false here whatever the filter was added with, so the behaviour and the function
// are what identify the hook. The shared render function stays set, because other script filters
// may still need it.
void RemoveScriptImageFilter(Norvo::Component& behaviour)
{
    if (Camera* camera = CameraOfBehaviour(behaviour))
        camera->ImageFilterRemoveHook(ImageFilter{&behaviour, &RenderScriptImageFilter, false, false});
}
// Needs an existing render manager, which owns the list. Removal checks for one instead, because a
// behaviour can go away after the manager, and then there is no list left to edit.
void AddRenderObjectBehaviour(Norvo::Component& behaviour, RenderingServices::ScriptRenderObject render)
{
    GetRenderManager().GetOnRenderObjectBehaviours().Add(behaviour, render);
}

void RemoveRenderObjectBehaviour(Norvo::Component& behaviour)
{
    if (IsRenderManager())
        GetRenderManager().GetOnRenderObjectBehaviours().Remove(behaviour);
}
} // namespace

// Hands the per-camera steps to the render manager as static defaults, which needs no manager
// instance, then fills the player's slots. The last three calls install what textures, shading and
// sprite meshes ask of this library.
void InstallCameraRenderingServices()
{
    CameraPassSteps steps;
    steps.cull = &CullForFrame;
    steps.render = &RenderForFrame;
    steps.stereoRender = &StereoRenderForFrame;
    RenderManager::SetDefaultCameraPassSteps(steps);
    GetRenderingServices().renderCameras = &RenderAllCameras;
    GetRenderingServices().updateVisibility = &UpdateRendererVisibility;
    GetRenderingServices().releaseIntermediate = &ReleaseSceneIntermediateRenderers;
    GetRenderingServices().waitForScreenshotWriter = &WaitForScreenshotWriter;
    GetRenderingServices().addImageFilter = &AddScriptImageFilter;
    GetRenderingServices().removeImageFilter = &RemoveScriptImageFilter;
    GetRenderingServices().addRenderObjectBehaviour = &AddRenderObjectBehaviour;
    GetRenderingServices().removeRenderObjectBehaviour = &RemoveRenderObjectBehaviour;
    InstallCameraTextureServices();
    InstallCameraShadingServices();
    InstallSpriteMeshServices();
}

// Returns the library's globals to their starting state. The pass steps, component hooks and batch
// renderer routines are replaced by default-constructed values, which drops the functions
// installed in them. The slots in GetRenderingServices are not touched here.
void ResetCameraRenderingGlobals()
{
    ResetScreenshotCapture();
    delete s_FrameResults;
    s_FrameResults = nullptr;
    RenderManager::SetDefaultCameraPassSteps(CameraPassSteps());
    GetCameraComponentHooks() = CameraComponentHooks();
    ResetForwardLighting();
    ResetRenderSettingsGlobals();
    ResetFlareManager();
    ResetHaloManager();
    ResetBlitGlobals();
    ResetPrePassGlobals();
    ResetImageFilterGlobals();
    s_ScriptImageFilterRender = nullptr;
    ResetIntermediateRenderers();
    GetBatchRendererRoutines() = BatchRendererRoutines();
    // The render manager and the renderer scene go last, so both still exist while the resets
    // above run.
    DestroyRenderManager();
    DestroyRendererScene();
}

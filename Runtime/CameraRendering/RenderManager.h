#pragma once
// Knows every registered camera and renders them once per frame: all cameras with a target texture
// first, then the on-screen ones, each list in ascending depth (equal depths in registration order,
// the latest last). While a list is being rendered, registration changes wait in two queues and are
// applied after the pass, so scripts run from inside it may enable, disable or destroy cameras.
// Holds cameras by reference (instance id), never owns them. One instance, created by the graphics
// settings class and destroyed with it; main thread only.
//
//   GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
//   GetRenderManager().RenderOffScreenCameras();
//   GetRenderManager().RenderCameras();
#include <map>
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/CameraRendering/RenderObjectBehaviours.h"
#include "Runtime/Objects/Core/PPtr.h"

class Camera;

// What the pass does with each camera; culling and the render loops fill it. A null slot does nothing.
struct CameraPassSteps
{
    void (*cull)(Camera& camera) = nullptr;
    void (*render)(Camera& camera, int renderFlags) = nullptr;
    // Takes the place of both for an on-screen camera with stereo output.
    void (*stereoRender)(Camera& camera, int renderFlags) = nullptr;
};

// Called when a render loop reaches the queue it was registered with.
struct RenderCallback
{
    void* object = nullptr;
    void (*function)(void* object, int queue) = nullptr;
};

class RenderManager
{
  public:
    typedef std::vector<PPtr<Camera>> CameraList;
    static constexpr int kRenderFlagFrame = 0x02;

    RenderManager();

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    void RenderOffScreenCameras();
    void RenderCameras();

    // Also resets the aspect of every on-screen camera whose aspect follows its pixel rect.
    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffScreenCameras; }
    bool IsInsideRenderOrCull() const { return m_InsideRenderOrCull; }

    void SetCameraPassSteps(const CameraPassSteps& steps) { m_Steps = steps; }
    // The steps every manager made from now on starts with (the assembly point's culling and
    // rendering); outlives the manager, which graphics-class start-up and cleanup remake.
    static void SetDefaultCameraPassSteps(const CameraPassSteps& steps);

    // Equal queues keep their insertion order.
    void AddRenderCallback(const RenderCallback& callback, int queue);
    void RemoveRenderCallbacks(void* object);
    // Calls every callback registered with this queue.
    void InvokeRenderCallbacks(int queue) const;
    // Calls every callback registered with a queue in [first, last], in queue order.
    void InvokeRenderCallbacksInRange(int first, int last) const;

    // Script behaviours with "OnRenderObject"; the scripting bridge links them in and out.
    RenderObjectBehaviourList& GetOnRenderObjectBehaviours() { return m_OnRenderObjectBehaviours; }

    // The rounded pixel rect of the camera being set up (x, y, width, height).
    int m_CurrentViewPort[4];

  private:
    void RenderCameraList(CameraList& list, bool keepViewport);
    void InsertByDepth(Camera& camera);
    void ApplyQueuedChanges();
    void ForgetAsCurrent(Camera& camera);

    PPtr<Camera> m_CurrentCamera;
    CameraList m_Cameras;
    CameraList m_OffScreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    Rectf m_WindowRect{0, 0, 128, 128};
    std::multimap<int, RenderCallback> m_RenderCallbacks;
    RenderObjectBehaviourList m_OnRenderObjectBehaviours;
    CameraPassSteps m_Steps;
};

// Creates the manager when there is none yet.
RenderManager& GetRenderManager();
bool IsRenderManager();
void CreateRenderManager();
void DestroyRenderManager();

// Waits for the frame's particle jobs, then updates the scene handle of every renderer queued for it.
// The player loop runs the same steps once per frame; every explicit camera render runs them again.
void UpdateRenderersBeforeRendering();

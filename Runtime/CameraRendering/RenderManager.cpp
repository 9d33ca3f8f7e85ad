/*
 * Keeps cameras in two depth-ordered lists and walks each list once per pass, running the
 * installed cull, render or stereo steps on its enabled cameras. While a pass runs, AddCamera and
 * RemoveCamera only fill the waiting queues, and ApplyQueuedChanges carries them out once the pass
 * has cleared its flag. Render callbacks live in a separate map ordered by queue, which render
 * loops call by range. The default steps sit outside the instance, so a new manager starts with
 * them.
 */
#include "Runtime/CameraRendering/RenderManager.h"

#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Player/Services/RenderingServices.h"

namespace
{
RenderManager* s_RenderManager = nullptr;
CameraPassSteps s_DefaultSteps;

void Erase(RenderManager::CameraList& list, const PPtr<Camera>& camera)
{
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}
} // namespace

RenderManager& GetRenderManager()
{
    // Made on first use when a camera lives before the graphics settings class ran its start-up.
    CreateRenderManager();
    return *s_RenderManager;
}

bool IsRenderManager()
{
    return s_RenderManager != nullptr;
}

void CreateRenderManager()
{
    if (!s_RenderManager)
        s_RenderManager = new RenderManager();
}

void DestroyRenderManager()
{
    delete s_RenderManager;
    s_RenderManager = nullptr;
}

// The particle jobs come first so that the renderer updates see their finished results. An unset
// service is skipped.
void UpdateRenderersBeforeRendering()
{
    const RenderingServices& rendering = GetRenderingServices();
    if (rendering.particlesSyncJobs)
        rendering.particlesSyncJobs();
    if (rendering.renderersUpdateQueue)
        rendering.renderersUpdateQueue();
}

RenderManager::RenderManager() : m_CurrentViewPort{0, 0, 128, 128}, m_Steps(s_DefaultSteps) {}

void RenderManager::SetDefaultCameraPassSteps(const CameraPassSteps& steps)
{
    s_DefaultSteps = steps;
    // A living manager copied its steps when it was made, so it has to be given the new ones too.
    if (s_RenderManager)
        s_RenderManager->m_Steps = steps;
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCamera;
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera;
}

// Inserting before the first strictly greater depth puts equals last: depth 1 added to 0, 1, 1, 2
// lands just before the 2. References that no longer resolve are passed over.
void RenderManager::InsertByDepth(Camera& camera)
{
    CameraList& list = camera.HasTargetTexture() ? m_OffScreenCameras : m_Cameras;
    const float depth = camera.GetDepth();
    CameraList::iterator it = list.begin();
    for (; it != list.end(); ++it)
    {
        const Camera* other = *it;
        if (other && other->GetDepth() > depth)
            break;
    }
    list.insert(it, PPtr<Camera>(&camera));
}

void RenderManager::AddCamera(Camera& camera)
{
    const PPtr<Camera> reference(&camera);
    if (m_InsideRenderOrCull)
    {
        // The latest request wins: a camera disabled and enabled again within one pass loses its
        // pending removal and is re-inserted afterwards.
        Erase(m_CamerasToRemove, reference);
        m_CamerasToAdd.push_back(reference);
        return;
    }
    // Erasing from both lists first prevents duplicates, and lets a second AddCamera move a camera
    // whose depth or target texture has changed.
    Erase(m_CamerasToAdd, reference);
    Erase(m_CamerasToRemove, reference);
    Erase(m_Cameras, reference);
    Erase(m_OffScreenCameras, reference);
    InsertByDepth(camera);
}

void RenderManager::RemoveCamera(Camera& camera)
{
    const PPtr<Camera> reference(&camera);
    Erase(m_CamerasToAdd, reference);
    Erase(m_CamerasToRemove, reference);
    if (m_InsideRenderOrCull)
        m_CamerasToRemove.push_back(reference);
    else
    {
        Erase(m_Cameras, reference);
        Erase(m_OffScreenCameras, reference);
    }
    ForgetAsCurrent(camera);
}

void RenderManager::ForgetAsCurrent(Camera& camera)
{
    // Compared by instance ID, so the current reference need not be resolved to an object.
    if (m_CurrentCamera.GetInstanceID() != camera.GetInstanceID())
        return;
    m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
}

void RenderManager::ApplyQueuedChanges()
{
    // The queues are swapped into locals because AddCamera erases from the member queues, which
    // would upset a loop over them. Removals go first, so a camera in both ends up registered.
    CameraList removals;
    CameraList additions;
    removals.swap(m_CamerasToRemove);
    additions.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& reference : removals)
    {
        Erase(m_Cameras, reference);
        Erase(m_OffScreenCameras, reference);
    }
    for (const PPtr<Camera>& reference : additions)
        if (Camera* camera = reference)
            AddCamera(*camera);
}

void RenderManager::RenderCameraList(CameraList& list, bool keepViewport)
{
    m_InsideRenderOrCull = true;
    // Camera set-up may overwrite the viewport, so the off-screen pass saves it here and puts it
    // back at the end.
    int savedViewport[4];
    std::copy(m_CurrentViewPort, m_CurrentViewPort + 4, savedViewport);
    // The list itself does not change during the pass: registration changes are queued.
    for (const PPtr<Camera>& reference : list)
    {
        // Resolved again at each turn, since a script run for an earlier camera may have destroyed
        // this one.
        Camera* camera = reference;
        m_CurrentCamera = camera;
        if (!camera || !camera->GetEnabled())
            continue;
        // A level loaded since the last camera may have brought other occlusion data.
        GetRendererScene().RebuildIfNeeded();
        // Off-screen cameras (the list that keeps the viewport) never render in stereo.
        if (!keepViewport && camera->GetStereoEnabled())
        {
            if (m_Steps.stereoRender)
                m_Steps.stereoRender(*camera, kRenderFlagFrame);
        }
        else
        {
            if (m_Steps.cull)
                m_Steps.cull(*camera);
            // A script may have disabled the camera while it was culled.
            if (camera->GetEnabled() && m_Steps.render)
                m_Steps.render(*camera, kRenderFlagFrame);
        }
        // Removals that the camera's culling scripts asked for.
        GetRendererScene().ApplyPendingRemovals();
    }
    if (keepViewport)
        std::copy(savedViewport, savedViewport + 4, m_CurrentViewPort);
    // The flag must be cleared before the queued changes are applied; otherwise AddCamera would
    // only queue the cameras again.
    m_InsideRenderOrCull = false;
    ApplyQueuedChanges();
}

void RenderManager::RenderOffScreenCameras()
{
    RenderCameraList(m_OffScreenCameras, true);
}

void RenderManager::RenderCameras()
{
    RenderCameraList(m_Cameras, false);
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (const PPtr<Camera>& reference : m_Cameras)
        if (Camera* camera = reference)
            if (camera->HasImplicitAspect())
                camera->ResetAspect();
}

void RenderManager::AddRenderCallback(const RenderCallback& callback, int queue)
{
    m_RenderCallbacks.insert(std::make_pair(queue, callback));
}

void RenderManager::RemoveRenderCallbacks(void* object)
{
    // One object may be registered under several queues, so the whole map is searched; erase
    // returns the next entry, which keeps the walk valid.
    for (std::multimap<int, RenderCallback>::iterator it = m_RenderCallbacks.begin(); it != m_RenderCallbacks.end();)
        it = it->second.object == object ? m_RenderCallbacks.erase(it) : std::next(it);
}

void RenderManager::InvokeRenderCallbacks(int queue) const
{
    const auto range = m_RenderCallbacks.equal_range(queue);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.function)
            it->second.function(it->second.object, queue);
}

void RenderManager::InvokeRenderCallbacksInRange(int first, int last) const
{
    // Starts at the first queue not below the range and passes each callback its own queue, not
    // the range's bounds.
    for (auto it = m_RenderCallbacks.lower_bound(first); it != m_RenderCallbacks.end() && it->first <= last; ++it)
        if (it->second.function)
            it->second.function(it->second.object, it->first);
}

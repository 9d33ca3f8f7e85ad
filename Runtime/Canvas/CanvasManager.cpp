/*
 * Keeps the list of top-level canvases and runs the canvas steps of a frame over it: rect update,
 * camera placement, will-render callback, then handing out or drawing by render mode. Alongside it
 * keeps the pairs of canvas and renderer whose state has changed, in a list for order and a set
 * for lookup, which have to change together. Renderers record themselves through
 * MarkRendererDirty, and SyncDirtyRenderers takes a canvas's pairs out and writes their state into
 * its elements.
 */
#include "Runtime/Canvas/CanvasManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"

namespace
{
CanvasManager* s_CanvasManager = nullptr;

const float kZTestAlways = 8;
const float kZTestLessEqual = 4;

// Compares by mode number first, so overlay (0) precedes camera (1) and camera precedes world (2).
// Camera canvases go from far to near: plane distance 100 comes before 10, and the nearer one is
// handed out later. Two world canvases compare as equal, which under the stable sort keeps their
// relative order.
bool DrawsBefore(Canvas* a, Canvas* b)
{
    const CanvasRenderMode modeA = a->GetRenderMode();
    const CanvasRenderMode modeB = b->GetRenderMode();
    if (modeA != modeB)
        return modeA < modeB;
    if (modeA == kCanvasCameraMode)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (modeA == kCanvasOverlayMode)
        return a->GetSortingOrder() < b->GetSortingOrder();
    return false;
}
} // namespace

// A repeated call keeps the existing manager and the canvases registered in it.
void CreateCanvasManager()
{
    if (!s_CanvasManager)
        s_CanvasManager = new CanvasManager();
}

void DestroyCanvasManager()
{
    delete s_CanvasManager;
    s_CanvasManager = nullptr;
}

CanvasManager* GetCanvasManager()
{
    return s_CanvasManager;
}

void SetGUIZTestMode(float mode)
{
    // The name is looked up on the first call only; later calls reuse the id.
    static const int32_t propertyID = GetPropertyID("norvo_GUIZTestMode");
    GetGlobalProperties().SetFloat(propertyID, mode);
}

void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas->GetRenderMode() == kCanvasOverlayMode)
    {
        // The test is strictly greater, so canvases of equal order keep the order in which they
        // joined: adding 2 to overlays of 0, 2, 2, 5 puts it just before the 5. With no greater
        // order the search gives the end, and the insert appends.
        std::vector<Canvas*>::iterator after =
            std::find_if(m_Canvases.begin(), m_Canvases.end(),
                         [canvas](Canvas* other) { return other->GetSortingOrder() > canvas->GetSortingOrder(); });
        m_Canvases.insert(after, canvas);
        return;
    }
    m_Canvases.push_back(canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    std::vector<Canvas*>::iterator found = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    // Erasing the end iterator would be undefined, hence the test for an absent canvas.
    if (found != m_Canvases.end())
        m_Canvases.erase(found);
}

void CanvasManager::SortCanvases()
{
    std::stable_sort(m_Canvases.begin(), m_Canvases.end(), &DrawsBefore);
}

int CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    return static_cast<int>(std::find(m_Canvases.begin(), m_Canvases.end(), canvas) - m_Canvases.begin());
}

void CanvasManager::UpdateCanvasRectTransforms()
{
    // Walking m_Canvases itself would break if a call made a canvas join or leave, because insert
    // and erase invalidate the vector's iterators. The other frame steps copy it for the same
    // reason.
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        canvas->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCameraCanvases()
{
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        if (canvas->GetRenderMode() != kCanvasCameraMode)
            continue;
        const int mask = canvas->PlaceInFrontOfCamera();
        Norvo::GameObject* gameObject = canvas->GetGameObject();
        Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
        // A zero mask means there is no change to report, so the transform's listeners are not
        // woken.
        if (mask && transform)
            transform->SendTransformChanged(mask);
    }
}

void CanvasManager::SendWillRenderCanvases()
{
    if (CanvasScriptingHooks& hooks = GetCanvasScriptingHooks(); hooks.sendWillRenderCanvases)
        hooks.sendWillRenderCanvases();
}

void CanvasManager::EmitWorldCanvases()
{
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() == kCanvasWorldMode)
            canvas->EmitIntermediateRenderers(nullptr, counter);
}

void CanvasManager::EmitCameraCanvases()
{
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() == kCanvasCameraMode)
            canvas->EmitIntermediateRenderers(canvas->GetRootCamera(), counter);
}

void CanvasManager::RenderOverlays()
{
    // Without a graphics device only the viewport is skipped; the overlay canvases are still
    // walked below.
    if (IsGfxDevice())
    {
        // Rounded by the far edges, so a window at a fractional offset keeps its far pixel.
        const Rectf window = GetRenderManager().GetWindowRect();
        // With x = 10.4 and width 100.3 the left edge rounds to 10 and the far edge, 110.7, to
        // 111, which gives a width of 101. Rounding the width by itself would give 100 and lose a
        // pixel.
        const float x = std::floor(window.x + 0.5f), y = std::floor(window.y + 0.5f);
        const Rectf rounded(x, y, std::floor(window.x + window.width + 0.5f) - x,
                            std::floor(window.y + window.height + 0.5f) - y);
        const Rectf target = FlipScreenRectIfNeeded(rounded, GetGfxDevice());
        GetGfxDevice().SetViewport(int(target.x), int(target.y), int(target.width), int(target.height));
    }
    SetGUIZTestMode(kZTestAlways);
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() == kCanvasOverlayMode)
            canvas->RenderOverlay();
}

void CanvasManager::MarkRendererDirty(Canvas* canvas, UI::CanvasRenderer* renderer)
{
    const DirtyEntry entry(canvas, renderer);
    // The set's insert reports whether the pair is new, so the list grows only with it and never
    // holds a pair twice.
    if (m_DirtyIndex.insert(entry).second)
        m_DirtyRenderers.push_back(entry);
}

// Compacts the list in place: kept is the next place to write and never runs ahead of the entry
// being read, so no unread pair is overwritten. For A, B, C, D with B and C matching, A stays, D
// moves to the second place and the last two places are erased.
template <class Matches>
void CanvasManager::TakeDirtyRenderers(Matches matches, std::vector<UI::CanvasRenderer*>* taken)
{
    auto kept = m_DirtyRenderers.begin();
    for (const DirtyEntry& entry : m_DirtyRenderers)
    {
        if (!matches(entry))
        {
            *kept++ = entry;
            continue;
        }
        m_DirtyIndex.erase(entry);
        if (taken)
            taken->push_back(entry.second);
    }
    m_DirtyRenderers.erase(kept, m_DirtyRenderers.end());
}

void CanvasManager::RemoveDirtyRenderer(UI::CanvasRenderer* renderer)
{
    // Matches on the renderer alone, so its pairs go whichever canvas they were recorded under.
    TakeDirtyRenderers([renderer](const DirtyEntry& entry) { return entry.second == renderer; }, nullptr);
}

void CanvasManager::SyncDirtyRenderers(Canvas* canvas)
{
    // The canvas's records are taken out first: synchronising never marks a renderer dirty, and a renderer
    // whose bits stay pending (inactive) is recorded again by its next setter call.
    std::vector<UI::CanvasRenderer*> renderers;
    TakeDirtyRenderers([canvas](const DirtyEntry& entry) { return entry.first == canvas; }, &renderers);
    for (UI::CanvasRenderer* renderer : renderers)
        renderer->SyncElement();
}

bool CanvasManager::IsMarkedDirty(const Canvas* canvas, const UI::CanvasRenderer* renderer) const
{
    // The casts only build a key of the stored type; neither object is changed.
    return m_DirtyIndex.count(DirtyEntry(const_cast<Canvas*>(canvas), const_cast<UI::CanvasRenderer*>(renderer))) != 0;
}

void CanvasManager::ForgetDirtyRenderers(Canvas* canvas)
{
    TakeDirtyRenderers([canvas](const DirtyEntry& entry) { return entry.first == canvas; }, nullptr);
}

void CanvasManager::EmitCanvasesForCamera(Camera& camera)
{
    // Layouts and graphics changed since the frame's own pass are rebuilt before this camera draws them.
    SendWillRenderCanvases();
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    // Copied after the handlers have run, so canvases they added or removed are already reflected
    // in this camera's pass.
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        const CanvasRenderMode mode = canvas->GetRenderMode();
        if (mode == kCanvasWorldMode || (mode == kCanvasCameraMode && canvas->GetRootCamera() == &camera))
            canvas->EmitIntermediateRenderers(&camera, counter);
    }
}

#pragma once
// The process-wide registry of the canvases drawn as top-level units (roots and canvases that override
// sorting), in drawing order within each render mode, and the canvas module's work in the frame. Created by
// the Canvas class initialisation and destroyed by its clean-up. Main thread only.
//
//     GetCanvasManager()->UpdateCanvasRectTransforms(); // early in the frame
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

class Camera;
class Canvas;
namespace UI
{
class CanvasRenderer;
}

class CanvasManager
{
  public:
    // An overlay canvas goes before the first canvas with a greater sorting order; any other at the end.
    void AddCanvas(Canvas* canvas);
    // Removes the first occurrence; absent canvases are ignored.
    void RemoveCanvas(Canvas* canvas);
    // Overlay, camera, world; overlay by rising sorting order, camera by falling plane distance; stable.
    void SortCanvases();
    // The canvas's index in the list, or the list's length when it is absent.
    int GetRenderOrder(const Canvas* canvas) const;
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    // --- the frame hooks, in the loop's order; each walks a copy of the list, so a canvas that joins or
    // leaves during a hook is seen at the next frame ---
    // Early, before the fixed-step loop: drives the root rect transforms, without camera placement.
    void UpdateCanvasRectTransforms();
    // After late update: camera canvases move in front of their camera.
    void PlaceCameraCanvases();
    // The managed "SendWillRenderCanvases".
    void SendWillRenderCanvases();
    // World canvases, then camera canvases, are handed to the cameras.
    void EmitWorldCanvases();
    void EmitCameraCanvases();
    // After every camera: the overlay canvases.
    void RenderOverlays();
    // A camera that renders on request runs the will-render handlers, then hands out the world canvases
    // and its own camera canvases.
    void EmitCanvasesForCamera(Camera& camera);

    // --- renderers whose state changed, synchronised before their canvas draws ---
    // Records the pair once.
    void MarkRendererDirty(Canvas* canvas, UI::CanvasRenderer* renderer);
    void RemoveDirtyRenderer(UI::CanvasRenderer* renderer);
    // Synchronises and forgets the renderers recorded for canvas; a renderer whose bits stay pending
    // (inactive) keeps them until a setter records it again.
    void SyncDirtyRenderers(Canvas* canvas);
    bool IsMarkedDirty(const Canvas* canvas, const UI::CanvasRenderer* renderer) const;
    // Forgets every renderer of canvas (it leaves the manager).
    void ForgetDirtyRenderers(Canvas* canvas);

  private:
    // Takes the recorded pairs that match out of the list and the set, keeping the others in order; the
    // taken renderers go to `taken` when it is given.
    template <class Matches> void TakeDirtyRenderers(Matches matches, std::vector<UI::CanvasRenderer*>* taken);

    std::vector<Canvas*> m_Canvases;
    using DirtyEntry = std::pair<Canvas*, UI::CanvasRenderer*>;
    struct DirtyEntryHash
    {
        size_t operator()(const DirtyEntry& entry) const
        {
            return std::hash<const void*>()(entry.first) * 31u ^ std::hash<const void*>()(entry.second);
        }
    };
    // In recording order; the set holds the same pairs, so a renderer's setters (many a frame) find
    // whether it is recorded without a walk of the list.
    std::vector<DirtyEntry> m_DirtyRenderers;
    std::unordered_set<DirtyEntry, DirtyEntryHash> m_DirtyIndex;
};

void CreateCanvasManager();
void DestroyCanvasManager();
// Null outside the Canvas class's life.
CanvasManager* GetCanvasManager();

// The depth-test function the UI shaders read: 8 (always) while overlays draw, 4 (less or equal) while
// camera and world canvases are handed out.
void SetGUIZTestMode(float mode);

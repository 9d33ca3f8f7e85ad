#pragma once
// The behaviour at the top of a piece of canvas UI. Overlay and camera canvases drive their own rect
// transform to the screen or the camera; world canvases are laid out by their owner. A canvas below another
// canvas sits in its parent's nested list and draws inside its parent's order, unless it overrides sorting:
// then the canvas manager holds it as a top-level canvas. State is updated lazily: setters raise the dirty
// flags and the drawing rebuilds once. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Canvas/CanvasRenderMode.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class Camera;
class RectTransform;
struct CanvasDrawState;
struct CanvasRenderData;
struct BatchedMeshEntry;

class Canvas : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Canvas, ClassID::kCanvas, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Canvas(MemLabel label);
    ~Canvas() override;

    // Registers the message handlers, creates the canvas manager and fills the player loop's canvas hooks;
    // the clean-up undoes both.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // --- nesting ---
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    Canvas& GetRootCanvas();
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    void UpdateNestedRegistration();
    void OnTransformChanged(int mask);

    // --- modes and layout ---
    // The root's mode; camera mode without a live camera counts as overlay.
    CanvasRenderMode GetRenderMode();
    CanvasRenderMode GetStoredRenderMode() const { return static_cast<CanvasRenderMode>(m_RenderMode); }
    // The root's camera when it is alive; null otherwise.
    Camera* GetRootCamera();
    // Drives the rect transform of an overlay or camera root canvas, then of every nested canvas.
    void UpdateCanvasRectTransform(bool placeInFrontOfCamera);
    // A transform-change mask of what moved; 0 for anything but a camera root canvas.
    int PlaceInFrontOfCamera();
    Rectf GetPixelRect();
    // The screen's orthographic projection (x 0..W, y 0..H, z -1000..1000 to the unit cube) times the root
    // canvas's local-to-world matrix, so root-canvas vertices land on pixels. False, leaving out as it was,
    // while the screen has no area: an overlay then draws nothing.
    bool GetOverlayProjection(Matrix4x4f& out);
    // The alpha of the canvas groups that reach this canvas (see GetCanvasGroupAlpha).
    float GetCanvasAlpha();

    // --- properties; setters marked (root) act on the root canvas ---
    void SetRenderMode(CanvasRenderMode mode); // (root)
    void SetScaleFactor(float factor);         // (root)
    float GetScaleFactor() const { return m_ScaleFactor; }
    void SetReferencePixelsPerUnit(float value); // (root)
    float GetReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    bool IsPixelPerfect();
    void SetPixelPerfect(bool pixelPerfect);
    bool GetOwnPixelPerfect() const { return m_PixelPerfect; }
    bool GetOverridePixelPerfect() const { return m_OverridePixelPerfect; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance);
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value);
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(uint32_t id);
    int GetSortingLayerValue() const { return m_SortingLayerValue; }
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    bool GetReceivesEvents() const { return m_ReceivesEvents; }
    void SetWorldCamera(Camera* camera); // (root)
    int GetWorldCameraInstanceID() const { return m_Camera.GetInstanceID(); }

    // --- state read by the drawing ---
    bool IsBatchDirty() const { return m_BatchDirty; }
    bool IsHierarchyDirty() const { return m_HierarchyDirty; }
    void SetBatchDirty(bool dirty) { m_BatchDirty = dirty; }
    void SetHierarchyDirty(bool dirty) { m_HierarchyDirty = dirty; }
    bool AreBoundsStale() const { return m_BoundsStale; }
    // The box around every batched mesh of this canvas and its nested canvases, in root-canvas space;
    // kept until the batches change.
    AABB GetBounds();
    float GetNestedOrder() const { return m_NestedOrder; }
    const Matrix4x4f& GetRootWorldToLocal() const { return m_RootWorldToLocal; }

    // --- drawing (CanvasDrawing.cpp) ---
    CanvasRenderData& GetRenderData();
    const std::map<uint32_t, BatchedMeshEntry>& GetBatchedMeshes();
    // Lists the canvas renderers below this canvas into elements, masks around their children, nested
    // canvases as placeholders, and numbers the absolute depths.
    void CollectElements();
    // Collects, synchronises the dirty renderers and rebuilds the batched meshes as needed; true when any
    // mesh holds a submesh.
    bool UpdateBatches();
    // Draws this canvas and its nested canvases straight through the device, under the overlay matrices.
    void RenderOverlay();
    // Hands this canvas's batches, and its nested canvases' at their slots, to the cameras as one-frame
    // renderers: to camera's own list, or with no camera to every camera. counter numbers the submeshes of one
    // emission pass and orders them within it.
    void EmitIntermediateRenderers(Camera* camera, uint16_t& counter);
    // The nested canvases in drawing order (sorted by the last collection).
    const std::vector<Canvas*>& GetSortedNestedCanvases();

  private:
    void AssignAbsoluteDepths(int& counter);
    void DrawOverlayBatches(Canvas& root, const Matrix4x4f& projection);
    void SubmitBatches(const Matrix4x4f& rootToWorld, const AABB& rootBounds, int layer, Camera* camera,
                       uint16_t& counter);
    // (order << 16) | sorting-layer value of the nearest canvas, from this one up, that sorts on its own.
    int32_t GetSortingKey() const;
    void ReleaseDrawState();
    RectTransform* GetRectTransform() const;
    void BroadcastToSubtree(const struct MessageDescriptor& message);
    bool IsTopLevel() const { return !m_ParentCanvas || m_OverrideSorting; }
    void LeaveRegistration();
    void JoinRegistration(Canvas* parent);
    void MarkDirtyWithParent();
    void UpdateRootWorldToLocal();

    // Serialized.
    int32_t m_RenderMode;
    PPtr<Camera> m_Camera;
    float m_PlaneDistance;
    bool m_PixelPerfect;
    bool m_ReceivesEvents;
    bool m_OverrideSorting;
    bool m_OverridePixelPerfect;
    uint32_t m_SortingLayerID;
    int16_t m_SortingOrder;

    // Runtime.
    float m_ScaleFactor;
    float m_ReferencePixelsPerUnit;
    Canvas* m_ParentCanvas;
    std::vector<Canvas*> m_NestedCanvases;
    float m_NestedOrder;
    int16_t m_SortingLayerValue;
    Matrix4x4f m_RootWorldToLocal;
    bool m_BatchDirty;
    bool m_HierarchyDirty;
    bool m_BoundsStale;
    MinMaxAABB m_Bounds;
    std::unique_ptr<CanvasDrawState> m_Draw; // created on first use
};

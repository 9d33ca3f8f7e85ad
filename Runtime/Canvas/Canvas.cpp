/*
 * Keeps canvases linked in a tree and drives the root's rectangle from the screen or a camera. A
 * canvas with a parent sits in that parent's nested list, unless it overrides sorting; then it is
 * listed with the manager like a root but still keeps its parent link. Transform and hierarchy
 * messages make a registered canvas look for its parent again and move between those lists. Render
 * mode, scale factor, reference pixels and camera are read from and written to the root. Changes
 * mark batch and hierarchy flags dirty on the canvas or its parent.
 */
#include "Runtime/Canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Canvas/CanvasDrawState.h"
#include "Runtime/Canvas/CanvasGroup.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Canvas)

namespace
{
// The lower limits keep the scale factor above zero, since UpdateCanvasRectTransform divides the
// pixel size by it. The loading limit is ten times the setter's, so a factor of 0.0005 passes
// SetScaleFactor and is raised to 0.001 by CheckConsistency.
const float kMinimumScaleFactorSet = 0.0001f;
const float kMinimumScaleFactorLoaded = 0.001f;
const float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

void OnCanvasTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<Canvas*>(receiver)->OnTransformChanged(payload.GetInt());
}

void OnCanvasHierarchyChangedMessage(Object* receiver, int, MessagePayload&)
{
    Canvas* canvas = static_cast<Canvas*>(receiver);
    // A canvas outside the manager must not react, because UpdateNestedRegistration could put it
    // on a list while it is inactive.
    if (canvas->IsAddedToManager())
        canvas->UpdateNestedRegistration();
}

Transform* CanvasTransform(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Does nothing when the canvas is not in the list, so callers need not check first.
void EraseCanvas(std::vector<Canvas*>& list, Canvas* canvas)
{
    std::vector<Canvas*>::iterator found = std::find(list.begin(), list.end(), canvas);
    if (found != list.end())
        list.erase(found);
}

int ScreenWidth()
{
    ScreenServices& screen = GetScreenServices();
    // With no screen service set the size is 0, which the overlay layout and the overlay
    // projection treat as no screen.
    return screen.width ? screen.width() : 0;
}

int ScreenHeight()
{
    ScreenServices& screen = GetScreenServices();
    return screen.height ? screen.height() : 0;
}

void SortManagerList()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->SortCanvases();
}
} // namespace

Canvas::Canvas(MemLabel label)
    : Behaviour(label), m_RenderMode(kCanvasWorldMode), m_PlaneDistance(100), m_PixelPerfect(false),
      m_ReceivesEvents(true), m_OverrideSorting(false), m_OverridePixelPerfect(false), m_SortingLayerID(0),
      m_SortingOrder(0), m_ScaleFactor(1), m_ReferencePixelsPerUnit(100), m_ParentCanvas(nullptr), m_NestedOrder(0),
      m_SortingLayerValue(0), m_BatchDirty(true), m_HierarchyDirty(true), m_BoundsStale(true)
{
}

Canvas::~Canvas()
{
    // A canvas destroyed while registered must not stay in a list it can no longer leave.
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveCanvas(this);
    if (m_ParentCanvas)
        EraseCanvas(m_ParentCanvas->m_NestedCanvases, this);
    // Nested canvases outlive this one as roots; a stale parent pointer would be followed by
    // GetRootCanvas and many others.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_ParentCanvas = nullptr;
    // A child that sorts on its own is listed with the manager, not among the nested canvases, yet names
    // this canvas as its parent too.
    if (CanvasManager* manager = GetCanvasManager())
        for (Canvas* other : manager->GetCanvases())
            if (other->m_ParentCanvas == this)
                other->m_ParentCanvas = nullptr;
    // Only the records: the batched meshes went when the canvas left its manager, or go with the registry.
    if (m_Draw)
    {
        // The mesh records own their property blocks through raw pointers, so these are deleted by
        // hand before the draw state goes.
        for (auto& item : m_Draw->meshes)
            for (MaterialPropertyBlock* block : item.second.propertyBlocks)
                delete block;
        m_Draw->renderData.Clear();
    }
    if (CanvasManager* manager = GetCanvasManager())
        manager->ForgetDirtyRenderers(this);
}

void Canvas::InitializeClass()
{
    RegisterMessageHandler(ClassID::kCanvas, Messages::kTransformChanged, &OnCanvasTransformChanged, 0);
    RegisterMessageHandler(ClassID::kCanvas, Messages::kCanvasHierarchyChanged, &OnCanvasHierarchyChangedMessage, 0);
    CreateCanvasManager();
}

void Canvas::CleanupClass()
{
    DestroyCanvasManager();
}

template <class TransferFunction> void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of the fields fixes the data layout. Scale factor and reference pixels are not
    // stored, and neither is the sorting layer value, which AwakeFromLoad looks up from the stored
    // ID.
    transfer.SetVersion(2);
    TRANSFER(m_RenderMode);
    TRANSFER_WITH_FLAGS(m_Camera, kSimpleEditorMask);
    TRANSFER(m_PlaneDistance);
    TRANSFER(m_PixelPerfect);
    TRANSFER(m_ReceivesEvents);
    TRANSFER(m_OverrideSorting);
    TRANSFER(m_OverridePixelPerfect);
    // Pads the stream after the run of bools so that the sorting layer ID starts aligned.
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_SortingLayerID, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_SortingOrder, kHideInEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(Canvas)

void Canvas::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_RenderMode = kCanvasWorldMode;
    m_Camera = PPtr<Camera>();
    m_PlaneDistance = 100;
    m_PixelPerfect = false;
    m_ReceivesEvents = true;
    m_OverrideSorting = false;
    m_OverridePixelPerfect = false;
    m_SortingLayerID = 0;
    m_SortingOrder = 0;
}

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_BatchDirty = m_HierarchyDirty = true;
    // For a canvas that is already registered and gets new values in place, the layout is redone
    // at once and the subtree is told about it.
    if (IsAddedToManager() && mode == kDefaultAwakeFromLoad)
    {
        UpdateCanvasRectTransform(true);
        BroadcastToSubtree(Messages::kRectTransformDimensionsChange);
    }
    if (mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad))
        m_SortingLayerValue = static_cast<int16_t>(GetSortingLayerValueFromUniqueID(m_SortingLayerID));
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    // The negated comparison also catches NaN, which a plain less-than test would let through.
    if (!(m_ScaleFactor >= kMinimumScaleFactorLoaded))
        m_ScaleFactor = kMinimumScaleFactorLoaded;
    if (m_ParentCanvas)
    {
        std::vector<Canvas*>& nested = m_ParentCanvas->m_NestedCanvases;
        // The lists show where the canvas is and m_OverrideSorting where it belongs. Loading can
        // change the flag without going through SetOverrideSorting, so a mismatch is resolved here
        // by moving the canvas, and the parent rebuilds its hierarchy.
        const bool listed = std::find(nested.begin(), nested.end(), this) != nested.end();
        CanvasManager* manager = GetCanvasManager();
        if (listed && m_OverrideSorting)
        {
            EraseCanvas(nested, this);
            if (manager)
                manager->AddCanvas(this);
            m_ParentCanvas->m_HierarchyDirty = true;
        }
        else if (!listed && !m_OverrideSorting)
        {
            nested.push_back(this);
            if (manager)
                manager->RemoveCanvas(this);
            m_ParentCanvas->m_HierarchyDirty = true;
        }
    }
    if (GetRenderMode() == kCanvasOverlayMode)
        SortManagerList();
}

// The canvas joins the manager's list as if it had no parent. The broadcast then lets the
// registered canvases it reaches run UpdateNestedRegistration, which files them under the parent
// found. The root matrix is read afterwards because the root may have changed by then.
void Canvas::AddToManager()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(this);
    BroadcastToSubtree(Messages::kCanvasHierarchyChanged);
    UpdateRootWorldToLocal();
    MarkDirtyWithParent();
}

void Canvas::RemoveFromManager()
{
    if (IsTopLevel())
    {
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveCanvas(this);
    }
    else
    {
        EraseCanvas(m_ParentCanvas->m_NestedCanvases, this);
        m_ParentCanvas->m_HierarchyDirty = true;
    }
    BroadcastToSubtree(Messages::kCanvasHierarchyChanged);
    // Cleared after the steps above, since both the choice of list and the removal from the
    // parent's list need the old link.
    m_ParentCanvas = nullptr;
    m_BatchDirty = m_HierarchyDirty = true;
    ReleaseDrawState();
}

// A canvas that overrides sorting still has its parent link, so its shared settings come from the
// root of the tree as well. Without a parent the canvas is its own root.
Canvas& Canvas::GetRootCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

// Null when the object has no transform or a plain one; the class check has to precede the
// downcast.
RectTransform* Canvas::GetRectTransform() const
{
    Transform* transform = CanvasTransform(*this);
    if (transform && Object::IsDerivedFromClassID(transform->GetClassID(), ClassID::kRectTransform))
        return static_cast<RectTransform*>(transform);
    return nullptr;
}

void Canvas::BroadcastToSubtree(const MessageDescriptor& message)
{
    if (Transform* transform = CanvasTransform(*this))
    {
        MessagePayload payload;
        transform->BroadcastMessage(message, payload);
    }
}

void Canvas::MarkDirtyWithParent()
{
    m_BatchDirty = m_HierarchyDirty = true;
    if (m_ParentCanvas)
        m_ParentCanvas->m_BatchDirty = m_ParentCanvas->m_HierarchyDirty = true;
}

// This is a cached copy, so it has to be refreshed whenever the parent or a transform changes.
void Canvas::UpdateRootWorldToLocal()
{
    if (Transform* transform = CanvasTransform(GetRootCanvas()))
        m_RootWorldToLocal = transform->GetWorldToLocalMatrix();
}

void Canvas::LeaveRegistration()
{
    if (IsTopLevel())
    {
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveCanvas(this);
        return;
    }
    EraseCanvas(m_ParentCanvas->m_NestedCanvases, this);
    m_ParentCanvas->m_HierarchyDirty = true;
}

void Canvas::JoinRegistration(Canvas* parent)
{
    // A canvas with its own sorting goes to the manager even when it has a parent; the caller
    // still records that parent.
    if (!parent || m_OverrideSorting)
    {
        if (CanvasManager* manager = GetCanvasManager())
            manager->AddCanvas(this);
        return;
    }
    parent->m_NestedCanvases.push_back(this);
    parent->m_HierarchyDirty = true;
}

void Canvas::UpdateNestedRegistration()
{
    Canvas* newParent = nullptr;
    Transform* own = CanvasTransform(*this);
    // The search starts above this canvas so it cannot find itself. A canvas that is found but not
    // registered is stepped over: with A registered, B below it not, and C below B, the search
    // from C meets B, goes on from B's parent and settles on A.
    for (Transform* from = own ? own->GetParent() : nullptr; from;)
    {
        Norvo::GameObject* gameObject = from->GetGameObject();
        Canvas* found =
            gameObject ? static_cast<Canvas*>(Norvo::GetComponentInParents(*gameObject, ClassID::kCanvas)) : nullptr;
        if (!found)
            break;
        if (found->IsAddedToManager())
        {
            newParent = found;
            break;
        }
        Transform* foundTransform = CanvasTransform(*found);
        from = foundTransform ? foundTransform->GetParent() : nullptr;
    }
    // Returning here when nothing changed keeps repeated messages from adding the canvas to a list
    // twice.
    if (newParent == m_ParentCanvas)
        return;

    // Bounds go stale along the old chain and the new one, since the canvas leaves one and joins
    // the other. The old chain must be walked while m_ParentCanvas still names it.
    m_BoundsStale = true;
    for (Canvas* c = m_ParentCanvas; c; c = c->m_ParentCanvas)
        c->m_BoundsStale = true;
    for (Canvas* c = newParent; c; c = c->m_ParentCanvas)
        c->m_BoundsStale = true;

    // Leaving relies on m_ParentCanvas to find the old list, so the new parent is stored last.
    LeaveRegistration();
    JoinRegistration(newParent);
    m_ParentCanvas = newParent;
}

void Canvas::OnTransformChanged(int mask)
{
    if (!IsAddedToManager())
        return;
    if (mask & kParentChanged)
        UpdateNestedRegistration();
    // Runs after a possible change of parent, so the mark goes to the canvas that now holds this
    // one.
    if ((mask & kSiblingOrderChanged) && m_ParentCanvas)
        m_ParentCanvas->m_HierarchyDirty = true;
    UpdateRootWorldToLocal();
    if (m_ParentCanvas)
        m_ParentCanvas->m_BatchDirty = true;
}

// A camera without a game object counts as none, because callers go on to use its transform.
Camera* Canvas::GetRootCamera()
{
    Camera* camera = GetRootCanvas().m_Camera.Get();
    return camera && camera->GetGameObject() ? camera : nullptr;
}

// Gives the effective mode: camera mode without a usable camera acts as overlay. A result of
// camera mode therefore guarantees that GetRootCamera is not null, which the callers here rely on
// without testing.
CanvasRenderMode Canvas::GetRenderMode()
{
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == kCanvasCameraMode && !root.GetRootCamera())
        return kCanvasOverlayMode;
    return static_cast<CanvasRenderMode>(root.m_RenderMode);
}

// Lays out a root in overlay or camera mode; a world-mode root or a nested canvas skips that part
// and just passes the call down.
void Canvas::UpdateCanvasRectTransform(bool placeInFrontOfCamera)
{
    RectTransform* rect = GetRectTransform();
    const bool drivesRect = (m_RenderMode == kCanvasOverlayMode || m_RenderMode == kCanvasCameraMode);
    if (rect && drivesRect && !m_ParentCanvas)
    {
        const CanvasRenderMode mode = GetRenderMode();
        float w = 0;
        float h = 0;
        float u = m_ScaleFactor;
        bool hasSize = true;
        if (mode == kCanvasCameraMode)
        {
            Camera* camera = GetRootCamera();
            const Rectf pixels = camera->GetPixelRect();
            w = pixels.width;
            h = pixels.height;
            // u is the number of world units per pixel at the canvas plane. An orthographic size
            // of 5 with 1000 pixels gives 0.01; a scale factor of 2 makes it 0.02 and the
            // rectangle 500 high, which spans 10 units, the full view. A zero or NaN height would
            // spoil the division, so u falls back to 1.
            if (h == 0 || std::isnan(h))
                u = 1;
            else if (camera->GetOrthographic())
                u = 2 * camera->GetOrthographicSize() / h;
            else
                u = 2 * m_PlaneDistance * std::tan(camera->GetFieldOfView() * 0.5f * kDegreesToRadians) / h;
            u *= m_ScaleFactor;
        }
        else
        {
            w = static_cast<float>(ScreenWidth());
            h = static_cast<float>(ScreenHeight());
            // An empty screen says nothing about the layout: the canvas keeps the last one.
            hasSize = w > 0 && h > 0;
        }
        if (hasSize)
        {
            rect->SetAnchorMin(Vector2f(0, 0));
            rect->SetAnchorMax(Vector2f(0, 0));
            rect->SetPivot(Vector2f(0.5f, 0.5f));
            // Size shrinks by the factor that the scale grows by, so the covered area stays the
            // same: a 1920 by 1080 overlay at factor 2 is 960 by 540 units scaled by 2.
            const Vector2f size(w / m_ScaleFactor, h / m_ScaleFactor);
            if (size != rect->GetSizeDelta())
                rect->SetSizeDelta(size);
            // Scale, rotation and position changes are gathered here so that one message at the
            // end covers them, and none goes out when nothing moved.
            int mask = 0;
            const Vector3f scale(u, u, u);
            if (rect->GetLocalScale() != scale)
            {
                rect->SetLocalStateInternal(rect->GetLocalPosition(), rect->GetLocalRotation(), scale);
                rect->RecalculateTransformType();
                mask |= kScaleChanged;
            }
            if (mode == kCanvasOverlayMode)
            {
                // The pivot is the centre, so placing it at half the screen size makes the
                // rectangle run from 0 to w and 0 to h, the range GetOverlayProjection maps.
                rect->SetAnchoredPosition(Vector2f(w * 0.5f, h * 0.5f));
                if (!(rect->GetLocalRotation() == Quaternionf::identity()))
                {
                    rect->SetLocalStateInternal(rect->GetLocalPosition(), Quaternionf::identity(),
                                                rect->GetLocalScale());
                    mask |= kRotationChanged;
                }
            }
            else if (placeInFrontOfCamera)
            {
                mask |= PlaceInFrontOfCamera();
            }
            if (mask)
                rect->SendTransformChanged(mask);
        }
    }
    // A receiver may change the nesting while this walks; a copy keeps the walk sound.
    const std::vector<Canvas*> nested = m_NestedCanvases;
    for (Canvas* child : nested)
        child->UpdateCanvasRectTransform(true);
}

// Moves a root canvas to the plane distance along the camera's forward axis and turns it to match.
// It returns the change bits and leaves sending the message to the caller.
int Canvas::PlaceInFrontOfCamera()
{
    if (m_ParentCanvas || GetRenderMode() != kCanvasCameraMode)
        return 0;
    Camera* camera = GetRootCamera();
    Transform* own = CanvasTransform(*this);
    Transform* cameraTransform = CanvasTransform(*camera);
    // If the camera sits below the canvas, moving the canvas would carry the camera along and
    // shift the target again.
    if (!own || !cameraTransform || cameraTransform->IsChildOf(*own))
        return 0;
    int mask = 0;
    const Quaternionf rotation = cameraTransform->GetRotation();
    const Vector3f target =
        cameraTransform->GetPosition() + RotateVectorByQuat(rotation, Vector3f(0, 0, m_PlaneDistance));
    if (own->GetPosition() != target)
    {
        own->SetPositionSilently(target);
        mask |= kPositionChanged;
    }
    if (!(own->GetRotation() == rotation))
    {
        own->SetRotationSilently(rotation);
        mask |= kRotationChanged;
    }
    return mask;
}

Rectf Canvas::GetPixelRect()
{
    if (GetRenderMode() == kCanvasCameraMode)
        return GetRootCamera()->GetPixelRect();
    return Rectf(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

// Maps screen pixels to clip space: with a width of 1920, x = 0 gives -1, 960 gives 0 and 1920
// gives 1. The root's matrix is applied first, so the input is in the root canvas's local space.
// On an empty screen or without a root transform, out is left untouched.
bool Canvas::GetOverlayProjection(Matrix4x4f& out)
{
    const float w = static_cast<float>(ScreenWidth());
    const float h = static_cast<float>(ScreenHeight());
    Transform* root = CanvasTransform(GetRootCanvas());
    if (!(w > 0 && h > 0) || !root)
        return false;
    Matrix4x4f ortho;
    ortho.Get(0, 0) = 2 / w;
    ortho.Get(1, 1) = 2 / h;
    ortho.Get(2, 2) = -0.001f;
    ortho.Get(0, 3) = -1;
    ortho.Get(1, 3) = -1;
    const Matrix4x4f rootToWorld = root->GetLocalToWorldMatrix();
    MultiplyMatrices4x4(&ortho, &rootToWorld, &out);
    return true;
}

float Canvas::GetCanvasAlpha()
{
    Transform* own = CanvasTransform(*this);
    if (!m_ParentCanvas)
        return GetCanvasGroupAlpha(own, nullptr, 1);
    // The parent's alpha is worked out first and passed in as the starting value, so the recursion
    // reaches the root, which starts from 1.
    return GetCanvasGroupAlpha(own, CanvasTransform(*m_ParentCanvas), m_ParentCanvas->GetCanvasAlpha());
}

bool Canvas::IsPixelPerfect()
{
    if (m_ParentCanvas && m_OverridePixelPerfect)
        return m_ParentCanvas->IsPixelPerfect();
    return m_PixelPerfect;
}

void Canvas::SetRenderMode(CanvasRenderMode mode)
{
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == mode)
        return;
    root.m_RenderMode = mode;
    root.UpdateCanvasRectTransform(true);
}

void Canvas::SetScaleFactor(float factor)
{
    Canvas& root = GetRootCanvas();
    // The order of the arguments matters: std::max returns its first one when the comparison
    // fails, so a NaN survives to the test below. Zero and negative factors become the minimum.
    factor = std::max(factor, kMinimumScaleFactorSet);
    if (std::isnan(factor) || factor == root.m_ScaleFactor)
        return;
    root.m_ScaleFactor = factor;
    root.UpdateCanvasRectTransform(true);
    root.BroadcastToSubtree(Messages::kRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    Canvas& root = GetRootCanvas();
    // Clamped in the same way as the scale factor, but the root's rectangle does not depend on
    // this value, so just the dimension message follows.
    value = std::max(value, kMinimumScaleFactorSet);
    if (std::isnan(value) || value == root.m_ReferencePixelsPerUnit)
        return;
    root.m_ReferencePixelsPerUnit = value;
    root.BroadcastToSubtree(Messages::kRectTransformDimensionsChange);
}

// Unlike the scale factor, this is stored on the canvas itself and not on its root.
void Canvas::SetPixelPerfect(bool pixelPerfect)
{
    if (pixelPerfect == m_PixelPerfect)
        return;
    m_PixelPerfect = pixelPerfect;
    BroadcastToSubtree(Messages::kRectTransformDimensionsChange);
}

void Canvas::SetPlaneDistance(float distance)
{
    m_PlaneDistance = distance;
    // The layout uses the distance of a root alone, so a nested canvas stores it without sorting
    // or marking anything.
    if (m_ParentCanvas)
        return;
    SortManagerList();
    m_BatchDirty = m_HierarchyDirty = true;
}

void Canvas::SetOverrideSorting(bool value)
{
    // Without a parent there is no nested list to leave or join, so the flag keeps its value.
    if (!m_ParentCanvas || value == m_OverrideSorting)
        return;
    CanvasManager* manager = GetCanvasManager();
    if (value)
    {
        EraseCanvas(m_ParentCanvas->m_NestedCanvases, this);
        m_OverrideSorting = true;
        if (manager)
            manager->AddCanvas(this);
    }
    else
    {
        // In both directions the flag is set while the manager is called, and the canvas leaves
        // one list before it enters the other, so it is never in both.
        if (manager)
            manager->RemoveCanvas(this);
        m_OverrideSorting = false;
        m_ParentCanvas->m_NestedCanvases.push_back(this);
    }
    m_ParentCanvas->m_HierarchyDirty = true;
}

void Canvas::SetSortingOrder(int16_t order)
{
    m_SortingOrder = order;
    if (GetRenderMode() == kCanvasOverlayMode)
        SortManagerList();
}

void Canvas::SetSortingLayerID(uint32_t id)
{
    // The layer is ignored in overlay mode. Elsewhere an unknown ID falls back to 0 before the
    // comparison, so setting an invalid ID on a canvas already at 0 changes nothing.
    if (GetRenderMode() == kCanvasOverlayMode)
        return;
    if (!IsValidSortingLayerID(id))
        id = 0;
    if (id == m_SortingLayerID)
        return;
    m_SortingLayerID = id;
    // The looked-up value is cached next to the ID, so both have to change together.
    m_SortingLayerValue = static_cast<int16_t>(GetSortingLayerValueFromUniqueID(id));
}

std::string Canvas::GetSortingLayerName() const
{
    return GetSortingLayerNameFromUniqueID(m_SortingLayerID);
}

void Canvas::SetSortingLayerName(const std::string& name)
{
    // Goes through the ID setter, so the overlay and validity rules apply to names too.
    SetSortingLayerID(GetSortingLayerUniqueIDFromName(name));
}

void Canvas::SetWorldCamera(Camera* camera)
{
    GetRootCanvas().m_Camera = PPtr<Camera>(camera);
}

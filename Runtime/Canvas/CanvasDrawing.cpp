// The drawing half of Canvas: element collection, batch updates and the overlay walk.
#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasDrawState.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
// Null when the component has no game object; callers check for that, so a detached component is
// skipped or given a default matrix.
Transform* ComponentTransform(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Depth-first pre-order, a game object's own components before its children's; inactive objects count.
void CollectRenderers(Transform& transform, std::vector<UI::CanvasRenderer*>& out)
{
    if (Norvo::GameObject* gameObject = transform.GetGameObject())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentClassIDAtIndex(i) == ClassID::kCanvasRenderer)
                out.push_back(static_cast<UI::CanvasRenderer*>(gameObject->GetComponentPtrAtIndex(i)));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child, out);
}

// False when either renderer lacks a transform, so a mask without one is closed as soon as another
// renderer follows it.
bool IsAncestorOrSelf(const UI::CanvasRenderer& ancestor, const UI::CanvasRenderer& renderer)
{
    Transform* a = ComponentTransform(ancestor);
    Transform* r = ComponentTransform(renderer);
    return a && r && (a == r || r->IsChildOf(*a));
}
} // namespace

// Creates the draw state on first use. Other methods call this before touching m_Draw directly,
// some only for that side effect, so keep the call even where its result is unused.
CanvasRenderData& Canvas::GetRenderData()
{
    if (!m_Draw)
    {
        m_Draw.reset(new CanvasDrawState());
        m_Draw->renderData.owner = this;
    }
    return m_Draw->renderData;
}

const BatchedMeshMap& Canvas::GetBatchedMeshes()
{
    GetRenderData();
    return m_Draw->meshes;
}

const std::vector<Canvas*>& Canvas::GetSortedNestedCanvases()
{
    GetRenderData();
    return m_Draw->sortedNested;
}

// Empties the draw state but keeps the object, so m_Draw stays non-null once created. The manager
// is told first, even when no draw state was ever made.
void Canvas::ReleaseDrawState()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->ForgetDirtyRenderers(this);
    if (!m_Draw)
        return;
    ClearBatchedMeshes(m_Draw->meshes);
    m_Draw->renderData.Clear();
    m_Draw->sortedNested.clear();
}

// Rebuilds the element list in hierarchy order, bracketing each mask's descendants between its
// primary and unmask slots. With a mask M, its child A and a later sibling B, the order is M, A,
// M's unmask, B. Ends by sorting the nested canvases and renumbering depths.
void Canvas::CollectElements()
{
    CanvasRenderData& data = GetRenderData();
    std::vector<UI::CanvasRenderer*> renderers;
    if (Transform* own = ComponentTransform(*this))
        CollectRenderers(*own, renderers);

    // Resets the handles from the previous collection before any is registered again, since their
    // element indices refer to the list being emptied.
    data.Clear();
    // -1 means "no placeholder yet"; registerSlot relies on it to add at most one placeholder for
    // each nested canvas.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_NestedOrder = -1;
    int nextNestedOrder = 0;

    auto registerSlot = [&](UI::CanvasRenderer& renderer, CanvasElementSlot& slot)
    {
        Norvo::GameObject* gameObject = renderer.GetGameObject();
        Canvas* owner =
            gameObject ? static_cast<Canvas*>(Norvo::GetComponentInParents(*gameObject, ClassID::kCanvas)) : nullptr;
        renderer.SetCanvas(owner);
        if (owner == this)
        {
            renderer.RegisterElement(slot, data);
            return;
        }
        // A renderer of a nested canvas: that canvas takes one placeholder slot in this canvas's order.
        Canvas* nested = owner;
        // Climbs to the direct child of this canvas. If this canvas holds B and B holds C, a
        // renderer owned by C yields a placeholder for B; C gets its own when B collects.
        while (nested && nested->m_ParentCanvas != this)
            nested = nested->m_ParentCanvas;
        // Only the first renderer met under a nested canvas adds the placeholder, which fixes its
        // position in this canvas's order; later ones return here.
        if (!nested || nested->m_NestedOrder != -1 ||
            std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), nested) == m_NestedCanvases.end())
            return;
        CanvasElement placeholder;
        Transform* nestedTransform = ComponentTransform(*nested);
        const Matrix4x4f localToWorld = nestedTransform ? nestedTransform->GetLocalToWorldMatrix() : Matrix4x4f();
        MultiplyMatrices4x4(&m_RootWorldToLocal, &localToWorld, &placeholder.matrix);
        // Without a RectTransform the bounds keep their inverted infinite defaults, an empty box,
        // and the placeholder's rect becomes zero.
        if (RectTransform* rectTransform = nested->GetRectTransform())
        {
            const Rectf r = rectTransform->GetRect();
            placeholder.boundsMin = Vector3f(r.x, r.y, 0);
            placeholder.boundsMax = Vector3f(r.x + r.width, r.y + r.height, 0);
        }
        placeholder.rect = TransformedBoxRect(placeholder.matrix, placeholder.boundsMin, placeholder.boundsMax);
        placeholder.isNestedCanvas = true;
        data.elements.push_back(placeholder);
        nested->m_NestedOrder = float(nextNestedOrder++);
    };

    std::vector<UI::CanvasRenderer*> masks;
    for (UI::CanvasRenderer* renderer : renderers)
    {
        // Closes each mask whose subtree has been left before the next renderer is registered;
        // otherwise its unmask would come after elements that lie outside the mask.
        while (!masks.empty() && masks.back() != renderer && !IsAncestorOrSelf(*masks.back(), *renderer))
        {
            registerSlot(*masks.back(), masks.back()->GetUnmaskSlot());
            masks.pop_back();
        }
        if (renderer->GetIsMask())
            masks.push_back(renderer);
        registerSlot(*renderer, renderer->GetPrimarySlot());
    }
    // Masks still open at the end of the list are closed innermost first, mirroring the order in
    // which they were opened.
    while (!masks.empty())
    {
        registerSlot(*masks.back(), masks.back()->GetUnmaskSlot());
        masks.pop_back();
    }

    std::vector<Canvas*>& sorted = m_Draw->sortedNested;
    sorted = m_NestedCanvases;
    const bool overlay = GetRenderMode() == kCanvasOverlayMode;
    // Sorting layers count only outside overlay mode. At equal sorting order, canvases with a
    // placeholder come before those still at -1, then follow hierarchy order. Consumers pair the
    // next placeholder with the next entry of this list, so a placeholder marks a position rather
    // than one particular canvas.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [overlay](Canvas* a, Canvas* b)
                     {
                         if (!overlay && a->m_SortingLayerValue != b->m_SortingLayerValue)
                             return a->m_SortingLayerValue < b->m_SortingLayerValue;
                         if (a->m_SortingOrder != b->m_SortingOrder)
                             return a->m_SortingOrder < b->m_SortingOrder;
                         if ((a->m_NestedOrder < 0) != (b->m_NestedOrder < 0))
                             return b->m_NestedOrder < 0;
                         return a->m_NestedOrder < b->m_NestedOrder;
                     });

    // A change here shifts the depths of everything after it, so numbering restarts at 0 from the
    // highest ancestor reached without climbing past a canvas that overrides sorting.
    Canvas* numberingRoot = this;
    while (numberingRoot->m_ParentCanvas && !numberingRoot->m_OverrideSorting)
        numberingRoot = numberingRoot->m_ParentCanvas;
    int counter = 0;
    numberingRoot->AssignAbsoluteDepths(counter);
    // Forces UpdateBatches to rebuild the meshes after a collection, even if no renderer reports a
    // change.
    m_BatchDirty = true;
    m_HierarchyDirty = false;
}

// Numbers slots consecutively through the shared counter, descending into a nested canvas at each
// placeholder. For elements A, placeholder, B and a nested canvas with two slots, A gets 0, the
// nested slots 1 and 2, and B 3.
void Canvas::AssignAbsoluteDepths(int& counter)
{
    CanvasRenderData& data = GetRenderData();
    std::vector<CanvasElementSlot*> slotOfElement(data.elements.size(), nullptr);
    // Inverts the slot-to-element mapping so the walk can follow element order; null slots belong
    // to renderers that have left.
    for (CanvasElementSlot* slot : data.slots)
        if (slot)
            slotOfElement[slot->elementIndex] = slot;
    const std::vector<Canvas*>& nested = m_Draw->sortedNested;
    size_t nextNested = 0;
    for (size_t i = 0; i < data.elements.size(); ++i)
    {
        if (slotOfElement[i])
            slotOfElement[i]->absoluteDepth = counter++;
        else if (data.elements[i].isNestedCanvas && nextNested < nested.size())
            nested[nextNested++]->AssignAbsoluteDepths(counter);
    }
    // Nested canvases beyond the number of placeholders are numbered after all of this canvas's
    // own elements.
    while (nextNested < nested.size())
        nested[nextNested++]->AssignAbsoluteDepths(counter);
}

// Returns whether any submesh exists, nested-canvas placeholders included. Collection and renderer
// synchronisation come before the m_BatchDirty test, so changes they make are built in the same
// call.
bool Canvas::UpdateBatches()
{
    CanvasRenderData& data = GetRenderData();
    const float alpha = GetCanvasAlpha();
    if (m_HierarchyDirty)
        CollectElements();
    if (CanvasManager* manager = GetCanvasManager())
        manager->SyncDirtyRenderers(this);
    if (m_BatchDirty)
    {
        // A fully transparent canvas is still rebuilt, but from zero elements.
        const int count = alpha > 0 ? static_cast<int>(data.elements.size()) : 0;
        BuildBatchedMeshes(data.elements.data(), count, alpha, m_Draw->meshes);
        m_BatchDirty = false;
        // An ancestor's bounds enclose those of its nested canvases, so the whole parent chain
        // becomes stale.
        for (Canvas* c = this; c; c = c->m_ParentCanvas)
            c->m_BoundsStale = true;
    }
    for (const auto& item : m_Draw->meshes)
        if (item.second.GetSubMeshCount() > 0)
            return true;
    return false;
}

AABB Canvas::GetBounds()
{
    if (m_BoundsStale)
    {
        UpdateBatches();
        m_Bounds.Init();
        for (const auto& item : m_Draw->meshes)
            if (Mesh* mesh = item.second.GetMesh())
            {
                const AABB& box = mesh->GetLocalAABB();
                m_Bounds.Encapsulate(box.GetMin());
                m_Bounds.Encapsulate(box.GetMax());
            }
        for (Canvas* nested : m_NestedCanvases)
        {
            const AABB box = nested->GetBounds();
            m_Bounds.Encapsulate(box.GetMin());
            m_Bounds.Encapsulate(box.GetMax());
        }
        // Cleared last because UpdateBatches, here or in a nested canvas, can set this canvas's
        // flag again during the computation.
        m_BoundsStale = false;
    }
    if (!m_Bounds.IsValid())
        return AABB::zero;
    // m_Bounds holds minimum and maximum, while the result takes centre and extent: -1 to 3 on an
    // axis becomes centre 1, extent 2.
    return AABB((m_Bounds.m_Min + m_Bounds.m_Max) * 0.5f, (m_Bounds.m_Max - m_Bounds.m_Min) * 0.5f);
}

void Canvas::DrawOverlayBatches(Canvas& root, const Matrix4x4f& projection)
{
    const bool hasBatches = UpdateBatches();
    // A copy, so the walk does not depend on the member list staying unchanged while nested
    // canvases update themselves.
    const std::vector<Canvas*> nested = m_Draw->sortedNested;
    size_t nextNested = 0;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f identity;
    if (hasBatches)
        for (const auto& item : m_Draw->meshes)
        {
            const BatchedMeshEntry& entry = item.second;
            for (int i = 0; i < entry.GetSubMeshCount(); ++i)
            {
                if (entry.nestedFlags[i] && nextNested < nested.size())
                {
                    nested[nextNested++]->DrawOverlayBatches(root, projection);
                    continue;
                }
                // Set again for each batch because DrawBatch uses the device's current matrices
                // and a nested canvas may have drawn in between. With identity view and world, the
                // projection alone places the vertices.
                device.SetProjectionMatrix(projection.m_Data);
                device.SetViewMatrix(identity.m_Data);
                device.SetWorldMatrix(identity.m_Data);
                DrawBatch(entry, i);
            }
        }
    else
        for (Canvas* canvas : nested)
            canvas->DrawOverlayBatches(root, projection);
}

void Canvas::RenderOverlay()
{
    if (!IsGfxDevice())
        return;
    const bool hasBatches = UpdateBatches();
    if (!hasBatches && m_NestedCanvases.empty())
        return;
    Matrix4x4f projection;
    if (!GetOverlayProjection(projection))
        return;
    GfxDevice& device = GetGfxDevice();
    // Set only after the early returns, so each path that sets it also reaches the reset below.
    device.SetSRGBWrite(IsLinearColorSpaceActive());
    DrawOverlayBatches(GetRootCanvas(), projection);
    device.SetSRGBWrite(false);
}

// Packs the sorting order into the high 16 bits and the layer value into the low 16. The uint16_t
// casts stop a negative layer from spilling into the order: order 2 with layer -1 gives
// 0x0002FFFF.
int32_t Canvas::GetSortingKey() const
{
    const Canvas* sorter = this;
    // Relies on a canvas without a parent counting as top level; otherwise the climb would reach a
    // null pointer.
    while (!sorter->IsTopLevel())
        sorter = sorter->m_ParentCanvas;
    return int32_t((uint32_t(uint16_t(sorter->m_SortingOrder)) << 16) | uint16_t(sorter->m_SortingLayerValue));
}

// Submits submeshes in draw order, recursing at placeholders with the same counter. Starting from
// 0, a batch, a nested canvas with one batch and another batch get 1, 2 and 3.
void Canvas::SubmitBatches(const Matrix4x4f& rootToWorld, const AABB& rootBounds, int layer, Camera* camera,
                           uint16_t& counter)
{
    const bool hasBatches = UpdateBatches();
    const std::vector<Canvas*> nested = m_Draw->sortedNested;
    if (!hasBatches)
    {
        for (Canvas* canvas : nested)
            canvas->SubmitBatches(rootToWorld, rootBounds, layer, camera, counter);
        return;
    }
    size_t nextNested = 0;
    for (const auto& item : m_Draw->meshes)
    {
        const BatchedMeshEntry& entry = item.second;
        Mesh* mesh = entry.GetMesh();
        for (int i = 0; i < entry.GetSubMeshCount(); ++i)
        {
            if (entry.nestedFlags[i] && nextNested < nested.size())
            {
                nested[nextNested++]->SubmitBatches(rootToWorld, rootBounds, layer, camera, counter);
                continue;
            }
            // Advances before the checks below, so a submesh skipped for lack of a mesh or
            // material still uses up a number.
            ++counter;
            // The batch stores only an instance id, so the object is looked up and its class
            // checked before the cast to Material.
            Object* material = Object::IDToPointer(entry.materials[i]);
            if (!mesh || !material || !Object::IsDerivedFromClassID(material->GetClassID(), ClassID::kMaterial))
                continue;
            // The canvas's layer and order place it among other renderers; the counter orders its submeshes.
            MeshIntermediateRenderer* renderer = DrawMeshIntermediateWithSortingOrder(
                rootToWorld, mesh, GetSortingKey(), counter, rootBounds,
                PPtr<Norvo::Material>(static_cast<Norvo::Material*>(material)), layer, false, false, i, camera);
            if (renderer && entry.propertyBlocks[i])
                renderer->SetPropertyBlock(*entry.propertyBlocks[i]);
        }
    }
}

// Nested batches share the root canvas's transform and bounds, while the layer comes from this
// canvas's own game object, or is 0 without one.
void Canvas::EmitIntermediateRenderers(Camera* camera, uint16_t& counter)
{
    Canvas& root = GetRootCanvas();
    Transform* rootTransform = ComponentTransform(root);
    Norvo::GameObject* gameObject = GetGameObject();
    const Matrix4x4f rootToWorld = rootTransform ? rootTransform->GetLocalToWorldMatrix() : Matrix4x4f();
    const AABB rootBounds = root.GetBounds();
    SubmitBatches(rootToWorld, rootBounds, gameObject ? int(gameObject->GetLayer()) : 0, camera, counter);
}

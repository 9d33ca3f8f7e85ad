/*
 * Holds the vertices, colour, material and texture of one drawable UI piece and mirrors them into
 * the element list of its canvas. Setters store a value and raise dirty bits, which records the
 * renderer with the canvas manager; SyncElement later has ApplyBits write just the marked fields.
 * A renderer has a primary slot and an unmask slot, each tied to an element by index. Changes of
 * structure, such as a new parent or mask state, instead mark the canvas's hierarchy dirty so that
 * it collects its elements again.
 */
#include "Runtime/Canvas/CanvasRenderer.h"

#include <cmath>
#include <cstring>

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasGroup.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace UI
{
NORVO_IMPLEMENT_OBJECT_CLASS(CanvasRenderer)

namespace
{
const int kStencilMaterialHideFlags = 13;
const int kParentChanged = 0x20;
const int kSiblingOrderChanged = 0x80;
const int kPlacementChanged = 0x0b;
const uint16_t kDirtyOnTransform = 0x193;
const uint16_t kDirtyOnClear = 0x26d;

void OnRendererTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(payload.GetInt());
}

void OnRendererCanvasGroupChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<CanvasRenderer*>(receiver)->OnCanvasGroupChanged();
}

Transform* RendererTransform(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

Canvas* NearestCanvas(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<Canvas*>(Norvo::GetComponentInParents(*gameObject, ClassID::kCanvas)) : nullptr;
}

// The renderer keeps ids instead of pointers, so a material destroyed elsewhere resolves to null
// here rather than dangling. The class test also turns away an id that belongs to another kind of
// object.
Norvo::Material* AsMaterial(int32_t id)
{
    Object* object = Object::IDToPointer(id);
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kMaterial))
        return nullptr;
    return static_cast<Norvo::Material*>(object);
}

// A negative, NaN or huge "_Stencil" would shift out of range: it gives reference and bit 0.
void StencilReference(float value, int32_t& reference, int32_t& bit)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    // 2147483648 is the first value past the largest int32_t, where the cast below would be
    // undefined.
    if (!(value >= 0.0f) || value >= 2147483648.0f)
    {
        reference = bit = 0;
        return;
    }
    reference = static_cast<int32_t>(value);
    // Reference 3 gives bit 8. A shift by 32 or more is undefined, so such references get bit 0,
    // and the unsigned one keeps the shift by 31 defined.
    bit = reference >= 32 ? 0 : static_cast<int32_t>(1u << reference);
}
} // namespace

CanvasRenderer::CanvasRenderer(MemLabel label)
    : Norvo::Component(label), m_Color(1, 1, 1, 1), m_MaterialID(0), m_MaskMaterialID(0), m_UnmaskMaterialID(0),
      m_TextureID(0), m_DirtyFlags(0), m_IsMask(false), m_CanvasID(0)
{
}

// The canvas's slot list and the manager's dirty list hold raw pointers to this renderer, so both
// have to let go of it before its memory does. The stencil copies belong to the renderer and go
// with it.
CanvasRenderer::~CanvasRenderer()
{
    UnregisterSlots();
    DestroyStencilMaterials();
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(this);
}

void CanvasRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::kCanvasRenderer, Messages::kTransformChanged, &OnRendererTransformChanged, 0);
    RegisterMessageHandler(ClassID::kCanvasRenderer, Messages::kCanvasGroupChanged, &OnRendererCanvasGroupChanged, 0);
}

template <class TransferFunction> void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(CanvasRenderer)

Canvas* CanvasRenderer::GetCanvas() const
{
    // Resolved again at each call, so a canvas that has been destroyed reads as null.
    Object* object = Object::IDToPointer(m_CanvasID);
    return object && object->GetClassID() == ClassID::kCanvas ? static_cast<Canvas*>(object) : nullptr;
}

void CanvasRenderer::SetCanvas(Canvas* canvas)
{
    m_CanvasID = canvas ? canvas->GetInstanceID() : 0;
}

// Climbs until it has marked the first canvas that already holds elements. If the inner canvas is
// empty and its parent holds three, both are marked and the canvases above them are left alone.
void CanvasRenderer::MarkEnclosingCanvasesHierarchyDirty(Canvas* from)
{
    for (Canvas* canvas = from; canvas; canvas = canvas->GetParentCanvas())
    {
        canvas->SetHierarchyDirty(true);
        if (!canvas->GetRenderData().elements.empty())
            break;
    }
}

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Norvo::GameObject* gameObject = GetGameObject();
    // A renderer that already has its primary slot keeps its canvas; an inactive one, or a mode
    // with the lowest bit set, leaves the canvas unset here.
    if (!gameObject || !gameObject->IsActive() || m_PrimarySlot.IsRegistered() || (mode & 1))
        return;
    Canvas* canvas = NearestCanvas(*this);
    SetCanvas(canvas);
    MarkEnclosingCanvasesHierarchyDirty(canvas);
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_PrimarySlot.IsRegistered())
        m_PrimarySlot.renderData->owner->SetHierarchyDirty(true);
}

// The bits are kept even when there is no canvas or manager to record with; they add up until
// SyncElement applies them.
void CanvasRenderer::RaiseDirty(uint16_t bits)
{
    m_DirtyFlags |= bits;
    Canvas* canvas = GetCanvas();
    if (canvas)
        if (CanvasManager* manager = GetCanvasManager())
            manager->MarkRendererDirty(canvas, this);
}

// The bit is raised even when the colour is unchanged, unlike in SetMaterial; the comparison only
// spares the store.
void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    if (color.r != m_Color.r || color.g != m_Color.g || color.b != m_Color.b || color.a != m_Color.a)
        m_Color = color;
    RaiseDirty(kDirtyColor);
}

// A null source or a negative count empties the renderer. The canvas's element points straight
// into m_Vertices, which assign may reallocate, so every change of the vector has to raise the
// vertices bit; bounds and rect are derived from the same data.
void CanvasRenderer::SetVertices(const UIVertex* source, int count)
{
    if (count < 0 || !source)
        count = 0;
    m_Vertices.assign(source, source + count);
    RaiseDirty(kDirtyVertices | kDirtyBounds | kDirtyRect);
}

void CanvasRenderer::SetMaterial(Norvo::Material* material, Texture* texture)
{
    const int32_t materialID = material ? material->GetInstanceID() : 0;
    const int32_t textureID = texture ? texture->GetInstanceID() : 0;
    const bool materialChanged = materialID != m_MaterialID;
    const bool textureChanged = textureID != m_TextureID;
    m_MaterialID = materialID;
    if (materialChanged)
    {
        // The stencil materials are copies of the base material, so a new base makes them stale.
        // The new id is already stored, because CreateStencilMaterials reads its source from it; a
        // change of texture alone leaves the copies as they are.
        DestroyStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    m_TextureID = textureID;
    if (materialChanged || textureChanged)
        RaiseDirty(kDirtyMaterial);
}

Norvo::Material* CanvasRenderer::GetMaterial() const
{
    return AsMaterial(m_MaterialID);
}

void CanvasRenderer::SetIsMask(bool isMask)
{
    if (isMask == m_IsMask)
        return;
    m_IsMask = isMask;
    if (isMask)
        CreateStencilMaterials();
    else
        DestroyStencilMaterials();
    // Borrows the sibling-order path, which marks the hierarchy of the owning canvas dirty so that
    // its elements are collected again with the new mask state.
    OnTransformChanged(kSiblingOrderChanged);
    // Raised separately because OnTransformChanged returns early, without raising any bits, once
    // that hierarchy is dirty.
    RaiseDirty(kDirtyMaterial);
}

// Vertices, colour, material and texture go back to their defaults, but the mask state and the
// slots survive, so the renderer stays in its canvas as an empty element.
void CanvasRenderer::Clear()
{
    m_Vertices.clear();
    m_Color = ColorRGBAf(1, 1, 1, 1);
    const bool hadMaterial = m_MaterialID != 0;
    m_MaterialID = m_TextureID = 0;
    if (hadMaterial)
    {
        DestroyStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    RaiseDirty(kDirtyOnClear);
}

void CanvasRenderer::OnTransformChanged(int mask)
{
    if (mask & kParentChanged)
    {
        // The record names the former canvas. Only the record is dropped: the pending bits stay in
        // m_DirtyFlags for the next one.
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveDirtyRenderer(this);
        Canvas* canvas = NearestCanvas(*this);
        SetCanvas(canvas);
        if (canvas)
            canvas->SetHierarchyDirty(true);
        // The element still sits in the former canvas's lists, so that canvas has to collect again
        // as well as the new one.
        if (m_PrimarySlot.IsRegistered() && m_PrimarySlot.renderData->owner != canvas)
            m_PrimarySlot.renderData->owner->SetHierarchyDirty(true);
        MarkEnclosingCanvasesHierarchyDirty(canvas);
    }
    if ((mask & kSiblingOrderChanged) && m_PrimarySlot.IsRegistered())
        m_PrimarySlot.renderData->owner->SetHierarchyDirty(true);
    if (mask & kPlacementChanged)
    {
        Canvas* canvas = GetCanvas();
        // Snapping to pixels depends on where the element lies on the screen, so moving it under
        // such a canvas counts as a change of its dimensions. World canvases are left out.
        if (canvas && canvas->GetRenderMode() != kCanvasWorldMode && canvas->IsPixelPerfect())
            if (Norvo::GameObject* gameObject = GetGameObject())
            {
                MessagePayload payload;
                gameObject->SendMessage(Messages::kRectTransformDimensionsChange, payload);
            }
    }
    // The canvas is going to collect its elements again, and RegisterElement raises the full set
    // of bits then, so raising some now would add nothing.
    if (m_PrimarySlot.IsRegistered() && m_PrimarySlot.renderData->owner->IsHierarchyDirty())
        return;
    RaiseDirty(kDirtyOnTransform);
}

void CanvasRenderer::OnCanvasGroupChanged()
{
    RaiseDirty(kDirtyGroupAlpha);
}

// Both indices are taken before the pushes, so they name the entries about to be added. The slot
// keeps an index rather than an element pointer because the vector may reallocate as it grows,
// while the canvas keeps the slot's address. The new element is blank, hence every element bit is
// raised.
void CanvasRenderer::RegisterElement(CanvasElementSlot& slot, CanvasRenderData& data)
{
    slot.renderData = &data;
    slot.elementIndex = static_cast<int32_t>(data.elements.size());
    slot.slotIndex = static_cast<int32_t>(data.slots.size());
    slot.absoluteDepth = -1;
    data.elements.push_back(CanvasElement());
    data.slots.push_back(&slot);
    RaiseDirty(kDirtyAllElement);
    data.owner->SetBatchDirty(true);
    data.owner->SetHierarchyDirty(true);
}

void CanvasRenderer::UnregisterSlots()
{
    // Removing a slot from the middle of the lists would shift the indices of every later slot, so the
    // canvas collects its elements again instead.
    for (CanvasElementSlot* slot : {&m_PrimarySlot, &m_UnmaskSlot})
    {
        if (!slot->IsRegistered())
            continue;
        CanvasRenderData& data = *slot->renderData;
        // Empty entries hold the place, so the other indices stay valid until the canvas collects
        // again: dropping slot 1 of 3 leaves slot 2 at index 2. Code that walks the slots has to
        // expect null.
        data.slots[slot->slotIndex] = nullptr;
        data.elements[slot->elementIndex] = CanvasElement();
        data.owner->SetHierarchyDirty(true);
        data.owner->SetBatchDirty(true);
        // Comes last, since the indices above are read from the slot.
        slot->Reset();
    }
}

// The order of the blocks matters, because later ones read what earlier ones wrote into the
// element: the rect needs the matrix and the bounds, and the material needs the kind. A field
// whose bit is not set keeps its value from an earlier sync and is used as it stands. The slot
// must be registered.
void CanvasRenderer::ApplyBits(uint16_t bits, CanvasElementSlot& slot, bool unmask)
{
    CanvasElement& e = slot.renderData->elements[slot.elementIndex];
    Canvas& canvas = *slot.renderData->owner;
    // The unmask element gets the primary element's index too, which ties the pair together.
    if (bits & kDirtyOwnerIndex)
        e.ownerIndex = m_PrimarySlot.elementIndex;
    if (bits & kDirtyMatrix)
    {
        Transform* transform = RendererTransform(*this);
        const Matrix4x4f localToWorld = transform ? transform->GetLocalToWorldMatrix() : Matrix4x4f();
        // Local to world first, then world to the root's local space, so the matrix takes vertices
        // straight into the root canvas's space.
        MultiplyMatrices4x4(&canvas.GetRootWorldToLocal(), &localToWorld, &e.matrix);
    }
    if (bits & kDirtyVertices)
    {
        // data() of an empty vector need not be null, so null is written explicitly.
        e.vertices = m_Vertices.empty() ? nullptr : m_Vertices.data();
        e.vertexCount = static_cast<int32_t>(m_Vertices.size());
    }
    if (bits & kDirtyBounds)
    {
        // Starts from the bounds of a fresh element, which are also what remains when there are no
        // vertices. fmin and fmax return the other operand when one is NaN, so a NaN coordinate
        // does not spread into the bounds.
        e.boundsMin = CanvasElement().boundsMin;
        e.boundsMax = CanvasElement().boundsMax;
        for (const UIVertex& v : m_Vertices)
        {
            e.boundsMin = Vector3f(std::fmin(e.boundsMin.x, v.position.x), std::fmin(e.boundsMin.y, v.position.y),
                                   std::fmin(e.boundsMin.z, v.position.z));
            e.boundsMax = Vector3f(std::fmax(e.boundsMax.x, v.position.x), std::fmax(e.boundsMax.y, v.position.y),
                                   std::fmax(e.boundsMax.z, v.position.z));
        }
    }
    if (bits & kDirtyRect)
        e.rect = TransformedBoxRect(e.matrix, e.boundsMin, e.boundsMax);
    if (bits & kDirtyKind)
        e.kind = unmask ? kCanvasElementUnmask : (m_IsMask ? kCanvasElementMask : kCanvasElementGeometry);
    if (bits & kDirtyColor)
    {
        e.color[0] = m_Color.r, e.color[1] = m_Color.g, e.color[2] = m_Color.b, e.color[3] = m_Color.a;
    }
    if (bits & kDirtyGroupAlpha)
    {
        Transform* canvasTransform = RendererTransform(canvas);
        // The walk stops before the canvas's own transform, so a group on the canvas object is not
        // part of this value.
        e.groupAlpha = GetCanvasGroupAlpha(RendererTransform(*this), canvasTransform, 1.0f);
    }
    if (bits & kDirtyMaterial)
    {
        // Chosen by the element's kind rather than by m_IsMask, since the two slots of one
        // renderer need different materials.
        e.material = e.kind == kCanvasElementUnmask ? m_UnmaskMaterialID
                     : e.kind == kCanvasElementMask ? m_MaskMaterialID
                                                    : m_MaterialID;
        e.texture = m_TextureID;
    }
    canvas.SetBatchDirty(true);
}

void CanvasRenderer::SyncElement()
{
    if (m_DirtyFlags == 0 || (!m_PrimarySlot.IsRegistered() && !m_UnmaskSlot.IsRegistered()))
        return;
    Norvo::GameObject* gameObject = GetGameObject();
    // An inactive renderer keeps its bits for later. A single bit from kDirtyEvenInactive is
    // enough to let all the pending ones through.
    if ((!gameObject || !gameObject->IsActive()) && !(m_DirtyFlags & kDirtyEvenInactive))
        return;
    if (m_PrimarySlot.IsRegistered())
        ApplyBits(m_DirtyFlags, m_PrimarySlot, false);
    if (m_UnmaskSlot.IsRegistered())
        ApplyBits(m_DirtyFlags, m_UnmaskSlot, true);
    // Cleared only after both slots have been served, because each has to see the same bits.
    m_DirtyFlags = 0;
}

// Overwrites both ids without releasing earlier copies, so the old pair has to be destroyed before
// the call. Without a base material it returns and leaves the ids as they are.
void CanvasRenderer::CreateStencilMaterials()
{
    Norvo::Material* source = AsMaterial(m_MaterialID);
    if (!source)
        return;
    static const int32_t stencil = GetPropertyID("_Stencil");
    static const int32_t stencilOp = GetPropertyID("_StencilOp");
    static const int32_t readMask = GetPropertyID("_StencilReadMask");
    static const int32_t writeMask = GetPropertyID("_StencilWriteMask");
    static const int32_t colorMask = GetPropertyID("_ColorMask");
    const bool hasStencil = source->HasProperty(stencil);
    int32_t s = 0, bit = 0;
    StencilReference(hasStencil ? source->GetFloat(stencil) : 0.0f, s, bit);

    Norvo::Material* mask = Norvo::Material::CreateMaterial(*source, kStencilMaterialHideFlags);
    Norvo::Material* unmask = Norvo::Material::CreateMaterial(*source, kStencilMaterialHideFlags);
    if (!mask || !unmask)
        return;
    if (source->HasProperty(stencilOp))
        mask->SetFloat(stencilOp, 2);
    unmask->SetFloat(stencilOp, 1);
    unmask->SetFloat(colorMask, 0);
    if (hasStencil)
    {
        // For a "_Stencil" of 3 the bit is 8. The mask gets read mask 3, write mask 8 and
        // reference 3 | 8 = 11; the unmask copy gets read mask 11, write mask 8 and reference 11.
        // Both therefore write only the mask's own bit and leave the bits of the base reference
        // alone.
        if (source->HasProperty(readMask))
        {
            mask->SetFloat(readMask, float(s));
            unmask->SetFloat(readMask, float(s | bit));
        }
        if (source->HasProperty(writeMask))
        {
            mask->SetFloat(writeMask, float(bit));
            unmask->SetFloat(writeMask, float(bit));
        }
        mask->SetFloat(stencil, float(s | bit));
        unmask->SetFloat(stencil, float(s | bit));
    }
    m_MaskMaterialID = mask->GetInstanceID();
    m_UnmaskMaterialID = unmask->GetInstanceID();
}

// Zeroing the ids makes a second call harmless, and a copy that is already gone resolves to null
// and is passed over. Walking pointers to the members lets the loop reset the fields themselves.
void CanvasRenderer::DestroyStencilMaterials()
{
    for (int32_t* id : {&m_MaskMaterialID, &m_UnmaskMaterialID})
    {
        if (Norvo::Material* material = AsMaterial(*id))
            DestroySingleObject(material);
        *id = 0;
    }
}
} // namespace UI

/*
 * Keeps a rectangle and the local position in step, in both directions. A setter stores its value
 * and runs UpdateRectAndNotify, which recomputes position and cached rect through
 * UpdateRectAgainst and, if the rect changed, lays out the children before messaging its own game
 * object. A move from outside arrives in OnTransformChanged, becomes a new anchored position and
 * takes the same path. The kLayoutMadeChange bit keeps the two directions from triggering each
 * other. Children lay out against m_Rect, so it must be current before they are visited.
 */
#include "Runtime/Canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Canvas/CanvasScriptingHooks.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"

NORVO_IMPLEMENT_OBJECT_CLASS(RectTransform)

namespace
{
// The notification bit of a move the layout made itself, so OnTransformChanged does not fold it back.
const int kLayoutMadeChange = 0x40;
// Deactivation that removes the object for good.
const int kDeactivateToBeRemoved = 2;

void OnRectTransformTransformChanged(Object* receiver, int, MessagePayload& payload)
{
    static_cast<RectTransform*>(receiver)->OnTransformChanged(payload.GetInt());
}

void SendToOwnGameObject(Transform& transform, const MessageDescriptor& message)
{
    if (Norvo::GameObject* gameObject = transform.GetGameObject())
    {
        MessagePayload payload;
        gameObject->SendMessage(message, payload);
    }
}

RectTransform* AsRectTransform(Transform* transform)
{
    if (!transform)
        return nullptr;
    // The cached id spares a virtual call per child of every layout pass.
    const int classID = transform->GetCachedClassID();
    if (classID == ClassID::kRectTransform || Object::IsDerivedFromClassID(classID, ClassID::kRectTransform))
        return static_cast<RectTransform*>(transform);
    return nullptr;
}
} // namespace

bool ApproximatelyEqualLayoutValue(float a, float b)
{
    // The absolute floor rules up to a magnitude of 80, where 1e-6 * 80 reaches 8e-5; beyond that
    // the tolerance grows with the values, to 0.001 at 1000.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
    return std::fabs(a - b) < tolerance;
}

RectTransform::RectTransform(MemLabel label)
    : Transform(label), m_AnchorMin(0.5f, 0.5f), m_AnchorMax(0.5f, 0.5f), m_AnchoredPosition(0, 0),
      m_SizeDelta(100, 100), m_Pivot(0.5f, 0.5f)
{
    SetWantsTransformChanged(true);
}

void RectTransform::InitializeClass()
{
    RegisterFieldRename("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandler(ClassID::kRectTransform, Messages::kTransformChanged, &OnRectTransformTransformChanged, 0);
}

template <class TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_AnchorMin);
    TRANSFER(m_AnchorMax);
    TRANSFER(m_AnchoredPosition);
    TRANSFER(m_SizeDelta);
    TRANSFER(m_Pivot);
}

NORVO_IMPLEMENT_TRANSFER(RectTransform)

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // m_Rect is not serialized, so a freshly loaded transform compares against zeros here and any
    // non-zero rect counts as resized, which lays out the children and sends the message.
    UpdateRectAndNotify();
    SendReapplyDrivenProperties();
}

void RectTransform::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0, 0);
    m_SizeDelta = Vector2f(100, 100);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::Reset()
{
    Super::Reset();
    Norvo::GameObject* gameObject = GetGameObject();
    Norvo::Component* renderer = gameObject ? gameObject->FindComponentByClassID(ClassID::kSpriteRenderer) : nullptr;
    if (!renderer)
        return;
    Sprite* sprite = static_cast<SpriteRenderer*>(renderer)->GetSprite().Get();
    if (!sprite)
    {
        SetSizeDelta(Vector2f(1, 1));
        return;
    }
    const float pixelsToUnits = sprite->GetPixelsToUnits();
    // Written as a negated comparison so that NaN is rejected along with zero and negative ratios.
    if (!(pixelsToUnits > 0))
    {
        NORVO_ERROR(
            Format("Sprite '%s' has no pixels-to-units ratio; the rect transform keeps its size", sprite->GetName()));
        return;
    }
    // A sprite of 64 x 32 pixels at 100 pixels per unit gives 0.64 x 0.32.
    const Vector2f size(sprite->GetRect().width / pixelsToUnits, sprite->GetRect().height / pixelsToUnits);
    SetSizeDelta(size);
    // The size is the divisor of the pivot below; with an empty side the pivot stays as it was.
    if (size.x == 0 || size.y == 0)
        return;
    // The pivot is the distance from the lower left corner to the origin as a fraction of the
    // size: a minimum x of -0.16 with a width of 0.64 gives 0.25.
    const Vector3f lowerLeft = sprite->GetBounds().GetMin();
    SetPivot(Vector2f(-lowerLeft.x / size.x, -lowerLeft.y / size.y));
}

void RectTransform::OnMessageMaskChanged(uint32_t mask)
{
    Super::OnMessageMaskChanged(mask);
    // The layout needs every move, whatever the components ask for.
    SetWantsTransformChanged(true);
}

void RectTransform::Deactivate(int mode)
{
    Super::Deactivate(mode);
    if (mode == kDeactivateToBeRemoved)
    {
        MessagePayload payload;
        BroadcastMessage(Messages::kRectTransformRemoved, payload);
    }
    SendReapplyDrivenProperties();
}

const Rectf& RectTransform::GetRect()
{
    // All zeros doubles as the "not computed" mark, so a rect that really is zero is recomputed on
    // each call. This path can move the local position and send its notification, but it does not
    // lay out children or send the dimensions message.
    if (m_Rect.x == 0 && m_Rect.y == 0 && m_Rect.width == 0 && m_Rect.height == 0)
        UpdateRect();
    return m_Rect;
}

void RectTransform::SetVector(Vector2f& field, const Vector2f& value)
{
    // Both axes must be close for the value to be dropped. The stored value stays untouched then,
    // so small steps are measured against the last accepted value and get through once they add
    // up.
    if (ApproximatelyEqualLayoutValue(field.x, value.x) && ApproximatelyEqualLayoutValue(field.y, value.y))
        return;
    field = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetVector(m_AnchorMin, value);
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetVector(m_AnchorMax, value);
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetVector(m_AnchoredPosition, value);
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetVector(m_SizeDelta, value);
}

void RectTransform::SetPivot(const Vector2f& value)
{
    SetVector(m_Pivot, value);
}

Rectf RectTransform::CalculateParentSpaceRect()
{
    RectTransform* parentRect = AsRectTransform(GetParent());
    return CalculateParentSpaceRect(parentRect ? parentRect->GetRect() : Rectf());
}

Vector3f RectTransform::CalculateLocalPosition(const Rectf& parentSpaceRect) const
{
    return Vector3f(parentSpaceRect.x + parentSpaceRect.width * m_Pivot.x,
                    parentSpaceRect.y + parentSpaceRect.height * m_Pivot.y, GetLocalPosition().z);
}

int RectTransform::UpdateRect()
{
    RectTransform* parentRect = AsRectTransform(GetParent());
    return UpdateRectAgainst(parentRect ? parentRect->GetRect() : Rectf());
}

int RectTransform::UpdateRectAgainst(const Rectf& parentRect)
{
    // Every layout pass runs this once per child: the sums stay in registers rather than in returned rects.
    const Rectf parentSpace = CalculateParentSpaceRect(parentRect);
    const Vector3f& local = GetLocalPosition();
    // With a parent rect of x -200 and width 400, anchors 0 and 1, a size delta of -20, pivot 0.5
    // and anchored position 0, the width is 380 and x is -190, so the pivot lands at 0 and the
    // cached rect starts at -190.
    const float px = parentSpace.x + parentSpace.width * m_Pivot.x;
    const float py = parentSpace.y + parentSpace.height * m_Pivot.y;
    int result = 0;
    // The comparison is exact, so a repeated pass over unchanged input sends nothing, while even a
    // tiny drift from the layout is corrected. Only x and y belong to the layout; z, rotation and
    // scale are passed through.
    if (px != local.x || py != local.y)
    {
        SetLocalStateInternal(Vector3f(px, py, local.z), GetLocalRotation(), GetLocalScale());
        SetHasChanged(true);
        // m_Rect has not been updated yet at this point, so code reached by the notification can
        // still read the previous rect.
        SendTransformChanged(kPositionChanged | kLayoutMadeChange);
        result |= kLocalPositionMoved;
    }
    const float rx = parentSpace.x - px;
    const float ry = parentSpace.y - py;
    if (rx != m_Rect.x || ry != m_Rect.y || parentSpace.width != m_Rect.width || parentSpace.height != m_Rect.height)
    {
        m_Rect = Rectf(rx, ry, parentSpace.width, parentSpace.height);
        result |= kRectResized;
    }
    return result;
}

void RectTransform::UpdateRectAndNotify()
{
    // A pure move stops here: children depend on this rect relative to its pivot, not on where the
    // pivot lies.
    if (!(UpdateRect() & kRectResized))
        return;
    UpdateChildren(*this);
    SendToOwnGameObject(*this, Messages::kRectTransformDimensionsChange);
}

void RectTransform::UpdateChildren(RectTransform& node)
{
    // The count is read each step: a receiver of the message may add or remove children.
    for (int i = 0; i < node.GetChildrenCount(); ++i)
    {
        RectTransform* child = AsRectTransform(node.GetChild(i));
        // Descent ends at a child whose rect is unchanged, since nothing below it can change
        // either. It also ends at a plain Transform, because rect transforms under one lay out
        // against a zero rect, whatever happens above.
        if (!child || !(child->UpdateRectAgainst(node.m_Rect) & kRectResized))
            continue;
        UpdateChildren(*child);
        SendToOwnGameObject(*child, Messages::kRectTransformDimensionsChange);
    }
}

void RectTransform::OnTransformChanged(int mask)
{
    // A new parent means a new reference rect, so the anchored position is kept and the local
    // position follows from it. This has to come before the position test, which would otherwise
    // fold the move into the anchored position.
    if (mask & kParentChanged)
    {
        UpdateRectAndNotify();
        return;
    }
    if (!(mask & kPositionChanged) || (mask & (kLayoutMadeChange | kSiblingOrderChanged)))
        return;
    // The difference between the actual position and the one the layout would give is added to the
    // anchored position: moved from 10 to 25 with an anchored x of 10, it becomes 25. The layout
    // that follows then arrives at the same local position. A difference within the setter's
    // tolerance is dropped, and the next layout pass moves the transform back.
    const Vector3f layout = CalculateLocalPosition(CalculateParentSpaceRect());
    const Vector3f& local = GetLocalPosition();
    SetAnchoredPosition(
        Vector2f(m_AnchoredPosition.x + (local.x - layout.x), m_AnchoredPosition.y + (local.y - layout.y)));
}

void RectTransform::GetRectAndWorldPosition(Rectf& rect, Vector3f& worldPosition)
{
    rect = GetRect();
    worldPosition = GetPosition();
}

void RectTransform::RestoreWorldRect(const Vector3f& oldWorldPosition, const Rectf& oldRect)
{
    // Measures the rect under the new parent first. With fixed anchors the size delta adds to the
    // size one to one, so a width that went from 200 to 300 is restored by taking 100 off the
    // delta.
    UpdateRect();
    m_SizeDelta.x += oldRect.width - m_Rect.width;
    m_SizeDelta.y += oldRect.height - m_Rect.height;
    // The size change can shift the pivot's position, so the layout runs again before the
    // remaining world offset is measured.
    UpdateRect();

    const Vector3f d = oldWorldPosition - GetPosition();
    Transform* space = GetParent() ? GetParent() : this;
    const Matrix4x4f worldToLocal = space->GetWorldToLocalMatrix();
    // The offset is a direction, so only the 3 x 3 part of the matrix applies and the translation
    // column is left out. Writing the fields directly bypasses the setter's tolerance, so small
    // corrections are kept too.
    m_AnchoredPosition.x += worldToLocal.Get(0, 0) * d.x + worldToLocal.Get(0, 1) * d.y + worldToLocal.Get(0, 2) * d.z;
    m_AnchoredPosition.y += worldToLocal.Get(1, 0) * d.x + worldToLocal.Get(1, 1) * d.y + worldToLocal.Get(1, 2) * d.z;
    UpdateRectAndNotify();
}

void RectTransform::SendReapplyDrivenProperties()
{
    if (CanvasScriptingHooks& hooks = GetCanvasScriptingHooks(); hooks.sendReapplyDrivenProperties)
        hooks.sendReapplyDrivenProperties(*this);
}

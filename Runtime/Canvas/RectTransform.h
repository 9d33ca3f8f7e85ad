#pragma once
// The transform of canvas UI objects: a Transform that also lays out a rectangle against its parent's
// rectangle from two anchors, an anchored position, a size delta and a pivot. The local x and y follow
// from the layout; a direct move of the local position is folded back into the anchored position. Every
// rect change updates the rect-transform children first, then sends "OnRectTransformDimensionsChange".
// Vectors are in the parent's local units; anchors are fractions of the parent's rect, the pivot a fraction
// of the own rect. Main thread only.
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Transform/Transform.h"

class RectTransform : public Transform
{
    NORVO_DECLARE_OBJECT_CLASS(RectTransform, ClassID::kRectTransform, Transform)
    NORVO_DECLARE_TRANSFER()

  public:
    // What UpdateRect changed.
    enum UpdateResult : int
    {
        kLocalPositionMoved = 1,
        kRectResized = 2,
    };

    explicit RectTransform(MemLabel label);
    ~RectTransform() override = default;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    // With a sprite renderer on the game object: the size of its sprite in units (1 x 1 without a sprite)
    // and the pivot at the sprite's origin. Nothing otherwise.
    void Reset() override;
    void OnMessageMaskChanged(uint32_t mask) override;
    void Deactivate(int mode) override;

    // The cached rect relative to the pivot; computed first while it is still all zero.
    const Rectf& GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }

    // Each does nothing for a value approximately equal to the stored one, else stores it and re-lays out.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // Bits of UpdateResult. A moved local position sends its transform-changed notification from here.
    int UpdateRect();
    // The same against a known parent rect (zero without a rect parent).
    int UpdateRectAgainst(const Rectf& parentRect);
    void UpdateRectAndNotify();
    // Lays out the rect-transform children of node whose rects change, depth first, each notified after its
    // own children.
    static void UpdateChildren(RectTransform& node);

    void OnTransformChanged(int mask);
    // Re-parenting that keeps the world position keeps the world rectangle too.
    void GetRectAndWorldPosition(Rectf& rect, Vector3f& worldPosition);
    void RestoreWorldRect(const Vector3f& oldWorldPosition, const Rectf& oldRect);

    // The rect in the parent's space (x, y: bottom left) and the pivot's place in it.
    Rectf CalculateParentSpaceRect();
    Rectf CalculateParentSpaceRect(const Rectf& parentRect) const
    {
        Rectf result;
        result.width = m_SizeDelta.x + parentRect.width * (m_AnchorMax.x - m_AnchorMin.x);
        result.height = m_SizeDelta.y + parentRect.height * (m_AnchorMax.y - m_AnchorMin.y);
        result.x = parentRect.x + parentRect.width * m_AnchorMin.x + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
        result.y = parentRect.y + parentRect.height * m_AnchorMin.y + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
        return result;
    }
    Vector3f CalculateLocalPosition(const Rectf& parentSpaceRect) const;

    // The managed "RectTransform"."SendReapplyDrivenProperties" with this rect transform.
    void SendReapplyDrivenProperties();

  private:
    void SetVector(Vector2f& field, const Vector2f& value);

    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
    Rectf m_Rect; // not serialized; all zero until first computed
};

// The approximate equality of the layout setters: |a - b| < max(1e-6 * max(|a|, |b|), 8e-5).
bool ApproximatelyEqualLayoutValue(float a, float b);

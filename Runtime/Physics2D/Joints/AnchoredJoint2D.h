#pragma once
// A joint with two anchors (class id 229, abstract): "m_Anchor" in body A's local space and
// "m_ConnectedAnchor" in the connected body's, or in world space without one. Anchors are scaled by the
// transforms' lossy scale, never rotated.
#include "Runtime/Physics2D/Joints/Joint2D.h"

struct b2Vec2;

class AnchoredJoint2D : public Joint2D
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(AnchoredJoint2D, ClassID::kAnchoredJoint2D, Joint2D)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AnchoredJoint2D(MemLabel label) : Joint2D(label) {}
    ~AnchoredJoint2D() override = default;

    void CheckConsistency() override;
    void ResetToDefaults() override;

    const Vector2f& GetAnchor() const { return m_Anchor; }
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetAnchor(const Vector2f& anchor);
    void SetConnectedAnchor(const Vector2f& anchor);

  protected:
    // The common steps of every joint's creation: false when nothing may be built now; otherwise the two
    // local anchors, scaled into body space.
    bool PrepareAnchors(b2Vec2& anchorA, b2Vec2& anchorB, bool requireConnectedBody);

  private:
    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};

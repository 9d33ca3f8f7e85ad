#pragma once
// Base of the 2D colliders (class id 53, abstract). Owns the Box2D fixtures built from its shapes and
// hangs them on the body of its own Rigidbody2D, of the nearest ancestor's, or on the ground body. The
// fixtures exist while the component is enabled and its game object active; every change of shape,
// trigger or transform rebuilds them. Each fixture's user data is the collider as a Behaviour*, so code
// that only knows Behaviour (the contact filter, the manager) can name it. Main thread only.
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class PhysicsMaterial2D;
class Rigidbody2D;
class Transform;

class Collider2D : public Behaviour
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(Collider2D, ClassID::kCollider2D, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum ErrorState
    {
        kNoError = 0,
        kNoShapes = 1,
        kSomeShapesDropped = 2
    };

    explicit Collider2D(MemLabel label) : Behaviour(label) {}
    ~Collider2D() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the shapes and fixtures; ignored is a rigid body being destroyed, never chosen as owner.
    virtual void CreateShapes(const Rigidbody2D* ignored) = 0;
    void RecreateShapes(bool keepContacts, const Rigidbody2D* ignored);
    void DestroyFixtures(bool keepContacts);

    // The body the shapes hang on and the matrix from collider space to that body's space; null without
    // a world.
    b2Body* GetBodyAndRelativeTransform(const Rigidbody2D* ignored, Matrix4x4f& relative) const;
    Rigidbody2D* GetAttachedRigidbody() const;
    AABB GetBounds() const;
    bool OverlapPoint(const Vector2f& worldPoint) const;
    void RefilterContacts();
    // The world went away with its fixtures: forget ours without touching Box2D.
    void ForgetFixtures() { m_Fixtures.clear(); }

    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    PhysicsMaterial2D* GetMaterial() const;
    void SetMaterial(PhysicsMaterial2D* material);
    int GetErrorState() const { return m_ErrorState; }
    int GetShapeCount() const { return int(m_Fixtures.size()); }
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    Transform* GetTransform() const;

    void TransformChanged(int mask);
    void LayersChanged();

  protected:
    bool IsGameObjectActive() const;
    // Makes one fixture from the shape in definition, or one per shape of the list; sets material,
    // density 1, trigger and user data. Box2D copies the shapes.
    void CreateFixtures(b2FixtureDef& definition, b2Body* body, const std::vector<b2Shape*>* shapes);
    void SetErrorState(int state) { m_ErrorState = state; }
    // A shape Box2D cannot work with (a point, centre or size not finite, or farther than 10^6 from
    // the body, or a body farther than that from the origin): no fixture, error state 1, and a warning
    // the first time since the collider last built.
    void RefuseShapeOutOfReach();

  private:
    void UpdateBodyMass(b2Body* body);

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    int m_ErrorState = kNoError;
    bool m_OutOfReachReported = false;
    std::vector<b2Fixture*> m_Fixtures;
};

// The polygon test run before b2PolygonShape::Set, so Box2D is never handed a polygon it would reject:
// 3..8 points, at least 3 apart by 0.05, a closed hull of at most 8 points with real edges and area.
bool IsValidPolygonShape2D(const Vector2f* points, int count);

// A fixture definition as the shape builders start it: default filter, friction 0.2, density 0.
void InitializeColliderFixtureDef(b2FixtureDef& definition);

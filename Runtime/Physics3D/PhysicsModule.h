#pragma once
// The physics module's interface for the engine below it (IPhysics), registered at the module's
// start-up. Further operations (body state, gravity, cooking...) join as slots when their callers
// arrive; until then they are the plain functions of MeshCooking.h and PhysicsManager.
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

class PhysicsModule : public IPhysics
{
  public:
    // Sets a capsule collider's height; other components are left alone.
    void SetCapsuleColliderHeight(Norvo::Component& capsule, float height) override;
    // The physics manager's gravity; none before the manager exists.
    Vector3f GetGravity() const override;
    // A Rigidbody's velocity; zero for any other component.
    Vector3f GetBodyVelocity(const Norvo::Component& rigidbody) const override;
    bool GetRigidbodyNetworkState(const Norvo::Component& rigidbody, RigidbodyNetworkState& state) const override;
    void SetRigidbodyNetworkState(Norvo::Component& rigidbody, const RigidbodyNetworkState& state) override;
    // Through the scripting hook the assembly point fills.
    ScriptingObject* CreateCollisionObject(const void* contactRecord) override;
    // Passes the renderer's skinned vertices to its skinned cloth.
    void SkinnedClothOperation(void* cloth, const SkinnedClothVertices& vertices) override;
    // Through the kit SDK; null without it.
    PhysicsKit::HeightField* CreateHeightField(const PhysicsKit::HeightFieldDescription& description) override;
    void ReleaseHeightField(PhysicsKit::HeightField& field) override;
    // Through MeshCooking.h: the stream is a MemoryStream, the mesh a kit triangle or convex mesh.
    void* CookCollisionStream(const Mesh& mesh, int kind) override;
    void ReleaseCollisionStream(void* stream) override;
    void* CreateCollisionMesh(const Mesh& mesh, int kind, void* stream) override;
    void ReleaseCollisionMesh(int kind, void* collisionMesh) override;
};

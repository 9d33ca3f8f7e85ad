#pragma once
// A simulated world of the kit. Created and released by the SDK (Sdk::CreateScene, Sdk::ReleaseScene),
// it owns its actors and materials. Stepping: Simulate(dt) advances by dt (split into sub-steps by the
// timing), FlushStream is a no-op kept for callers, FetchResults delivers the step's trigger and contact
// reports on the calling thread. Every call is made from one thread at a time.
//
//     scene->Simulate(0.02f);
//     scene->FlushStream();
//     scene->FetchResults(true); // reports arrive here
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/KitDescriptions.h"

namespace PhysicsKit
{
class Actor;
class Cloth;
struct ClothDescription;
class Joint;
struct JointDescription;
class Material;
class Sdk;
class Shape;
class TriggerReport;
class ContactReport;
class UserNotify;
class WheelShape;
struct SceneWorld;

struct RaycastHit
{
    Shape* shape = nullptr;
    Vector3f point;
    Vector3f normal;
    float distance = 0;
    uint32_t faceID = 0;
    // Where a triangle mesh's triangle faceID was hit: point = (1 - u - v) a + u b + v c; 0 for others.
    float u = 0;
    float v = 0;
};

struct SweepHit
{
    Shape* shape = nullptr;
    Vector3f point;
    Vector3f normal;
    float t = 0; // fraction of the motion at the hit
};

class Scene
{
  public:
    Scene(Sdk& sdk, const SceneDescription& description);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Sdk& GetSdk() const { return m_Sdk; }

    void SetGravity(const Vector3f& gravity);
    Vector3f GetGravity() const;
    void SetTiming(float maxTimestep, int maxIterations, int method);

    // Null (with a kit error) for a description the kit cannot build.
    Actor* CreateActor(const ActorDescription& description);
    void ReleaseActor(Actor& actor);
    int GetActorCount() const { return static_cast<int>(m_Actors.size()); }
    Actor& GetActor(int index) const { return *m_Actors[static_cast<size_t>(index)]; }
    int GetStaticShapeCount() const;
    // Null (with a kit error) for a description without a live actor or with an actor of another scene.
    Joint* CreateJoint(const JointDescription& description);
    void ReleaseJoint(Joint& joint);
    int GetJointCount() const { return static_cast<int>(m_Joints.size()); }
    Joint& GetJoint(int index) const { return *m_Joints[static_cast<size_t>(index)]; }

    // Cloths are stepped after the rigid bodies of each simulate call. Null (with a kit error) for a
    // description without a cloth mesh.
    Cloth* CreateCloth(const ClothDescription& description);
    void ReleaseCloth(Cloth& cloth);
    int GetClothCount() const { return static_cast<int>(m_Cloths.size()); }
    Cloth& GetCloth(int index) const { return *m_Cloths[static_cast<size_t>(index)]; }

    Material* CreateMaterial(const MaterialDescription& description);
    // Material 0 stays.
    void ReleaseMaterial(Material& material);
    // Null for an index with no material.
    Material* GetMaterialFromIndex(uint16_t index) const
    {
        return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
    }
    // One past the highest index in use.
    uint16_t GetHighestMaterialIndex() const { return static_cast<uint16_t>(m_Materials.size()); }

    // Whether shapes of groups a and b (0..31) collide; all pairs do at creation.
    void SetGroupCollisionFlag(uint16_t a, uint16_t b, bool collide);
    bool GetGroupCollisionFlag(uint16_t a, uint16_t b) const;
    // Which touch events of two actor groups are reported (ContactPairFlags).
    void SetActorGroupPairFlags(uint16_t a, uint16_t b, uint32_t flags);
    uint32_t GetActorGroupPairFlags(uint16_t a, uint16_t b) const;
    // kIgnorePair keeps the two shapes apart from contact; forgotten when either is released.
    void SetShapePairFlags(Shape& a, Shape& b, uint32_t flags);
    uint32_t GetShapePairFlags(Shape& a, Shape& b) const;

    void SetUserTriggerReport(TriggerReport* report) { m_TriggerReport = report; }
    TriggerReport* GetUserTriggerReport() const { return m_TriggerReport; }
    void SetUserContactReport(ContactReport* report) { m_ContactReport = report; }
    ContactReport* GetUserContactReport() const { return m_ContactReport; }
    void SetUserNotify(UserNotify* notify) { m_UserNotify = notify; }
    UserNotify* GetUserNotify() const { return m_UserNotify; }

    void Simulate(float dt);
    void FlushStream() {}
    // Delivers the reports of the last simulate call; answers true once results are available.
    bool FetchResults(bool block);
    void FlushCaches() {}

    // Queries; groups is a mask of shape groups, shapes one of QueryShapes. Shapes with
    // kShapeDisableRaycasting are skipped by rays. Directions are unit vectors.
    bool RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, int shapes, uint32_t groups,
                         float maxDistance) const;
    Shape* RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, int shapes, RaycastHit& hit,
                               uint32_t groups, float maxDistance) const;
    // Appends every hit, nearest first; answers how many.
    int RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, int shapes, std::vector<RaycastHit>& hits,
                         uint32_t groups, float maxDistance) const;
    int OverlapSphereShapes(const Vector3f& center, float radius, int shapes, std::vector<Shape*>& result,
                            uint32_t groups) const;
    int OverlapBoxShapes(const Pose& pose, const Vector3f& halfExtents, int shapes, std::vector<Shape*>& result,
                         uint32_t groups) const;
    // Appends the shapes whose world bounds touch the box from minimum to maximum, by the broad phase
    // alone (no exact overlap test); answers how many.
    int ShapesTouchingBounds(const Vector3f& minimum, const Vector3f& maximum, int shapes, std::vector<Shape*>& result,
                             uint32_t groups) const;
    bool CheckOverlapSphere(const Vector3f& center, float radius, int shapes, uint32_t groups) const;
    bool CheckOverlapCapsule(const Vector3f& p0, const Vector3f& p1, float radius, int shapes, uint32_t groups) const;
    // A capsule from p0 to p1 moved by motion; flags are SweepFlags. Nearest hit first.
    int LinearCapsuleSweep(const Vector3f& p0, const Vector3f& p1, float radius, const Vector3f& motion, uint32_t flags,
                           std::vector<SweepHit>& hits, uint32_t groups) const;

    // Kit internals, for the kit's own files.
    void PreStepJoints(float dt);
    // Joints project their bodies after each sub-step.
    void ProjectJoints();
    // Wheels step each sub-step, before the bodies move.
    void PreStepWheels(float dt);
    // Continuous collision (KitContinuousCollision.cpp): before a sub-step, the poses of the moving
    // bodies with CCD skeletons; after it, each one whose skeleton's sweep hits something on the way
    // is put back at the hit and loses its speed into the surface.
    void BeginContinuousStep();
    void EndContinuousStep();
    void AddWheel(WheelShape& wheel);
    SceneWorld& GetWorld() const { return *m_World; }
    void MarkFilterDirty() { m_FilterDirty = true; }
    bool ShouldCollide(const Actor& a, const Actor& b) const;
    bool ShapesCollide(const Shape& a, const Shape& b) const;
    void ApplySdkParameters();
    // Drops what the scene remembers of a shape its actor releases.
    void ForgetShape(const Shape& shape);

  private:
    void StepOnce(float dt);
    void StepCloths(float dt);
    void RefreshFilteredPairs();
    void CollectReports();
    void ForgetShapePairs(const Actor& actor);
    void CollectBrokenJoints();
    void ReportBrokenJoints();
    void ForgetWheelsOf(const Shape& shape);

    Sdk& m_Sdk;
    std::unique_ptr<SceneWorld> m_World;
    std::vector<std::unique_ptr<Actor>> m_Actors;
    std::vector<std::unique_ptr<Material>> m_Materials;
    std::vector<std::unique_ptr<Joint>> m_Joints;
    std::vector<std::unique_ptr<Cloth>> m_Cloths;
    std::vector<WheelShape*> m_Wheels; // owned by their actors
    struct BrokenJoint
    {
        Joint* joint;
        float force;
    };
    std::vector<BrokenJoint> m_BrokenJoints; // of the last simulate call, until FetchResults
    uint32_t m_GroupCollision[kShapeGroupCount];
    float m_MaxTimestep;
    int m_MaxIterations;
    int m_TimingMethod;
    bool m_FilterDirty = false;
    TriggerReport* m_TriggerReport = nullptr;
    ContactReport* m_ContactReport = nullptr;
    UserNotify* m_UserNotify = nullptr;
};
} // namespace PhysicsKit

#pragma once
// The Bullet objects behind a scene, and its contact bookkeeping; private to the kit.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitScene.h"

namespace PhysicsKit
{
class Scene;

// Asks the scene for every new broadphase pair: shape groups, shape-pair ignores.
struct SceneOverlapFilter : public btOverlapFilterCallback
{
    explicit SceneOverlapFilter(Scene& scene) : scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    Scene& scene;
};

typedef std::pair<Actor*, Actor*> ActorPair;
typedef std::pair<Shape*, Shape*> ShapePair; // trigger shape first

struct PendingContact
{
    ActorPair actors;
    uint32_t events = 0;
    std::vector<ContactPoint> points;
    Vector3f sumNormalForce;
};

struct PendingTrigger
{
    ShapePair shapes;
    uint32_t status = 0;
};

// A body with CCD skeletons and its centre-of-mass pose before the sub-step that runs.
struct ContinuousStart
{
    Actor* actor;
    btTransform pose;
};

struct SceneWorld
{
    explicit SceneWorld(Scene& scene);
    ~SceneWorld();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    SceneOverlapFilter filter;
    // Stands for the world in joints with one actor; the scene's own, so it goes with the allocator.
    btRigidBody fixedBody;

    std::map<std::pair<Shape*, Shape*>, uint32_t> shapePairFlags; // ordered by address
    std::map<uint32_t, uint32_t> actorGroupPairFlags;             // key: smaller group << 16 | larger
    // Last step's touching pairs, sorted and unique, and the step's being collected; all keep their
    // storage from step to step. actorsBefore holds last step's touching actor pairs as the manifolds
    // named them (in their order, repeats kept), while they are those of touchingActors: whatever
    // changes touchingActors between steps clears it. actorsSorted is the step's room for sorting.
    std::vector<ActorPair> touchingActors;
    std::vector<ShapePair> touchingTriggers;
    std::vector<ActorPair> actorsNow;
    std::vector<ShapePair> triggersNow;
    std::vector<ActorPair> actorsBefore;
    std::vector<ActorPair> actorsSorted;
    // The step's reports: the first pendingContactCount contacts; the rest keep their point storage.
    std::vector<PendingContact> pendingContacts;
    size_t pendingContactCount = 0;
    std::vector<PendingTrigger> pendingTriggers;
    // The sub-step's swept bodies and the hits of one sweep; both keep their storage.
    std::vector<ContinuousStart> continuousStarts;
    std::vector<SweepHit> continuousHits;
    float lastStep = 0;
};

inline std::pair<Shape*, Shape*> OrderedShapes(Shape* a, Shape* b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}
} // namespace PhysicsKit

namespace PhysicsKit
{
// Bullet's contact-added hook: friction and restitution of a new contact point from the two shapes'
// materials and their combine modes.
bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int part0, int index0,
                             const btCollisionObjectWrapper* wrapper1, int part1, int index1);
// The shape of an actor a manifold point's child index names.
Shape& ShapeOfChild(const btCollisionObject* object, int childIndex);
// The actor behind a broad-phase proxy (null for objects that are not the kit's).
const Actor* ActorOfProxy(btBroadphaseProxy* proxy);
// The shape a ray hit: compound children report their index as the triangle index.
Shape& ShapeOfRayHit(const btCollisionWorld::LocalRayResult& result);
// The kit shape of a description around its collision shape: a WheelShape for a wheel, which the scene
// then steps.
std::unique_ptr<Shape> CreateKitShape(Actor& actor, const ShapeDescription& description,
                                      btCollisionShape* collisionShape, int childIndex);
// The collision shape a description asks for; null when it cannot be built.
btCollisionShape* CreateKitCollisionShape(const ShapeDescription& description);
bool IsShapeTypeValidForBody(int type);
// Appends the hits of one convex shape swept from -> to (SweepFlags), skipping `exclude`'s shapes.
void SweepConvexShape(const SceneWorld& world, const btConvexShape& shape, const btTransform& from,
                      const btTransform& to, uint32_t flags, const Actor* exclude, std::vector<SweepHit>& hits,
                      uint32_t groups = 0xFFFFFFFFu);
} // namespace PhysicsKit

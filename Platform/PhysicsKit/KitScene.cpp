/*
 * Runs a physics scene on a Bullet dynamics world: it turns descriptions into rigid bodies,
 * decides which pairs may touch, steps time and gathers reports and broken joints. Simulate
 * re-filters the pairs if a setting marked the filter dirty, then steps the world; around each
 * internal step the tick callbacks come back into the scene for joints, wheels and the spin limit.
 * Broken joints are only queued there, and ReportBrokenJoints hands them to the user later. The
 * scene owns its actors, joints and materials, so releasing one also has to clear the plain
 * pointers kept in pair lists, wheels and cloths.
 */
#include "Platform/PhysicsKit/KitScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitMeshes.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/KitWheelShape.h"
#include "Platform/PhysicsKit/SceneWorld.h"

namespace PhysicsKit
{
namespace
{
// Bullet calls this before each internal step, with dt the length of that step. The clamp comes
// after the joints and wheels, so it also covers any spin they have set by then; spin the solver
// adds during the step is limited only before the next one.
void ClampAngularVelocities(btDynamicsWorld* world, btScalar dt)
{
    Scene* scene = static_cast<Scene*>(world->getWorldUserInfo());
    scene->BeginContinuousStep();
    scene->PreStepJoints(dt);
    scene->PreStepWheels(dt);
    const float sdkLimit = scene->GetSdk().GetParameter(kParamMaxAngularVelocity);
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
    {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        // Upcast gives null for objects that are not rigid bodies, and static bodies have an
        // inverse mass of 0.
        if (!body || body->getInvMass() == 0)
            continue;
        const Actor* actor = static_cast<const Actor*>(body->getUserPointer());
        // An actor's own limit wins from 0 up; a negative one means it has none and takes the
        // SDK's.
        const float limit = actor && actor->GetMaxAngularVelocity() >= 0 ? actor->GetMaxAngularVelocity() : sdkLimit;
        // A limit of 0 means no limit, so an actor set to 0 spins freely even when the SDK has a
        // positive value. NaN ends here too.
        if (!(limit > 0))
            continue;
        const btVector3& w = body->getAngularVelocity();
        const btScalar length = w.length();
        // Scaling the whole vector keeps the axis of rotation: a spin of 20 with a limit of 5 is
        // multiplied by 0.25.
        if (length > limit)
            body->setAngularVelocity(w * (limit / length));
    }
}

// Bullet calls this after each internal step. The continuous step is ended before projection moves
// any body.
void ProjectJoints(btDynamicsWorld* world, btScalar)
{
    Scene* scene = static_cast<Scene*>(world->getWorldUserInfo());
    scene->EndContinuousStep();
    scene->ProjectJoints();
}

// Bullet centres a height field on its bounds; the kit's grid starts at the local origin.
btTransform HeightFieldOffset(const ShapeDescription& shape)
{
    const HeightField& field = *shape.heightField;
    const Vector3f& s = shape.heightFieldScale;
    const float middle = 0.5f * (static_cast<float>(field.GetMinHeight()) + static_cast<float>(field.GetMaxHeight()));
    // Half the grid's extent: 5 rows at a scale of 2 span 8 metres, so the centre lies 4 along x.
    // Raw heights from -10 to 30 have their middle at 10, which the y scale then turns into
    // metres.
    btVector3 centre(0.5f * static_cast<float>(field.GetRows() - 1) * s.x, middle * s.y,
                     0.5f * static_cast<float>(field.GetColumns() - 1) * s.z);
    // The offset stands on the right, so it is taken in the shape's own frame before the local
    // pose turns and places it.
    return ToBullet(shape.localPose) * btTransform(btQuaternion::getIdentity(), centre);
}

// Gives a new Bullet shape that the caller has to take over, or null when the type is unknown or
// the description cannot be built.
btCollisionShape* CreateCollisionShape(const ShapeDescription& shape)
{
    switch (shape.type)
    {
    case kShapePlane:
        return new btStaticPlaneShape(ToBullet(shape.planeNormal), shape.planeDistance);
    case kShapeSphere:
        return shape.radius > 0 ? new btSphereShape(shape.radius) : nullptr;
    case kShapeBox:
        // The negated test refuses NaN as well as negative extents; zero passes.
        if (!(shape.dimensions.x >= 0 && shape.dimensions.y >= 0 && shape.dimensions.z >= 0))
            return nullptr;
        {
            btBoxShape* box = new btBoxShape(ToBullet(shape.dimensions));
            return box;
        }
    case kShapeCapsule:
        // Bullet's capsule height runs between the centres of the two caps, so 0 is allowed and
        // gives a sphere, and the full length is height + 2 * radius.
        return shape.radius > 0 && shape.height >= 0 ? new btCapsuleShape(shape.radius, shape.height) : nullptr;
    case kShapeConvex:
        if (!shape.convexMesh)
            return nullptr;
        // The hull copies the points, unlike the triangle mesh below, whose tree stays shared.
        return new btConvexHullShape(&shape.convexMesh->GetVertices()->x,
                                     static_cast<int>(shape.convexMesh->GetVertexCount()), sizeof(Vector3f));
    case kShapeTriangleMesh:
        if (!shape.triangleMesh)
            return nullptr;
        // A thin wrapper around the mesh's one tree, so many shapes can use it without building it
        // again. Deleting the wrapper leaves the tree to the mesh.
        return new btScaledBvhTriangleMeshShape(shape.triangleMesh->GetBulletShape(), btVector3(1, 1, 1));
    case kShapeHeightField:
    {
        if (!shape.heightField)
            return nullptr;
        const HeightField& field = *shape.heightField;
        // Bullet takes the height range in metres, after the height scale.
        const float low = static_cast<float>(field.GetMinHeight()) * shape.heightFieldScale.y;
        // A negative height scale turns the range round, hence the min and max below: raw heights
        // -10 and 30 at -0.5 give low 5 and high -15, passed on as -15 and 5.
        const float high = static_cast<float>(field.GetMaxHeight()) * shape.heightFieldScale.y;
        // Bullet's width axis is local X (the rows), its length axis local Z (the columns).
        btHeightfieldTerrainShape* terrain =
            new btHeightfieldTerrainShape(static_cast<int>(field.GetRows()), static_cast<int>(field.GetColumns()),
                                          field.GetBulletHeights(), shape.heightFieldScale.y, std::min(low, high),
                                          std::max(low, high), 1, PHY_SHORT, field.SplitsOnRisingDiagonal());
        // The height scale already went into the constructor, so y stays 1 here; giving it again
        // would scale the heights twice.
        terrain->setLocalScaling(btVector3(shape.heightFieldScale.x, 1, shape.heightFieldScale.z));
        return terrain;
    }
    case kShapeWheel:
        // No geometry of its own: it meets the world only through its suspension ray.
        return IsWheelDescriptionValid(shape.wheel) ? new btEmptyShape() : nullptr;
    default:
        return nullptr;
    }
}

// Lists what a moving body may carry, so a type added to the kit is refused for bodies until it is
// named here.
bool IsValidForBody(int type)
{
    return type == kShapeSphere || type == kShapeBox || type == kShapeCapsule || type == kShapeConvex ||
           type == kShapeWheel;
}

// The lower group goes into the upper half, so both orders find the same entry: groups 2 and 5
// give 0x00020005 either way.
uint32_t GroupPairKey(uint16_t a, uint16_t b)
{
    return a < b ? (static_cast<uint32_t>(a) << 16) | b : (static_cast<uint32_t>(b) << 16) | a;
}

// Values of material 0 in each scene; what is not set here keeps the description's own defaults.
const MaterialDescription kDefaultMaterial = []
{
    MaterialDescription material;
    material.dynamicFriction = 0.5f;
    material.staticFriction = 0.5f;
    return material;
}();
} // namespace

SceneWorld::SceneWorld(Scene& scene)
    : configuration(), dispatcher(&configuration), broadphase(), solver(),
      world(&dispatcher, &broadphase, &solver, &configuration), filter(scene),
      fixedBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr))
{
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // The last argument chooses between before (true) and after (false) the internal step. Each
    // call also overwrites the world's user info, from which both callbacks fetch the scene, so
    // both must pass the same pointer.
    world.setInternalTickCallback(&ClampAngularVelocities, &scene, true);
    world.setInternalTickCallback(&ProjectJoints, &scene, false);
}

SceneWorld::~SceneWorld() = default;

// Takes the place of Bullet's own group and mask test for new pairs, so the masks of a body have
// no say here.
bool SceneOverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const btCollisionObject* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const btCollisionObject* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const Actor* actorA = static_cast<const Actor*>(a->getUserPointer());
    const Actor* actorB = static_cast<const Actor*>(b->getUserPointer());
    // Query objects carry no actor; the query's own callback filters them.
    if (!actorA || !actorB)
        return true;
    return scene.ShouldCollide(*actorA, *actorB);
}

// All groups collide with each other at first. Material 0 must be the first one in the list, since
// CreateMaterial hands out indices from 1 upwards.
Scene::Scene(Sdk& sdk, const SceneDescription& description)
    : m_Sdk(sdk), m_World(new SceneWorld(*this)), m_MaxTimestep(description.maxTimestep),
      m_MaxIterations(description.maxIterations), m_TimingMethod(description.timingMethod)
{
    std::fill(m_GroupCollision, m_GroupCollision + kShapeGroupCount, 0xFFFFFFFFu);
    SetGravity(description.gravity);
    m_Materials.emplace_back(new Material(0, kDefaultMaterial));
    ApplySdkParameters();
}

// Queued breaks point to joints, and joints and cloths can refer to actors, so the actors go last.
// They leave through ReleaseActor, which takes each body out of the Bullet world before the actor
// is destroyed.
Scene::~Scene()
{
    m_BrokenJoints.clear();
    m_Joints.clear();
    m_Cloths.clear();
    while (!m_Actors.empty())
        ReleaseActor(*m_Actors.back());
}

void Scene::SetGravity(const Vector3f& gravity)
{
    m_World->world.setGravity(ToBullet(gravity));
}

Vector3f Scene::GetGravity() const
{
    return FromBullet(m_World->world.getGravity());
}

// Refused values leave the old timing in force, and the negated test catches NaN too. In Simulate,
// any method other than kTimingVariable means fixed steps.
void Scene::SetTiming(float maxTimestep, int maxIterations, int method)
{
    if (!(maxTimestep > 0) || maxIterations < 1)
    {
        m_Sdk.ReportError(kErrorInvalidParameter,
                          "Scene::SetTiming: the sub-step must be positive and at least one allowed", __FILE__,
                          __LINE__);
        return;
    }
    m_MaxTimestep = maxTimestep;
    m_MaxIterations = maxIterations;
    m_TimingMethod = method;
}

// Gives code outside this file the same builder that CreateActor uses; callers own the result and
// must expect null.
btCollisionShape* CreateKitCollisionShape(const ShapeDescription& description)
{
    return CreateCollisionShape(description);
}

bool IsShapeTypeValidForBody(int type)
{
    return IsValidForBody(type);
}

// Checks the description, builds the shapes, then the body, and adds the body to the world only
// near the end, because Bullet can ask the overlap filter about it as soon as it is added. By then
// the shapes, flags and user pointer have to be in place. A bad description is reported and gives
// null.
Actor* Scene::CreateActor(const ActorDescription& description)
{
    if (description.shapes.empty() && !description.hasBody)
    {
        m_Sdk.ReportError(kErrorInvalidParameter, "Scene::CreateActor: an actor needs at least one shape", __FILE__,
                          __LINE__);
        return nullptr;
    }
    const bool dynamic = description.hasBody;
    // A body's shapes come and go, so it always keeps a compound of them.
    bool needsCompound = dynamic || description.shapes.size() > 1;
    for (const ShapeDescription& shape : description.shapes)
    {
        if (dynamic && !IsValidForBody(shape.type))
        {
            m_Sdk.ReportError(kErrorInvalidParameter,
                              "Scene::CreateActor: planes, triangle meshes and height fields cannot move", __FILE__,
                              __LINE__);
            return nullptr;
        }
        if (!dynamic && shape.type == kShapeWheel)
        {
            m_Sdk.ReportError(kErrorInvalidParameter, "Scene::CreateActor: a wheel needs a dynamic actor", __FILE__,
                              __LINE__);
            return nullptr;
        }
        // A single static shape at the identity pose can be the body's shape itself. Any other
        // pose needs a compound to hold it, and a height field always has its centring offset.
        needsCompound = needsCompound || !IsIdentity(shape.localPose) || shape.type == kShapeHeightField;
    }

    // A new actor's proxy meets the filter when it is added; its shapes' settings need no refresh.
    const bool filterWasDirty = m_FilterDirty;
    std::unique_ptr<Actor> actor(new Actor(*this, dynamic));
    btCompoundShape* compound =
        needsCompound ? new btCompoundShape(true, static_cast<int>(description.shapes.size())) : nullptr;
    btCollisionShape* root = nullptr;
    bool allTriggers = true;
    for (size_t i = 0; i < description.shapes.size(); ++i)
    {
        const ShapeDescription& shapeDescription = description.shapes[i];
        btCollisionShape* collisionShape = CreateCollisionShape(shapeDescription);
        if (!collisionShape)
        {
            m_Sdk.ReportError(kErrorInvalidParameter, "Scene::CreateActor: invalid shape description", __FILE__,
                              __LINE__);
            // The shapes added so far belong to the actor and go with it; the compound has not
            // been passed to AttachBody yet, so it is deleted here.
            actor.reset();
            delete compound;
            m_FilterDirty = filterWasDirty;
            return nullptr;
        }
        std::unique_ptr<Shape> shape = CreateKitShape(*actor, shapeDescription, collisionShape, static_cast<int>(i));
        allTriggers = allTriggers && shape->IsTrigger();
        if (compound)
        {
            btTransform local = shapeDescription.type == kShapeHeightField ? HeightFieldOffset(shapeDescription)
                                                                           : ToBullet(shapeDescription.localPose);
            // Children are added in the same order as the actor's shapes, so shape i starts out as
            // child i.
            compound->addChildShape(local, collisionShape);
        }
        else
            root = collisionShape;
        actor->AddShape(std::move(shape));
    }
    if (compound)
        root = compound;

    BodyDescription bodyDescription = description.body;
    // An inertia of zero asks for one worked out from the shapes; Bullet estimates that of a
    // compound from its bounding box. The floor of 1e-6 keeps a mass of 0 from giving zero
    // inertia, and a body without shapes takes (1, 1, 1).
    if (dynamic && bodyDescription.massSpaceInertia == Vector3f(0, 0, 0))
    {
        btVector3 inertia(1, 1, 1);
        if (!description.shapes.empty())
            root->calculateLocalInertia(std::max(bodyDescription.mass, 1e-6f), inertia);
        bodyDescription.massSpaceInertia = FromBullet(inertia);
    }
    // Even a dynamic actor's body starts with mass 0; its body description is applied afterwards
    // by ApplyBody.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, root, btVector3(0, 0, 0));
    info.m_startWorldTransform = ToBullet(description.globalPose);
    btRigidBody* body = new btRigidBody(info);
    // The filter finds the actor through this pointer. A body added to the world without it would
    // pass the filter against everything.
    body->setUserPointer(actor.get());
    // Bullet calls its contact-added callback only for pairs in which at least one object has this
    // flag.
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // One solid shape is enough to keep the contact response of the whole body. An actor without
    // shapes counts as all triggers.
    if (allTriggers)
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    actor->AttachBody(body, compound);
    if (dynamic)
    {
        actor->ApplyBody(bodyDescription);
        // The body frame is the centre of mass: children sit at their poses seen from it.
        if (!IsIdentity(bodyDescription.massLocalPose))
        {
            // Moving the body to its mass centre would carry the shapes along, so each child takes
            // the inverse pose to stay where the description put it. With the mass centre 1 up, a
            // child at height 3 moves to 2, and 1 + 2 is 3 again. The compound exists here because
            // every dynamic actor gets one.
            body->setWorldTransform(ToBullet(description.globalPose) * ToBullet(bodyDescription.massLocalPose));
            const btTransform toMass = ToBullet(bodyDescription.massLocalPose).inverse();
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                compound->updateChildTransform(i, toMass * compound->getChildTransform(i), false);
            // The false above put this off, so the bounds are worked out once instead of once per
            // child.
            compound->recalculateLocalAabb();
        }
        actor->ApplyRootShape();
    }
    actor->SetGroup(description.group);
    actor->SetUserData(description.userData);
    actor->SetSolverIterationCount(bodyDescription.solverIterationCount);
    m_World->world.addRigidBody(body);
    // addRigidBody gives a moving body the world's gravity, so a body that wants none must be set
    // after it, not before.
    if (dynamic)
        body->setGravity((actor->GetBodyFlags() & (kBodyDisableGravity | kBodyKinematic))
                             ? btVector3(0, 0, 0)
                             : m_World->world.getGravity());
    m_Actors.push_back(std::move(actor));
    // Drops a dirty mark set while building, but keeps one from before, so that earlier changes
    // still reach the other actors.
    m_FilterDirty = filterWasDirty;
    return m_Actors.back().get();
}

// Clears what points at the actor before destroying it. Its joints are detached but stay in the
// scene until they are released themselves. The erase at the end destroys the actor, so the
// caller's reference is dead on return.
void Scene::ReleaseActor(Actor& actor)
{
    auto it = std::find_if(m_Actors.begin(), m_Actors.end(),
                           [&](const std::unique_ptr<Actor>& candidate) { return candidate.get() == &actor; });
    if (it == m_Actors.end())
    {
        m_Sdk.ReportError(kErrorInvalidOperation, "Scene::ReleaseActor: the actor is not in this scene", __FILE__,
                          __LINE__);
        return;
    }
    for (const std::unique_ptr<Joint>& joint : m_Joints)
        if (joint->UsesActor(actor))
            joint->DetachActor(actor);
    m_World->world.removeRigidBody(actor.GetBody());
    // Has to run while the shapes still exist, since it asks each stored shape for its actor.
    ForgetShapePairs(actor);
    for (int i = 0; i < actor.GetShapeCount(); ++i)
    {
        for (const std::unique_ptr<Cloth>& cloth : m_Cloths)
            cloth->ForgetShape(actor.GetShape(i));
        ForgetWheelsOf(actor.GetShape(i));
    }
    m_Actors.erase(it);
}

// Counts shapes, not actors: static actors with 3 shapes and 1 shape give 4.
int Scene::GetStaticShapeCount() const
{
    int count = 0;
    for (const std::unique_ptr<Actor>& actor : m_Actors)
        if (!actor->IsDynamic())
            count += actor->GetShapeCount();
    return count;
}

// Fills the lowest freed slot before growing the list, so an index that belonged to a released
// material can come to name a new one. Slot 0 is passed over. At 65535 entries, with indices 0 to
// 65534 taken, it gives up.
Material* Scene::CreateMaterial(const MaterialDescription& description)
{
    for (size_t i = 1; i < m_Materials.size(); ++i)
        if (!m_Materials[i])
        {
            m_Materials[i].reset(new Material(static_cast<uint16_t>(i), description));
            return m_Materials[i].get();
        }
    if (m_Materials.size() >= 0xFFFF)
    {
        m_Sdk.ReportError(kErrorOutOfMemory, "Scene::CreateMaterial: no material index left", __FILE__, __LINE__);
        return nullptr;
    }
    m_Materials.emplace_back(new Material(static_cast<uint16_t>(m_Materials.size()), description));
    return m_Materials.back().get();
}

void Scene::ReleaseMaterial(Material& material)
{
    const uint16_t index = material.GetMaterialIndex();
    if (index == 0 || index >= m_Materials.size() || m_Materials[index].get() != &material)
        return;
    // Emptying the slot instead of erasing it keeps the indices of all later materials, by which
    // shapes name them.
    m_Materials[index].reset();
}

void Scene::SetGroupCollisionFlag(uint16_t a, uint16_t b, bool collide)
{
    if (a >= kShapeGroupCount || b >= kShapeGroupCount)
    {
        m_Sdk.ReportError(kErrorInvalidParameter, "Scene::SetGroupCollisionFlag: groups are 0 to 31", __FILE__,
                          __LINE__);
        return;
    }
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    // Both rows are written because a lookup reads only the first group's row: for groups 3 and 5,
    // row 3 changes bit 5 and row 5 changes bit 3.
    m_GroupCollision[a] = collide ? (m_GroupCollision[a] | bitB) : (m_GroupCollision[a] & ~bitB);
    m_GroupCollision[b] = collide ? (m_GroupCollision[b] | bitA) : (m_GroupCollision[b] & ~bitA);
    // Pairs that already overlap were filtered under the old table; the next Simulate has them
    // filtered again.
    m_FilterDirty = true;
}

// A group out of range reads as not colliding, and ShapesCollide then refuses the pair.
bool Scene::GetGroupCollisionFlag(uint16_t a, uint16_t b) const
{
    if (a >= kShapeGroupCount || b >= kShapeGroupCount)
        return false;
    return (m_GroupCollision[a] >> b) & 1u;
}

// ShouldCollide does not read these flags, so the filter needs no refresh here.
void Scene::SetActorGroupPairFlags(uint16_t a, uint16_t b, uint32_t flags)
{
    m_World->actorGroupPairFlags[GroupPairKey(a, b)] = flags;
}

uint32_t Scene::GetActorGroupPairFlags(uint16_t a, uint16_t b) const
{
    auto it = m_World->actorGroupPairFlags.find(GroupPairKey(a, b));
    return it == m_World->actorGroupPairFlags.end() ? 0 : it->second;
}

void Scene::SetShapePairFlags(Shape& a, Shape& b, uint32_t flags)
{
    // No entry reads back as 0, so storing a 0 would add nothing, and an empty map lets
    // ShapesCollide answer early.
    if (flags)
        m_World->shapePairFlags[OrderedShapes(&a, &b)] = flags;
    else
        m_World->shapePairFlags.erase(OrderedShapes(&a, &b));
    m_FilterDirty = true;
}

uint32_t Scene::GetShapePairFlags(Shape& a, Shape& b) const
{
    auto it = m_World->shapePairFlags.find(OrderedShapes(&a, &b));
    return it == m_World->shapePairFlags.end() ? 0 : it->second;
}

bool Scene::ShapesCollide(const Shape& a, const Shape& b) const
{
    // Two triggers do not meet, while a trigger and a solid shape still can.
    if (a.IsTrigger() && b.IsTrigger())
        return false;
    if (!GetGroupCollisionFlag(a.GetGroup(), b.GetGroup()))
        return false;
    if (m_World->shapePairFlags.empty())
        return true;
    // The map's key holds non-const pointers; the casts serve only this lookup and nothing is
    // changed through them.
    auto it = m_World->shapePairFlags.find(OrderedShapes(const_cast<Shape*>(&a), const_cast<Shape*>(&b)));
    return it == m_World->shapePairFlags.end() || !(it->second & kIgnorePair);
}

// Bullet filters whole bodies, so one shape pair that may collide lets the two actors through,
// along with their other shape pairs. An actor without shapes collides with nothing, and the
// disable flag on either actor is enough to refuse.
bool Scene::ShouldCollide(const Actor& a, const Actor& b) const
{
    if (&a == &b || (!a.IsDynamic() && !b.IsDynamic()))
        return false;
    if ((a.GetActorFlags() | b.GetActorFlags()) & kActorDisableCollision)
        return false;
    for (int i = 0; i < a.GetShapeCount(); ++i)
        for (int j = 0; j < b.GetShapeCount(); ++j)
            if (ShapesCollide(a.GetShape(i), b.GetShape(j)))
                return true;
    return false;
}

// Works through the shapes' owners, so the actor and all its shapes must still be alive. Erasing
// returns the next iterator, as the erased one can no longer be advanced.
void Scene::ForgetShapePairs(const Actor& actor)
{
    for (auto it = m_World->shapePairFlags.begin(); it != m_World->shapePairFlags.end();)
    {
        if (&it->first.first->GetActor() == &actor || &it->first.second->GetActor() == &actor)
            it = m_World->shapePairFlags.erase(it);
        else
            ++it;
    }
    std::vector<ActorPair>& actors = m_World->touchingActors;
    actors.erase(std::remove_if(actors.begin(), actors.end(),
                                [&actor](const ActorPair& pair)
                                { return pair.first == &actor || pair.second == &actor; }),
                 actors.end());
    m_World->actorsBefore.clear(); // no longer the touching pairs; a new actor may take the address

    std::vector<ShapePair>& triggers = m_World->touchingTriggers;
    triggers.erase(std::remove_if(triggers.begin(), triggers.end(),
                                  [&actor](const ShapePair& pair)
                                  { return &pair.first->GetActor() == &actor || &pair.second->GetActor() == &actor; }),
                   triggers.end());
}

// Serves a single shape rather than a whole actor. The touching actor pairs stay as they are,
// since they name actors and not shapes.
void Scene::ForgetShape(const Shape& shape)
{
    ForgetWheelsOf(shape);
    for (const std::unique_ptr<Cloth>& cloth : m_Cloths)
        cloth->ForgetShape(shape);
    for (auto it = m_World->shapePairFlags.begin(); it != m_World->shapePairFlags.end();)
        it = (it->first.first == &shape || it->first.second == &shape) ? m_World->shapePairFlags.erase(it)
                                                                       : std::next(it);
    std::vector<ShapePair>& triggers = m_World->touchingTriggers;
    triggers.erase(std::remove_if(triggers.begin(), triggers.end(),
                                  [&shape](const ShapePair& pair)
                                  { return pair.first == &shape || pair.second == &shape; }),
                   triggers.end());
}

// Bullet asks the filter only when a pair first overlaps; re-inserting every proxy makes it ask again.
void Scene::RefreshFilteredPairs()
{
    m_FilterDirty = false;
    for (const std::unique_ptr<Actor>& actor : m_Actors)
    {
        bool allTriggers = true;
        for (int i = 0; i < actor->GetShapeCount(); ++i)
            allTriggers = allTriggers && actor->GetShape(i).IsTrigger();
        btRigidBody* body = actor->GetBody();
        int flags = body->getCollisionFlags();
        // Shapes may have become triggers or stopped being triggers since the last refresh, so the
        // flag is set or cleared anew.
        flags = allTriggers ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                            : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setCollisionFlags(flags);
        // This also throws away the body's cached contacts, a reason to do it only after a setting
        // has changed.
        m_World->world.refreshBroadphaseProxy(body);
    }
}

void Scene::ApplySdkParameters()
{
    btContactSolverInfo& info = m_World->world.getSolverInfo();
    info.m_linearSlop = std::max(0.0f, m_Sdk.GetParameter(kParamMinPenetrationForPenalty));
    // The kit gives the bounce threshold as a negative speed and Bullet wants it positive: -2
    // becomes 2, and a positive value becomes 0.
    info.m_restitutionVelocityThreshold = std::max(0.0f, -m_Sdk.GetParameter(kParamBounceThreshold));
    // The kit keeps squared sleep speeds while Bullet takes plain ones: 0.0225 becomes 0.15. An
    // actor's own value, from 0 up, goes before these.
    const float linear = std::sqrt(std::max(0.0f, m_Sdk.GetParameter(kParamSleepLinearVelocitySquared)));
    const float angular = std::sqrt(std::max(0.0f, m_Sdk.GetParameter(kParamSleepAngularVelocitySquared)));
    for (const std::unique_ptr<Actor>& actor : m_Actors)
        if (actor->IsDynamic())
            actor->GetBody()->setSleepingThresholds(
                actor->GetSleepLinearVelocity() >= 0 ? actor->GetSleepLinearVelocity() : linear,
                actor->GetSleepAngularVelocity() >= 0 ? actor->GetSleepAngularVelocity() : angular);
}

// With fixed timing Bullet carries the remainder over: 0.05 seconds at steps of 0.02 run two steps
// and keep 0.01 for the next call. Time beyond the allowed number of steps is lost.
void Scene::Simulate(float dt)
{
    if (!(dt >= 0) || !std::isfinite(dt))
    {
        m_Sdk.ReportError(kErrorInvalidParameter, "Scene::Simulate: the time step must be finite and not negative",
                          __FILE__, __LINE__);
        return;
    }
    if (m_FilterDirty)
        RefreshFilteredPairs();
    // Emptied once per call and not per internal step, so what the steps add is still there for
    // CollectReports.
    m_World->pendingContactCount = 0;
    m_World->pendingTriggers.clear();
    m_World->lastStep = dt;
    // A step of zero moves nothing but still finds the contacts at the current poses.
    if (dt == 0)
        m_World->world.performDiscreteCollisionDetection();
    else if (m_TimingMethod == kTimingVariable)
    {
        // Splits dt evenly: 0.05 with a maximum of 0.02 needs ceil(2.5) = 3 steps. If only 2 are
        // allowed, each lasts 0.025, so the cap on the count wins over the maximum length.
        const int steps = std::min(m_MaxIterations, std::max(1, static_cast<int>(std::ceil(dt / m_MaxTimestep))));
        // With 0 sub-steps Bullet takes the time given as one whole step and carries nothing over.
        for (int i = 0; i < steps; ++i)
            m_World->world.stepSimulation(dt / static_cast<float>(steps), 0);
    }
    else
        m_World->world.stepSimulation(dt, m_MaxIterations, m_MaxTimestep);
    // Cloths come after the world, so they meet the bodies at their new poses.
    if (dt > 0)
        StepCloths(dt);
    CollectReports();
    CollectBrokenJoints();
}

Joint* Scene::CreateJoint(const JointDescription& description)
{
    for (Actor* actor : description.actors)
        if (actor && &actor->GetScene() != this)
        {
            m_Sdk.ReportError(kErrorInvalidParameter, "Scene::CreateJoint: an actor belongs to another scene", __FILE__,
                              __LINE__);
            return nullptr;
        }
    // One null actor stands for the world; two nulls would leave nothing to hold.
    if ((!description.actors[0] && !description.actors[1]) || description.actors[0] == description.actors[1])
    {
        m_Sdk.ReportError(kErrorInvalidParameter,
                          "Scene::CreateJoint: a joint needs two different actors or one and the world", __FILE__,
                          __LINE__);
        return nullptr;
    }
    m_Joints.emplace_back(new Joint(*this, description));
    return m_Joints.back().get();
}

void Scene::ReleaseJoint(Joint& joint)
{
    auto it = std::find_if(m_Joints.begin(), m_Joints.end(),
                           [&](const std::unique_ptr<Joint>& candidate) { return candidate.get() == &joint; });
    if (it == m_Joints.end())
    {
        m_Sdk.ReportError(kErrorInvalidOperation, "Scene::ReleaseJoint: the joint is not in this scene", __FILE__,
                          __LINE__);
        return;
    }
    // A queued break keeps a plain pointer to its joint, so it has to go before the joint does.
    m_BrokenJoints.erase(std::remove_if(m_BrokenJoints.begin(), m_BrokenJoints.end(),
                                        [&](const BrokenJoint& broken) { return broken.joint == &joint; }),
                         m_BrokenJoints.end());
    m_Joints.erase(it);
}

// The list does not own the wheels; ForgetWheelsOf must take one out before it is destroyed.
void Scene::AddWheel(WheelShape& wheel)
{
    m_Wheels.push_back(&wheel);
}

// A going shape leaves the wheel list, and no wheel keeps it as its contact.
void Scene::ForgetWheelsOf(const Shape& shape)
{
    // Any kind of shape may be passed: one that is not a wheel matches nothing here and is only
    // dropped as a contact below.
    m_Wheels.erase(std::remove(m_Wheels.begin(), m_Wheels.end(), &shape), m_Wheels.end());
    for (WheelShape* wheel : m_Wheels)
        wheel->ForgetShape(shape);
}

// Three separate passes: no tyre step starts until every wheel has its suspension done, and no
// wheel applies its tyres until all tyre steps are finished.
void Scene::PreStepWheels(float dt)
{
    for (WheelShape* wheel : m_Wheels)
        wheel->StepSuspension(dt);
    for (WheelShape* wheel : m_Wheels)
        wheel->StepTires(dt);
    for (WheelShape* wheel : m_Wheels)
        wheel->ApplyTires();
}

void Scene::PreStepJoints(float dt)
{
    for (const std::unique_ptr<Joint>& joint : m_Joints)
        joint->PreStep(dt);
}

void Scene::ProjectJoints()
{
    for (const std::unique_ptr<Joint>& joint : m_Joints)
        joint->Project();
}

// Only marks and queues. The joint stays in m_Joints, because the loop is still walking that list
// and the user has not been asked yet.
void Scene::CollectBrokenJoints()
{
    for (const std::unique_ptr<Joint>& joint : m_Joints)
    {
        float force = 0;
        if (joint->CheckBroken(force))
        {
            joint->MarkBroken();
            m_BrokenJoints.push_back(BrokenJoint{joint.get(), force});
        }
    }
}

// The notify may not release joints itself; the kit releases each one it agrees to after the call.
void Scene::ReportBrokenJoints()
{
    std::vector<BrokenJoint> broken;
    // Taking the queue into a local list lets ReleaseJoint erase from m_BrokenJoints without
    // disturbing the loop below.
    broken.swap(m_BrokenJoints);
    for (const BrokenJoint& entry : broken)
    {
        // Without a notify object each broken joint is released. With one its answer decides, and
        // a joint it wants to keep remains in the scene.
        const bool release = !m_UserNotify || m_UserNotify->OnJointBreak(entry.force, entry.joint->GetUserData());
        if (release)
            ReleaseJoint(*entry.joint);
    }
}
} // namespace PhysicsKit

/*
 * Keeps the 2D physics module's state in one function-local static and builds, steps, renews and
 * tears it down. Registering the classes hooks module creation and clean-up to Physics2DSettings,
 * so the world's lifetime follows that class's callbacks. Once created, the module is driven by
 * two player loop slots, which forward to the manager. The accessors read the same state at each
 * call, and a non-null manager is what marks the module as running.
 */
#include "Runtime/Physics2D/Physics2DModule.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Joints/DistanceJoint2D.h"
#include "Runtime/Physics2D/Joints/HingeJoint2D.h"
#include "Runtime/Physics2D/Joints/SliderJoint2D.h"
#include "Runtime/Physics2D/Joints/SpringJoint2D.h"
#include "Runtime/Physics2D/Joints/WheelJoint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/TriggerOverlaps2D.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"

namespace
{
// The filter, listener and overlaps are held by value so that they outlive any world: Box2D stores
// only the address of the filter and listener, and a renewed world gets the same two objects
// again. The three raw pointers are released by CleanupPhysics2DModule, not by a destructor.
struct Physics2DModuleState
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    ContactFilter2D contactFilter;
    CollisionListener2D collisionListener;
    TriggerOverlaps2D triggerOverlaps;
};

Physics2DModuleState& ModuleState()
{
    static Physics2DModuleState s_State;
    return s_State;
}

// Shared by start-up and renewal, so both give the same starting point. The ground uses the
// default b2BodyDef, a static body at the origin, and gets no owner in its user data.
void CreateWorld(Physics2DModuleState& state, const b2Vec2& gravity)
{
    state.world = new b2World(gravity);
    state.world->SetContactFilter(&state.contactFilter);
    state.world->SetContactListener(&state.collisionListener);
    b2BodyDef ground;
    state.groundBody = state.world->CreateBody(&ground);
}

void StepPhysics2D()
{
    if (Physics2DManager* manager = ModuleState().manager)
        manager->Step();
}

void InterpolatePhysics2D()
{
    if (Physics2DManager* manager = ModuleState().manager)
        manager->InterpolatePoses();
}

void InitializePhysics2DSettingsClass()
{
    RegisterFieldRename("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    InitializePhysics2DModule();
}

// Adapter to the function type the module descriptor takes; the int is ignored.
void RegisterPhysics2DModuleClasses(int)
{
    RegisterPhysics2DClasses();
}
} // namespace

void RegisterPhysics2DClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Physics2DSettings, &InitializePhysics2DSettingsClass, nullptr,
                                        &CleanupPhysics2DModule);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Rigidbody2D, &Rigidbody2D::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Collider2D, &Collider2D::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(CircleCollider2D);
    NORVO_REGISTER_CLASS(BoxCollider2D);
    NORVO_REGISTER_CLASS(EdgeCollider2D);
    NORVO_REGISTER_CLASS(PolygonColliderBase2D);
    NORVO_REGISTER_CLASS(PolygonCollider2D);
    NORVO_REGISTER_CLASS(Joint2D);
    NORVO_REGISTER_CLASS(AnchoredJoint2D);
    NORVO_REGISTER_CLASS(SpringJoint2D);
    NORVO_REGISTER_CLASS(DistanceJoint2D);
    NORVO_REGISTER_CLASS(HingeJoint2D);
    NORVO_REGISTER_CLASS(SliderJoint2D);
    NORVO_REGISTER_CLASS(WheelJoint2D);
    NORVO_REGISTER_CLASS(PhysicsMaterial2D);
}

ModuleDescriptor GetPhysics2DModuleDescriptor()
{
    return ModuleDescriptor{&RegisterPhysics2DModuleClasses, nullptr};
}

void InitializePhysics2DModule()
{
    Physics2DModuleState& state = ModuleState();
    if (state.manager)
        return;
    state.manager = new Physics2DManager();
    SetIPhysics2D(state.manager);
    CreateWorld(state, b2Vec2(0.0f, -9.81f));
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physics2DAfterFixedSteps = &InterpolatePhysics2D;
    hooks.physics2DFixedStep = &StepPhysics2D;
}

// Owners are told to drop their pointers while the world is still alive, because its lists are
// what lead to them. Each loop reads GetNext after the call, so the Forget functions must not
// destroy the Box2D object they let go of. With the manager null again at the end,
// InitializePhysics2DModule can build the module anew.
void CleanupPhysics2DModule()
{
    Physics2DModuleState& state = ModuleState();
    if (state.world)
    {
        // Components outlive the world at shutdown: they must not keep pointers into it.
        for (b2Joint* joint = state.world->GetJointList(); joint; joint = joint->GetNext())
            if (Joint2D* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
                owner->ForgetJoint();
        // Fixture user data holds a Behaviour pointer, so it is read back as exactly that type
        // before the downcast to Collider2D. The call is made per fixture: a collider owning three
        // gets three calls, so ForgetFixtures has to tolerate repeats.
        for (b2Body* body = state.world->GetBodyList(); body; body = body->GetNext())
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                if (Behaviour* owner = reinterpret_cast<Behaviour*>(fixture->GetUserData().pointer))
                    static_cast<Collider2D*>(owner)->ForgetFixtures();
        for (b2Body* body = state.world->GetBodyList(); body; body = body->GetNext())
            if (Rigidbody2D* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
                owner->ForgetBody();
    }
    // Box2D ends every contact as the world goes; nothing may report them.
    if (state.world)
        state.world->SetContactListener(nullptr);
    state.collisionListener.Clear();
    state.triggerOverlaps.Clear();
    delete state.world;
    state.world = nullptr;
    state.groundBody = nullptr;
    delete state.manager;
    state.manager = nullptr;
    SetIPhysics2D(nullptr);
}

// Pointers obtained earlier from GetPhysics2DWorld or GetPhysics2DGroundBody dangle after a
// renewal, so callers must fetch them again. The manager stays, and with it the ignored collider
// pairs.
void RenewPhysics2DWorldIfEmpty()
{
    Physics2DModuleState& state = ModuleState();
    b2World* world = state.world;
    // The one permitted body is the ground: with a single other body left the count is 2 and the
    // world is kept. The null test comes first because the later tests dereference the world and
    // its ground body.
    if (!world || world->IsLocked() || world->GetBodyCount() != 1 || world->GetJointCount() != 0 ||
        state.groundBody->GetFixtureList())
        return;
    // Only the bare ground body is left, and nothing outside the module points into the world.
    const b2Vec2 gravity = world->GetGravity();
    world->SetContactListener(nullptr);
    delete world;
    // Gravity was copied by value before the delete. Any other setting made on the old b2World
    // falls back to Box2D's default.
    CreateWorld(state, gravity);
}

Physics2DManager* GetPhysics2DManager()
{
    return ModuleState().manager;
}

b2World* GetPhysics2DWorld()
{
    return ModuleState().world;
}

b2Body* GetPhysics2DGroundBody()
{
    return ModuleState().groundBody;
}

// Returns a reference, valid even while no world exists, because the filter is part of the static
// state.
ContactFilter2D& GetContactFilter2D()
{
    return ModuleState().contactFilter;
}

// The listener object itself always exists, so the manager decides whether it is handed out.
CollisionListener2D* GetCollisionListener2D()
{
    return ModuleState().manager ? &ModuleState().collisionListener : nullptr;
}

TriggerOverlaps2D* GetTriggerOverlaps2D()
{
    return ModuleState().manager ? &ModuleState().triggerOverlaps : nullptr;
}

void UpdatePhysics2DTriggerOverlaps()
{
    Physics2DModuleState& state = ModuleState();
    if (state.manager && state.world)
        state.triggerOverlaps.Update(*state.world, state.contactFilter, state.collisionListener);
}

void ReportPhysics2DCollisions()
{
    if (!ModuleState().manager)
        return;
    // The earlier value is put back rather than false, so a caller that had already forbidden
    // immediate destruction still has it forbidden afterwards.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetForbidImmediateDestroy(true);
    ModuleState().collisionListener.ReportCollisions();
    SetForbidImmediateDestroy(wasForbidden);
}

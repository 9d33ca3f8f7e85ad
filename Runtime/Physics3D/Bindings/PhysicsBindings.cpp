// The native side of NorvoEngine.Physics: the world's settings and its queries. Queries normalise
// their direction here and answer nothing, without asking the kit, for one of length 1e-5 or less.
#include "Runtime/Physics3D/Bindings/PhysicsBindings.h"

#include <cmath>
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Physics3D/Bindings/ManagedRaycastHit.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/PhysicsManager.h"

namespace
{
const float kMinQueryDirectionLength = 1e-5f;

// The unit direction, or false for one too short to have a direction.
bool NormalisedDirection(const Vector3f& direction, Vector3f& unit)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(length > kMinQueryDirectionLength))
        return false;
    unit = Vector3f(direction.x / length, direction.y / length, direction.z / length);
    return true;
}

void Physics_INTERNAL_get_gravity(Vector3f* value)
{
    *value = GetPhysicsManager().GetGravity();
}

void Physics_INTERNAL_set_gravity(Vector3f* value)
{
    GetPhysicsManager().SetGravity(*value);
}

#define NORVO_PHYSICS_FLOAT_SETTING(Name, Getter, Setter)                                                              \
    float Physics_get_##Name()                                                                                         \
    {                                                                                                                  \
        return GetPhysicsManager().Getter();                                                                           \
    }                                                                                                                  \
    void Physics_set_##Name(float value)                                                                               \
    {                                                                                                                  \
        GetPhysicsManager().Setter(value);                                                                             \
    }

NORVO_PHYSICS_FLOAT_SETTING(minPenetrationForPenalty, GetMinPenetrationForPenalty, SetMinPenetrationForPenalty)
NORVO_PHYSICS_FLOAT_SETTING(bounceThreshold, GetBounceThreshold, SetBounceThreshold)
NORVO_PHYSICS_FLOAT_SETTING(sleepVelocity, GetSleepVelocity, SetSleepVelocity)
NORVO_PHYSICS_FLOAT_SETTING(sleepAngularVelocity, GetSleepAngularVelocity, SetSleepAngularVelocity)
NORVO_PHYSICS_FLOAT_SETTING(maxAngularVelocity, GetMaxAngularVelocity, SetMaxAngularVelocity)

int Physics_get_solverIterationCount()
{
    return GetPhysicsManager().GetSolverIterationCount();
}

void Physics_set_solverIterationCount(int count)
{
    GetPhysicsManager().SetSolverIterationCount(count);
}

// A setting the kit no longer has: reads 0, writes nothing.
float Physics_get_penetrationPenaltyForce()
{
    return 0;
}

void Physics_set_penetrationPenaltyForce(float) {}

MonoBoolean Physics_Internal_Raycast(Vector3f* origin, Vector3f* direction, ManagedRaycastHit* hit, float distance,
                                     int layerMask)
{
    hit->collider = nullptr;
    Ray ray;
    ray.m_Origin = *origin;
    if (!NormalisedDirection(*direction, ray.m_Direction))
        return false;
    RaycastHitRecord record;
    if (!GetPhysicsManager().Raycast(ray, distance, record, static_cast<uint32_t>(layerMask)))
        return false;
    ToManagedRaycastHit(record, *hit);
    return true;
}

MonoBoolean Physics_Internal_RaycastTest(Vector3f* origin, Vector3f* direction, float distance, int layerMask)
{
    Ray ray;
    ray.m_Origin = *origin;
    if (!NormalisedDirection(*direction, ray.m_Direction))
        return false;
    return GetPhysicsManager().RaycastTest(ray, distance, static_cast<uint32_t>(layerMask));
}

MonoBoolean Physics_Internal_CapsuleCast(Vector3f* point1, Vector3f* point2, float radius, Vector3f* direction,
                                         ManagedRaycastHit* hit, float distance, int layerMask)
{
    hit->collider = nullptr;
    Vector3f unit;
    if (!NormalisedDirection(*direction, unit))
        return false;
    RaycastHitRecord record;
    if (!GetPhysicsManager().CapsuleCast(*point1, *point2, radius, unit, distance, record,
                                         static_cast<uint32_t>(layerMask)))
        return false;
    ToManagedRaycastHit(record, *hit);
    return true;
}

ScriptingArray* Physics_RaycastAll(Vector3f* origin, Vector3f* direction, float distance, int layerMask)
{
    Ray ray;
    ray.m_Origin = *origin;
    if (!NormalisedDirection(*direction, ray.m_Direction))
        return EmptyHitArray();
    return HitsToManagedArray(GetPhysicsManager().RaycastAll(ray, distance, static_cast<uint32_t>(layerMask)));
}

ScriptingArray* Physics_CapsuleCastAll(Vector3f* point1, Vector3f* point2, float radius, Vector3f* direction,
                                       float distance, int layerMask)
{
    Vector3f unit;
    if (!NormalisedDirection(*direction, unit))
        return EmptyHitArray();
    return HitsToManagedArray(
        GetPhysicsManager().CapsuleCastAll(*point1, *point2, radius, unit, distance, static_cast<uint32_t>(layerMask)));
}

ScriptingArray* Physics_OverlapSphere(Vector3f* position, float radius, int layerMask)
{
    const std::vector<Collider*>& found =
        GetPhysicsManager().OverlapSphere(*position, radius, static_cast<uint32_t>(layerMask));
    std::vector<Object*> objects(found.begin(), found.end());
    return ObjectVectorToScriptingArray(objects, Scripting::GetEngineClass("Collider", false));
}

MonoBoolean Physics_CheckSphere(Vector3f* position, float radius, int layerMask)
{
    return GetPhysicsManager().CheckSphere(*position, radius, static_cast<uint32_t>(layerMask));
}

MonoBoolean Physics_CheckCapsule(Vector3f* start, Vector3f* end, float radius, int layerMask)
{
    return GetPhysicsManager().CheckCapsule(*start, *end, radius, static_cast<uint32_t>(layerMask));
}

void Physics_IgnoreCollision(ScriptingObject* first, ScriptingObject* second, MonoBoolean ignore)
{
    Collider* a = ScriptingObjectToObjectOrThrow<Collider>(first);
    if (!a)
        return;
    Collider* b = ScriptingObjectToObjectOrThrow<Collider>(second);
    if (!b)
        return;
    GetPhysicsManager().IgnoreCollision(*a, *b, ignore != 0);
}

void Physics_IgnoreLayerCollision(int layer1, int layer2, MonoBoolean ignore)
{
    GetPhysicsManager().IgnoreLayerCollision(layer1, layer2, ignore != 0);
}

MonoBoolean Physics_GetIgnoreLayerCollision(int layer1, int layer2)
{
    return GetPhysicsManager().GetIgnoreLayerCollision(layer1, layer2);
}

#define NORVO_PHYSICS_SETTING_BINDINGS(Name)                                                                           \
    {"NorvoEngine.Physics::get_" #Name, NORVO_BINDING(Physics_get_##Name)},                                            \
    {                                                                                                                  \
        "NorvoEngine.Physics::set_" #Name, NORVO_BINDING(Physics_set_##Name)                                           \
    }

const InternalCall kPhysicsBindings[] = {
    {"NorvoEngine.Physics::INTERNAL_get_gravity", NORVO_BINDING(Physics_INTERNAL_get_gravity)},
    {"NorvoEngine.Physics::INTERNAL_set_gravity", NORVO_BINDING(Physics_INTERNAL_set_gravity)},
    NORVO_PHYSICS_SETTING_BINDINGS(minPenetrationForPenalty),
    NORVO_PHYSICS_SETTING_BINDINGS(bounceThreshold),
    NORVO_PHYSICS_SETTING_BINDINGS(sleepVelocity),
    NORVO_PHYSICS_SETTING_BINDINGS(sleepAngularVelocity),
    NORVO_PHYSICS_SETTING_BINDINGS(maxAngularVelocity),
    NORVO_PHYSICS_SETTING_BINDINGS(solverIterationCount),
    NORVO_PHYSICS_SETTING_BINDINGS(penetrationPenaltyForce),
    {"NorvoEngine.Physics::INTERNAL_CALL_Internal_Raycast", NORVO_BINDING(Physics_Internal_Raycast)},
    {"NorvoEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast", NORVO_BINDING(Physics_Internal_CapsuleCast)},
    {"NorvoEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", NORVO_BINDING(Physics_Internal_RaycastTest)},
    {"NorvoEngine.Physics::INTERNAL_CALL_RaycastAll", NORVO_BINDING(Physics_RaycastAll)},
    {"NorvoEngine.Physics::INTERNAL_CALL_CapsuleCastAll", NORVO_BINDING(Physics_CapsuleCastAll)},
    {"NorvoEngine.Physics::INTERNAL_CALL_OverlapSphere", NORVO_BINDING(Physics_OverlapSphere)},
    {"NorvoEngine.Physics::INTERNAL_CALL_CheckSphere", NORVO_BINDING(Physics_CheckSphere)},
    {"NorvoEngine.Physics::INTERNAL_CALL_CheckCapsule", NORVO_BINDING(Physics_CheckCapsule)},
    {"NorvoEngine.Physics::IgnoreCollision", NORVO_BINDING(Physics_IgnoreCollision)},
    {"NorvoEngine.Physics::IgnoreLayerCollision", NORVO_BINDING(Physics_IgnoreLayerCollision)},
    {"NorvoEngine.Physics::GetIgnoreLayerCollision", NORVO_BINDING(Physics_GetIgnoreLayerCollision)},
};
} // namespace

void ToManagedRaycastHit(const RaycastHitRecord& hit, ManagedRaycastHit& managed)
{
    managed.point = hit.point;
    managed.normal = hit.normal;
    managed.faceID = static_cast<int>(hit.faceID);
    managed.distance = hit.distance;
    managed.uv = hit.barycentric;
    managed.collider = hit.collider ? Scripting::GetOrCreateManagedWrapper(hit.collider) : nullptr;
}

ScriptingArray* HitsToManagedArray(const std::vector<RaycastHitRecord>& hits)
{
    return NewScriptingArray<ManagedRaycastHit>(Scripting::GetEngineClass("RaycastHit", false), hits.size(),
                                                [&hits](ManagedRaycastHit* elements)
                                                {
                                                    for (size_t i = 0; i < hits.size(); ++i)
                                                        ToManagedRaycastHit(hits[i], elements[i]);
                                                });
}

ScriptingArray* EmptyHitArray()
{
    return Scripting::CreateArray(Scripting::GetEngineClass("RaycastHit", false), sizeof(ManagedRaycastHit), 0);
}

void RegisterColliderBindings();
void RegisterCharacterControllerBindings();
void RegisterWheelColliderBindings();
void RegisterPhysicMaterialBindings();
void RegisterRigidbodyBindings();
void RegisterJointBindings();
void RegisterClothBindings();

void RegisterPhysics3DBindings()
{
    RegisterInternalCalls(kPhysicsBindings);
    RegisterColliderBindings();
    RegisterCharacterControllerBindings();
    RegisterWheelColliderBindings();
    RegisterPhysicMaterialBindings();
    RegisterRigidbodyBindings();
    RegisterJointBindings();
    RegisterClothBindings();
}

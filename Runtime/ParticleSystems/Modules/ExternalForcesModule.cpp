/*
 * Applies wind to particle velocities from a per-system snapshot of the scene's zones.
 * CacheWindZones fills state.windZones, Update or GetConstantSteps then reads it, and
 * FreeWindZones drops it, so the two readers see no wind unless the cache was filled first. Both
 * readers bring the zones into the simulation space and test spherical zones against the same
 * system bounds. GetConstantSteps is the shortcut for steps that do not depend on the particle;
 * when it returns false, Update has to do the work particle by particle.
 */
#include "Runtime/ParticleSystems/Modules/ExternalForcesModule.h"

#include <cmath>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const float kPi = 3.1415927f;
const float kMinDistance = 0.00001f;
} // namespace

// At time 0 all three cosines are 1, so main wind 2 with magnitude 0.5 gives 2 × (1 + 0.5 ×
// 0.999), about 3. The two slower cosines keep the pulse from repeating with every period of the
// first.
float WindZoneStrength(float windMain, float pulseMagnitude, float pulseFrequency, float time)
{
    const float a = time * kPi * pulseFrequency;
    return windMain * (1.0f + pulseMagnitude * (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f);
}

void ExternalForcesModule::CacheWindZones(ParticleRunState& state)
{
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the pulse stands at its time 0 value.
    const float now = time ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
    WindZoneList& zones = GetWindZoneList();
    // The list is rebuilt from scratch, so caching twice does not double the wind.
    state.windZones.clear();
    for (WindZoneList::Node* node = zones.First(); node && node != zones.End(); node = node->next)
    {
        const WindZone& zone = *node->owner;
        ParticleWindZone record;
        if (Transform* transform = GetComponentTransform(zone))
        {
            const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
            record.position = transform->GetPosition();
            record.forwardAxis = Vector3f(matrix[8], matrix[9], matrix[10]);
        }
        else
        {
            // A zone without a transform acts from the world origin and blows along +z.
            record.position = Vector3f(0.0f, 0.0f, 0.0f);
            record.forwardAxis = Vector3f(0.0f, 0.0f, 1.0f);
        }
        record.mode = zone.m_Mode;
        record.radius = zone.m_Radius;
        record.strength = WindZoneStrength(zone.m_WindMain, zone.m_WindPulseMagnitude, zone.m_WindPulseFrequency, now);
        state.windZones.push_back(record);
    }
}

void ExternalForcesModule::FreeWindZones(ParticleRunState& state)
{
    // Swapping with an empty temporary releases the memory as well; clear() would keep the
    // capacity.
    std::vector<ParticleWindZone>().swap(state.windZones);
}

namespace
{
// May return a reference to the caller's identity, so that matrix has to outlive the result.
const Matrix4x4f& WorldToSimulation(const ParticleMainSettings& settings, const ParticleRunState& state,
                                    const Matrix4x4f& identity)
{
    return settings.moveWithTransform ? state.worldToLocal : identity;
}

AABB SystemBounds(const ParticleRunState& state)
{
    // AABB takes a centre and half extents: from -1 to 3 on an axis gives centre 1 and extent 2.
    const Vector3f boundsCenter = (state.boundsMin + state.boundsMax) * 0.5f;
    return AABB(boundsCenter, state.boundsMax - boundsCenter);
}

// A spherical zone blows on the system only when its sphere reaches the bounds.
bool ReachesBounds(const ParticleWindZone& zone, const Vector3f& center, const AABB& bounds)
{
    // The comparison is strict, so a sphere that merely touches the bounds does not count and a
    // zone of radius 0 never does. Update relies on this, as it divides by the radius.
    return bounds.SqrDistance(center) < zone.radius * zone.radius;
}
} // namespace

bool ExternalForcesModule::GetConstantSteps(const ParticleMainSettings& settings, const ParticleRunState& state,
                                            float dt, Vector3f* steps, int capacity, int& count) const
{
    const Matrix4x4f identity;
    const Matrix4x4f& toSimulation = WorldToSimulation(settings, state, identity);
    const AABB bounds = SystemBounds(state);
    count = 0;
    for (const ParticleWindZone& zone : state.windZones)
    {
        // A directional zone that no longer fits falls through to the next branch and fails the
        // whole call. The product is formed in the same order as in Update, so both ways give
        // matching steps.
        if (zone.mode == WindZone::kDirectional && count < capacity)
            steps[count++] = toSimulation.MultiplyVector3(zone.forwardAxis) * (zone.strength * multiplier * dt);
        else if (zone.mode == WindZone::kDirectional ||
                 (zone.mode == WindZone::kSpherical &&
                  ReachesBounds(zone, toSimulation.MultiplyPoint3(zone.position), bounds)))
        {
            // Resetting the count keeps the caller from applying a partial list on top of a full
            // Update.
            count = 0;
            return false;
        }
    }
    return true;
}

void ExternalForcesModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                                  ParticleBuffer& particles, size_t first, size_t end, float dt) const
{
    // Zones are applied in snapshot order, each adding to the velocities left by the one before.
    const Matrix4x4f identity;
    const Matrix4x4f& toSimulation = WorldToSimulation(settings, state, identity);
    const AABB bounds = SystemBounds(state);
    Vector3f* velocity = particles.velocity.data();
    const Vector3f* position = particles.position.data();
    for (const ParticleWindZone& zone : state.windZones)
    {
        const float w = zone.strength * multiplier;
        if (zone.mode == WindZone::kDirectional)
        {
            // Wind direction goes through MultiplyVector3, without translation, while zone centres
            // below are points and need it.
            AddToEach(velocity + first, end - first, toSimulation.MultiplyVector3(zone.forwardAxis) * (w * dt));
        }
        else if (zone.mode == WindZone::kSpherical)
        {
            const Vector3f center = toSimulation.MultiplyPoint3(zone.position);
            const float r = zone.radius;
            if (!ReachesBounds(zone, center, bounds))
                continue;
            for (size_t i = first; i < end; ++i)
            {
                const Vector3f toCenter = center - position[i];
                const float l = Magnitude(toCenter);
                // A particle practically at the centre has no usable direction, so it gets no pull
                // instead of a division by nearly zero.
                const Vector3f direction = l > kMinDistance ? toCenter / l : Vector3f(0.0f, 0.0f, 0.0f);
                float q = l / r;
                // With radius 10, a particle 5 away has q 0.5 and gets 1 - 0.25 = 0.75 of the
                // strength. Particles beyond the radius can still be visited, because only the
                // bounds were tested; without the upper clamp their factor would turn negative and
                // push them away.
                q = q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q);
                velocity[i] += direction * (w * (1.0f - q * q) * dt);
            }
        }
    }
}

template <class TransferFunction> void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the streamed data, with the base class's fields
    // first.
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(multiplier, "multiplier");
}

template void ExternalForcesModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ExternalForcesModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ExternalForcesModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ExternalForcesModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

#include "Runtime/ParticleSystems/Collision/CollisionModule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

namespace
{
float Clamp(float value, float low, float high)
{
    // NaN becomes the low end.
    return value >= low ? std::min(value, high) : low;
}
} // namespace

void CollisionModule::AllocateAndCache(const ParticleMainSettings& settings, ParticleRunState& state) const
{
    state.collisionPlanes.clear();
    for (const PPtr<Transform>& field : planes)
    {
        Transform* transform = field.Get();
        if (!transform)
            continue;
        Vector3f point = transform->GetPosition();
        Vector3f normal = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        if (settings.moveWithTransform)
        {
            point = state.worldToLocal.MultiplyPoint3(point);
            normal = state.worldToLocal.MultiplyVector3(normal);
        }
        const float length = Magnitude(normal);
        if (!(length > 0.0f))
            continue;
        state.collisionPlanes.push_back({normal / length, -Dot(normal, point) / length});
    }
}

void CollisionModule::FreeCache(ParticleRunState& state)
{
    std::vector<CollisionPlane>().swap(state.collisionPlanes);
}

void CollisionModule::Update(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer, size_t first,
                             float dt) const
{
    if (first >= buffer.Count())
        return;
    if (type == kPlanes)
        UpdatePlanes(system, state, buffer, first, dt);
}

void CollisionModule::UpdatePlanes(ParticleSystem& system, ParticleRunState& state, ParticleBuffer& buffer,
                                   size_t first, float /*dt*/) const
{
    const std::vector<CollisionPlane>& list = state.collisionPlanes;
    if (list.empty())
        return;
    const float k = 1.0f - dampen;
    const float c = 1.0f - bounce;
    const float minKillSpeedSq = minKillSpeed * minKillSpeed;
    for (size_t i = first; i < buffer.Count();)
    {
        const Vector3f position = buffer.position[i];
        const Vector3f tv = buffer.velocity[i] + buffer.animatedVelocity[i];
        // The first plane the particle touches, in list order.
        const CollisionPlane* hit = nullptr;
        for (const CollisionPlane& plane : list)
            if (Dot(plane.normal, position) + plane.distance <= particleRadius)
            {
                hit = &plane;
                break;
            }
        if (!hit)
        {
            ++i;
            continue;
        }
        const Vector3f n = hit->normal;
        const float dist = Dot(n, position) + hit->distance;
        const float normalSpeed = Dot(n, tv);
        if (normalSpeed == 0.0f)
        {
            ++i;
            continue;
        }
        // Where the centre was exactly particleRadius from the plane.
        const Vector3f point = position + tv * ((particleRadius - dist) / normalSpeed);

        const Vector3f o = position - point;
        const Vector3f rd = (o - n * (2.0f * Dot(n, o))) * k;
        buffer.position[i] = point + rd - n * (c * Dot(n, rd));
        const Vector3f rvd = (tv - n * (2.0f * normalSpeed)) * k;
        const Vector3f reflected = rvd - n * (c * Dot(n, rvd));
        buffer.velocity[i] = reflected - buffer.animatedVelocity[i];
        system.TriggerCollision(buffer, i);
        buffer.lifetime[i] -= energyLossOnCollision * buffer.startLifetime[i];

        if (buffer.lifetime[i] < 0.0f || SqrMagnitude(reflected) < minKillSpeedSq)
            system.KillParticle(buffer, i); // slot i now holds the last particle and is tested again
        else
            ++i;
    }
    (void)state;
}

void CollisionModule::CheckConsistency()
{
    dampen = Clamp(dampen, 0.0f, 1.0f);
    bounce = Clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = Clamp(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = particleRadius >= 0.01f ? particleRadius : 0.01f;
}

template <class TransferFunction> void CollisionModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(type, "type");
    static const char* const kPlaneNames[kPlaneCount] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    for (int i = 0; i < kPlaneCount; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(dampen, "dampen");
    transfer.Transfer(bounce, "bounce");
    transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(particleRadius, "particleRadius");
    transfer.Align();
    transfer.Transfer(collidesWith, "collidesWith");
    transfer.Transfer(quality, "quality");
    transfer.Align();
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
    transfer.Align();
}

template void CollisionModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void CollisionModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void CollisionModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void CollisionModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

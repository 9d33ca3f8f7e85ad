/*
 * Bounces particles off scene geometry by casting a ray along each moving particle's last step and
 * reflecting its velocity at the hit. Rays, hits and the reflection are in world space; particles
 * simulated locally are converted on the way in and back on the way out. A hit moves the particle,
 * may message both game objects, and then costs energy, which can remove the particle. Since those
 * messages run scripts that can change the same array, nothing taken from it beforehand is used
 * afterwards.
 */
#include "Runtime/ParticleSystems/Legacy/WorldParticleCollider.h"

#include <cmath>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(WorldParticleCollider)

namespace
{
// Wraps the mask in a nested entry of its own in the serialized data, by reference so that reads
// land in the component.
struct CollidesWithField
{
    uint32_t& m_Bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Bits, "m_Bits"); }
};

// Gives null when the ID no longer resolves or the object is not a component, and the caller then
// sends no message.
Norvo::GameObject* HitGameObject(int colliderInstanceID)
{
    Norvo::Component* collider = dynamic_cast<Norvo::Component*>(Object::IDToPointer(colliderInstanceID));
    return collider ? collider->GetGameObject() : nullptr;
}
} // namespace

void WorldParticleCollider::Reset()
{
    Super::Reset();
    m_MinKillVelocity = 0;
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0;
    m_CollidesWith = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
}

template <class TransferFunction> void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    CollidesWithField collidesWith = {m_CollidesWith};
    transfer.Transfer(collidesWith, "m_CollidesWith");
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    // The lone bool above leaves the stream unaligned for the float that follows.
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}

NORVO_IMPLEMENT_TRANSFER(WorldParticleCollider)

void WorldParticleCollider::CollideParticles(ParticleArray& particles, PrivateParticleInfo& info, float dt)
{
    Norvo::GameObject* gameObject = GetGameObject();
    // Both matrices stay identity when there is no transform, so local positions are then used as
    // world positions.
    Matrix4x4f toWorld;
    Matrix4x4f toLocal;
    if (!info.useWorldSpace)
    {
        Transform* transform = gameObject ? gameObject->QueryComponent<Transform>() : nullptr;
        if (transform)
        {
            toWorld = transform->GetLocalToWorldMatrixNoScale();
            toLocal = transform->GetWorldToLocalMatrixNoScale();
        }
    }
    const float B = m_BounceFactor;
    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        const Vector3f position = info.useWorldSpace ? p.position : toWorld.MultiplyPoint3(p.position);
        const Vector3f velocity = info.useWorldSpace ? p.velocity : toWorld.MultiplyVector3(p.velocity);
        const Vector3f D = velocity * dt;
        const float L = Magnitude(D);
        // A particle that barely moves casts no ray, which also keeps the division by L below away
        // from zero.
        IRaycast* raycast = L < 0.00001f ? nullptr : GetIRaycast();
        RaycastHit hit;
        Ray ray;
        if (raycast)
        {
            // From one step back, so a particle already touching the surface still finds it.
            ray.m_Origin = position - D;
            ray.m_Direction = D / L;
        }
        // At speed 10 and dt 0.02, L is 0.2; with size 0.1 the ray is 0.25 long, ending half a
        // particle size ahead of the current position.
        if (!raycast || !raycast->Raycast(ray, L + p.size * 0.5f, m_CollidesWith, hit))
        {
            ++i;
            continue;
        }
        const Vector3f bounced = velocity * B;
        // Mirrors the velocity about the unit normal after scaling all of it: (3, -4, 0) with
        // factor 0.5 and normal (0, 1, 0) becomes (1.5, 2, 0).
        Vector3f newVelocity = bounced - hit.normal * (2.0f * Dot(hit.normal, bounced));
        // Slightly more than the half size, so the particle rests just clear of the surface.
        Vector3f newPosition = hit.point + hit.normal * (0.51f * p.size);
        const float newSpeedSquared = SqrMagnitude(newVelocity);
        if (!info.useWorldSpace)
        {
            newVelocity = toLocal.MultiplyVector3(newVelocity);
            newPosition = toLocal.MultiplyPoint3(newPosition);
        }
        p.velocity = newVelocity;
        p.position = newPosition;
        if (m_SendCollisionMessage && gameObject)
        {
            // Sent before the energy test: a particle removed below still reports its hit.
            if (Norvo::GameObject* other = HitGameObject(hit.colliderInstanceID))
            {
                MessagePayload toSelf = MessagePayload::FromObject(other, ClassID::kGameObject);
                gameObject->SendMessage(Messages::kOnParticleCollision, toSelf);
                MessagePayload toOther = MessagePayload::FromObject(gameObject, ClassID::kGameObject);
                other->SendMessage(Messages::kOnParticleCollision, toOther);
            }
        }
        // A script answering the message may have replaced the particles.
        if (i >= particles.size())
            break;
        // Fetched again because the array's storage may have moved during the messages, leaving p
        // dangling.
        Particle& bouncedParticle = particles[i];
        bouncedParticle.energy -= m_CollisionEnergyLoss;
        // Speeds are compared squared: 6.25 from (1.5, 2, 0) is below a limit of 3 squared. The
        // strict test means a limit of 0 removes nothing for its speed.
        if (bouncedParticle.energy <= 0 || newSpeedSquared < m_MinKillVelocity * m_MinKillVelocity)
        {
            KillParticle(particles, i);
            // The index stays put so that whatever now occupies this slot is tested too.
            continue;
        }
        // Uses the stored position, so the box grows in the particles' own simulation space.
        info.aabb.Encapsulate(bouncedParticle.position);
        ++i;
    }
}

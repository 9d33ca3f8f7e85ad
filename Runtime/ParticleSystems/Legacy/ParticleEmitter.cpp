/*
 * Keeps the active emitters in one shared list and runs each through a frame: emission first, then
 * the animator, the collider and the renderer on the same game object. TimedEmit turns the
 * emission rate into a whole number of particles, Emit appends blank records, and InitNewParticles
 * of the derived emitter fills them in. The particle array and PrivateParticleInfo pass along this
 * chain, so the order of the steps matters. Scripts can also add, read or replace particles
 * directly, with angles converted between degrees and radians on the way.
 */
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

#include <algorithm>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticleConversions.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/Legacy/ParticleRenderer.h"
#include "Runtime/ParticleSystems/Legacy/WorldParticleCollider.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ParticleEmitter)

namespace
{
IntrusiveList<ParticleEmitter>& EmittersList()
{
    // A local static, so the list is constructed on first use.
    static IntrusiveList<ParticleEmitter> s_Emitters;
    return s_Emitters;
}

// Also turns an infinite energy into a finite number that can still be counted down and divided.
const float kMaxLegacyEnergy = 1e20f;

float ClampEnergy(float e)
{
    return e < 0 ? 0.0f : std::min(e, kMaxLegacyEnergy);
}

void ReseedEmitterRandom()
{
    ReseedLegacyParticleRandom(kEmitterGenerator);
}

// Float to unsigned as the emission arithmetic wants it: truncating, negative (and NaN) values 0.
unsigned ToUnsigned(float v)
{
    // Converting a negative or NaN float to unsigned is undefined in C++, hence the test first.
    return v > 0 ? unsigned(v) : 0u;
}
} // namespace

ParticleEmitter::ParticleEmitter(MemLabel label) : Norvo::Component(label) {}

ParticleEmitter::~ParticleEmitter()
{
    // Otherwise the shared list would keep a node inside a destroyed emitter.
    m_EmittersListNode.Unlink();
}

void ParticleEmitter::InitializeClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Register(&ReseedEmitterRandom);
}

void ParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Unregister(&ReseedEmitterRandom);
}

// The stored names are part of the format, including those that differ from the field, such as the
// one for useWorldSpace. Live particles and the emission remainder are not stored.
template <class TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
    transfer.Transfer(m_Emit, "m_Emit", kSimpleEditorMask);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kSimpleEditorMask);
    transfer.Transfer(maxSize, "maxSize", kSimpleEditorMask);
    transfer.Transfer(minEnergy, "minEnergy", kSimpleEditorMask);
    transfer.Transfer(maxEnergy, "maxEnergy", kSimpleEditorMask);
    transfer.Transfer(minEmission, "minEmission", kSimpleEditorMask);
    transfer.Transfer(maxEmission, "maxEmission", kSimpleEditorMask);
    transfer.Transfer(worldVelocity, "worldVelocity", kSimpleEditorMask);
    transfer.Transfer(localVelocity, "localVelocity", kSimpleEditorMask);
    transfer.Transfer(rndVelocity, "rndVelocity", kSimpleEditorMask);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", kSimpleEditorMask);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kSimpleEditorMask);
    transfer.Transfer(rndRotation, "rndRotation", kSimpleEditorMask);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

NORVO_IMPLEMENT_TRANSFER(ParticleEmitter)

Transform* ParticleEmitter::GetTransform() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? gameObject->QueryComponent<Transform>() : nullptr;
}

bool ParticleEmitter::IsGameObjectActive() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->IsActive();
}

void ParticleEmitter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsGameObjectActive())
        ResetEmitterPos();
    // A one-shot emitter bursts only when it has no particles, so leftovers would hold back the
    // new burst.
    if (m_OneShot)
        ClearParticles();
    UpdateManagerState(IsGameObjectActive());
}

void ParticleEmitter::Deactivate(int mode)
{
    Super::Deactivate(mode);
    // A reactivated emitter must emit again before a waiting autodestruct may treat it as
    // finished. The particles themselves are kept.
    m_PrivateInfo.hadEverEmitted = false;
    UpdateManagerState(false);
}

void ParticleEmitter::UpdateManagerState(bool active)
{
    // Being linked is the record of membership, so repeated calls are harmless and a node is never
    // linked twice. Membership follows the game object's activity; m_Enabled is tested in the
    // update instead.
    if (active == m_EmittersListNode.IsLinked())
        return;
    if (active)
        EmittersList().PushBack(m_EmittersListNode);
    else
        m_EmittersListNode.Unlink();
}

void ParticleEmitter::UpdateAllParticleSystems()
{
    TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time ? time->GetDeltaTime() : 0.0f;
    // With time stopped or almost stopped, nothing is emitted or aged, and the emitter's motion is
    // not divided by a tiny step.
    if (deltaTime < 0.0001f)
        return;
    IntrusiveList<ParticleEmitter>& list = EmittersList();
    IntrusiveListNode<ParticleEmitter>* node = list.First();
    while (node && node != list.End())
    {
        // Read ahead: the emitter may leave the list during its own update.
        IntrusiveListNode<ParticleEmitter>* next = node->next;
        node->owner->UpdateParticleSystem(deltaTime);
        node = next;
    }
}

void ParticleEmitter::ResetEmittersList()
{
    IntrusiveList<ParticleEmitter>& list = EmittersList();
    // The emitters themselves live on, and each can return to the list through UpdateManagerState.
    while (IntrusiveListNode<ParticleEmitter>* node = list.First())
        node->Unlink();
}

int ParticleEmitter::GetListedCount()
{
    int count = 0;
    IntrusiveList<ParticleEmitter>& list = EmittersList();
    for (IntrusiveListNode<ParticleEmitter>* node = list.First(); node && node != list.End(); node = node->next)
        ++count;
    return count;
}

ParticleEmitter* ParticleEmitter::GetListed(int index)
{
    IntrusiveList<ParticleEmitter>& list = EmittersList();
    // A negative index never counts down to zero, so like one past the end it gives null.
    for (IntrusiveListNode<ParticleEmitter>* node = list.First(); node && node != list.End(); node = node->next)
        if (index-- == 0)
            return node->owner;
    return nullptr;
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !gameObject->IsActive() || !m_Enabled)
        return;

    // Filled in before anything else because the animator and the collider receive this record.
    // Without a running animator, maxSize remains the largest particle size.
    m_PrivateInfo.maxEmitterParticleSize = maxSize;
    m_PrivateInfo.maxParticleSize = maxSize;
    m_PrivateInfo.maxEnergy = maxEnergy < 0 ? 0.0f : std::min(maxEnergy, kMaxLegacyEnergy);
    m_PrivateInfo.useWorldSpace = useWorldSpace;
    // Stays set when emission stops; autodestruct relies on that to tell a finished emitter from
    // one that never started.
    if (m_Emit)
        m_PrivateInfo.hadEverEmitted = true;
    m_PrivateInfo.isEmitting = m_Emit;

    ParticleAnimator* animator = gameObject->QueryComponent<ParticleAnimator>();
    if (m_Emit)
    {
        // A one-shot effect whose game object is about to go does not start another burst.
        const bool suppressed =
            animator && m_OneShot && m_Particles.empty() && animator->ShouldAutoDestruct(m_PrivateInfo);
        // A new burst would fill the array before the animator could find it empty, and the object
        // would never be destroyed.
        if (!suppressed)
            TimedEmit(deltaTime);
    }
    // Runs after emission, so new particles are aged in the frame they start in.
    // InitParticleEnergy allows for this.
    if (animator)
        animator->UpdateAnimator(m_Particles, m_PrivateInfo, deltaTime);
    if (WorldParticleCollider* collider = gameObject->QueryComponent<WorldParticleCollider>())
        collider->CollideParticles(m_Particles, m_PrivateInfo, deltaTime);
    if (ParticleRenderer* renderer = gameObject->QueryComponent<ParticleRenderer>())
        renderer->EmitterUpdated();
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    // The number of particles to make room for: the whole burst for a one-shot, otherwise the rate
    // times the longest life. An emission of 50 per second with energy 3 needs 150.
    unsigned target;
    if (m_OneShot)
        target = maxEmission > float(kMaxLegacyParticles) ? kMaxLegacyParticles : ToUnsigned(maxEmission + 0.5f);
    else
    {
        const float peak = maxEmission * maxEnergy;
        // Rounded up with the largest float below 1, added in double: in float, 5 + 0.99999994 is 6.
        target = peak > float(kMaxLegacyParticles) ? kMaxLegacyParticles + 1
                                                   : (peak > 0 ? unsigned(double(peak) + 0.99999994f) : 0u);
    }
    // The capacity is more than an optimisation, since the room left in it limits the count below.
    m_Particles.reserve(target);

    float rate = GetLegacyParticleRandom(kEmitterGenerator).Between(minEmission, maxEmission);
    rate = std::min(rate, float(target));

    unsigned count;
    // The whole burst comes at once, and another follows only after every earlier particle has
    // gone.
    if (m_OneShot)
        count = m_Particles.empty() ? ToUnsigned(rate + 0.5f) : 0u;
    else
    {
        // The fraction is carried over so that slow rates still emit. At 50 per second and dt
        // 0.016, the first frame gives 0.8 and no particle; the next gives 1.6, so one particle
        // and 0.6 left over.
        const float v = rate * deltaTime + m_EmissionFrac;
        count = ToUnsigned(v);
        m_EmissionFrac = v - float(count);
    }
    const size_t room = m_Particles.capacity() - m_Particles.size();
    // The remainder is already settled, so particles that find no room are dropped rather than
    // owed to later frames.
    count = unsigned(std::min<size_t>(count, room));

    // Updated even when nothing is emitted, so the next emission sees one frame of motion and not
    // the whole distance since the last particle.
    if (useWorldSpace)
    {
        m_PrevEmitterPos = m_EmitterPos;
        Transform* transform = GetTransform();
        m_EmitterPos = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    }
    else
        m_EmitterPos = m_PrevEmitterPos = Vector3f(0, 0, 0);

    if (count >= 1)
        Emit(count, CalcInvDeltaTime(deltaTime));
}

void ParticleEmitter::Emit(unsigned count, float invDeltaTime)
{
    if (count == 0)
        return;
    // Makes the previous and current positions equal, so the first particles do not inherit a jump
    // from the initial position.
    if (m_FirstFrame)
    {
        ResetEmitterPos();
        m_FirstFrame = false;
    }
    const size_t old = m_Particles.size();
    // Requests beyond the limit are cut to what fits, without an error.
    const size_t grown = std::min<size_t>(old + count, kMaxLegacyParticles);
    if (grown == old)
        return;
    // The derived class recognises the new records by the old size passed as first; earlier
    // particles must stay untouched.
    m_Particles.resize(grown, Particle());
    Vector3f emitterVelocity;
    Matrix3x3f rotation;
    CalcOffsets(emitterVelocity, rotation, invDeltaTime);
    InitNewParticles(m_Particles, emitterVelocity, rotation, unsigned(old));
}

void ParticleEmitter::CalcOffsets(Vector3f& emitterVelocity, Matrix3x3f& rotation, float invDeltaTime)
{
    Transform* transform = GetTransform();
    if (useWorldSpace)
    {
        // Remains in use when there is no transform.
        rotation.SetIdentity();
        if (transform)
        {
            m_EmitterPos = transform->GetPosition();
            QuaternionToMatrix3x3(transform->GetRotation(), rotation);
        }
        // The emitter's own motion becomes a velocity: moving 0.5 in a step of 0.02 gives 25 per
        // second, times emitterVelocityScale for each axis.
        emitterVelocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                          (m_EmitterPos - m_PrevEmitterPos) * invDeltaTime * emitterVelocityScale;
    }
    else
    {
        // Local particles are turned later by the emitter's frame, so localVelocity is used
        // unchanged and worldVelocity is brought into that frame.
        rotation.SetIdentity();
        emitterVelocity =
            localVelocity + (transform ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(XorShiftRandom& generator, Particle& particle, float deltaTime) const
{
    const float e = ClampEnergy(generator.Between(minEnergy, maxEnergy));
    // The animator subtracts deltaTime in the same update, so the particle keeps its drawn life,
    // and even one with zero energy survives its first step with about 0.001 left.
    particle.energy = e + deltaTime + 0.001f;
    particle.startEnergy = e;
}

void ParticleEmitter::EmitParticle(const Vector3f& position, const Vector3f& velocity, float size, float energy,
                                   const ColorRGBA32& color, float rotation, float angularVelocityDegrees)
{
    // A full array drops the particle silently.
    if (m_Particles.size() > kMaxLegacyParticles - 1)
        return;
    Particle particle;
    particle.position = position;
    particle.velocity = velocity;
    particle.size = size;
    particle.rotation = LegacyDegreesToRadians(rotation);
    particle.angularVelocity = LegacyDegreesToRadians(angularVelocityDegrees);
    // Taken as given, without the limits or the first-frame allowance used for emitted particles.
    particle.energy = energy;
    particle.startEnergy = energy;
    particle.color = color;
    m_Particles.push_back(particle);
    m_PrivateInfo.aabb.Encapsulate(position);
    UpdateManagerState(IsGameObjectActive());
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    UpdateManagerState(IsGameObjectActive());
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (m_Emit == emit)
        return;
    m_Emit = emit;
    // Turning emission off does not take the emitter off the list, so existing particles go on
    // being updated.
    UpdateManagerState(IsGameObjectActive());
    // No jump of the emitter at the first emission after a pause.
    if (emit)
        ResetEmitterPos();
}

void ParticleEmitter::ResetEmitterPos()
{
    Transform* transform = GetTransform();
    // Local particles are placed relative to the emitter, whose position in their space is zero.
    m_EmitterPos = useWorldSpace && transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    m_PrevEmitterPos = m_EmitterPos;
}

void ParticleEmitter::ReadParticles(ManagedLegacyParticle* out, int first, int count) const
{
    // The sum is made in 64 bits so that a large first plus count cannot wrap round and pass the
    // test. A bad range is refused as a whole, and out is not written.
    if (first < 0 || int64_t(first) + count > int64_t(m_Particles.size()) || count < 0)
    {
        NORVO_ERROR("Reading out of bounds particles");
        return;
    }
    if (first + count < 1)
        return;
    for (int i = 0; i < count; ++i)
    {
        const Particle& p = m_Particles[size_t(first + i)];
        ManagedLegacyParticle& m = out[i];
        m.position = p.position;
        m.velocity = p.velocity;
        m.size = p.size;
        m.rotation = LegacyRadiansToDegrees(p.rotation);
        m.angularVelocity = LegacyRadiansToDegrees(p.angularVelocity);
        m.energy = p.energy;
        m.startEnergy = p.startEnergy;
        const ColorRGBAf color = LegacyColorToFloats(p.color);
        m.color[0] = color.r, m.color[1] = color.g, m.color[2] = color.b, m.color[3] = color.a;
    }
}

void ParticleEmitter::WriteParticles(const ManagedLegacyParticle* in, int count)
{
    if (count < 0)
        count = 0;
    if (count > int(kMaxLegacyParticles))
    {
        NORVO_ERROR(Format("You are assigning more than %d particles", int(kMaxLegacyParticles)));
        count = int(kMaxLegacyParticles);
    }
    m_PrivateInfo.aabb.Init();
    // Sized for the full input first; the loop then packs the living records towards the front,
    // and k never passes i.
    m_Particles.resize(size_t(count), Particle());
    size_t k = 0;
    for (int i = 0; i < count; ++i)
    {
        const ManagedLegacyParticle& m = in[i];
        Particle& p = m_Particles[k];
        p.position = m.position;
        m_PrivateInfo.aabb.Encapsulate(m.position);
        p.velocity = m.velocity;
        p.size = m.size;
        p.rotation = LegacyDegreesToRadians(m.rotation);
        p.angularVelocity = LegacyDegreesToRadians(m.angularVelocity);
        p.energy = m.energy;
        // Keeps the energy ratio at or below 1, so colours start at the birth key.
        p.startEnergy = std::max(m.energy, m.startEnergy);
        p.color = LegacyColorToBytes(ColorRGBAf(m.color[0], m.color[1], m.color[2], m.color[3]));
        // Records without energy are overwritten by the next one.
        if (m.energy > 0)
            ++k;
    }
    // Cuts off the unused tail. Energies 2, 0 and 3 fill slot 0, then slot 1 twice, and leave two
    // particles.
    m_Particles.resize(k);
}

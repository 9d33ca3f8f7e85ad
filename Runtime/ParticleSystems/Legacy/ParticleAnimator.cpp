/*
 * Advances an emitter's particles by one time step and can destroy the game object when they are
 * gone. The emitter fills in the PrivateParticleInfo before it calls UpdateAnimator, which reads
 * the emission state and size limits from it and writes back the bounds and the largest particle
 * size. Each step ages a particle first, and only survivors are coloured, moved and resized.
 * Autodestruct moves from on to animated once particles have been seen, so an array that is empty
 * later means the effect has ended.
 */
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"

#include <cmath>

#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticleConversions.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ParticleAnimator)

namespace
{
void ReseedAnimatorRandom()
{
    ReseedLegacyParticleRandom(kAnimatorGenerator);
}

// The blend of a and b by w (0 to 255), two channels at a time on the packed words.
uint32_t BlendPacked(uint32_t a, uint32_t b, uint32_t w)
{
    // The unsigned differences may wrap, and the mask discards the excess bits. Blending 255
    // towards 0 with w = 128 gives 127. The shift divides by 256, so w = 255 stops just short of
    // b: from 0 to 255 it gives 254.
    const uint32_t low = ((a & 0x00FF00FFu) + ((w * ((b & 0x00FF00FFu) - (a & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    // The other two channels are moved down by 8 bits before the multiplication, which then puts
    // the product back in place without a further shift and without overflowing the word.
    const uint32_t high = ((a & 0xFF00FF00u) + w * (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return low | high;
}

ColorRGBA32 FromPacked(uint32_t v)
{
    return ColorRGBA32(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24));
}

// The same field read back from either direction: the damping stays a factor.
float ClampDamping(float d)
{
    // A negative base would make powf(damping, dt) NaN for a fractional dt, and a factor above 1
    // would speed particles up.
    return d < 0 ? 0.0f : (d > 1 ? 1.0f : d);
}
} // namespace

ParticleAnimator::ParticleAnimator(MemLabel label) : Norvo::Component(label)
{
    // By default the particles are white and fade in from alpha 10 to 255 and out again.
    const uint8_t alphas[kColorKeys] = {10, 180, 255, 180, 10};
    for (int i = 0; i < kColorKeys; ++i)
        colorAnimation[i] = ColorRGBA32(255, 255, 255, alphas[i]);
}

void ParticleAnimator::InitializeClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Register(&ReseedAnimatorRandom);
}

void ParticleAnimator::CleanupClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Unregister(&ReseedAnimatorRandom);
}

template <class TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    transfer.Transfer(colorAnimation[0], "colorAnimation[0]", kSimpleEditorMask);
    transfer.Transfer(colorAnimation[1], "colorAnimation[1]", kSimpleEditorMask);
    transfer.Transfer(colorAnimation[2], "colorAnimation[2]", kSimpleEditorMask);
    transfer.Transfer(colorAnimation[3], "colorAnimation[3]", kSimpleEditorMask);
    transfer.Transfer(colorAnimation[4], "colorAnimation[4]", kSimpleEditorMask);
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", kSimpleEditorMask);
    transfer.Transfer(rndForce, "rndForce", kSimpleEditorMask);
    transfer.Transfer(force, "force", kSimpleEditorMask);
    transfer.Transfer(damping, "damping", kSimpleEditorMask);
    // Runs on writing as well as reading, so a value set from code is also limited here.
    damping = ClampDamping(damping);
    transfer.Transfer(stopSimulation, "stopSimulation", kHideInEditorMask);
    // The three states are stored as one bool, so animated is written as true.
    bool autodestruct = m_Autodestruct != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    // Reading true changes only the off state. An animator already in the animated state keeps it,
    // and so does not forget that particles were seen.
    if (transfer.IsReading())
    {
        if (!autodestruct)
            m_Autodestruct = kAutodestructOff;
        else if (m_Autodestruct == kAutodestructOff)
            m_Autodestruct = kAutodestructOn;
    }
}

NORVO_IMPLEMENT_TRANSFER(ParticleAnimator)

bool ParticleAnimator::ShouldAutoDestruct(const PrivateParticleInfo& info) const
{
    if (m_Autodestruct == kAutodestructOff || !IsPlayModeActive())
        return false;
    // Both callers ask only when no particles are left, so having animated some before is enough,
    // even if the emitter is still on.
    if (m_Autodestruct == kAutodestructAnimated)
        return true;
    // No particle was ever animated, so wait until the emitter has been on and was then switched
    // off. An emitter that has yet to start is left alone.
    return info.hadEverEmitted && !info.isEmitting;
}

void ParticleAnimator::GetColorAnimation(ColorRGBAf out[kColorKeys]) const
{
    for (int i = 0; i < kColorKeys; ++i)
        out[i] = LegacyColorToFloats(colorAnimation[i]);
}

void ParticleAnimator::SetColorAnimation(const ColorRGBAf in[kColorKeys])
{
    for (int i = 0; i < kColorKeys; ++i)
        colorAnimation[i] = LegacyColorToBytes(in[i]);
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float dt)
{
    if (particles.empty())
    {
        // Destruction is queued because the emitter goes on using the game object after this call
        // returns.
        if (ShouldAutoDestruct(info))
            if (Norvo::GameObject* gameObject = GetGameObject())
                DestroyObjectDelayed(gameObject, -100.0f); // at the next processing of delayed calls
        return;
    }
    // Comes before the stopSimulation test, so particles that are held still also count as seen.
    if (m_Autodestruct == kAutodestructOn)
        m_Autodestruct = kAutodestructAnimated;
    if (stopSimulation)
        return;
    // Rebuilt from the survivors, so the box can shrink. A stopped simulation returns above and
    // keeps its old box.
    info.aabb.Init();

    const Vector3f F = force * dt;
    const Vector3f R = rndForce * dt;
    Vector3f axis;
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? gameObject->QueryComponent<Transform>() : nullptr;
    // The two axes are added in the space the particles live in, so the one given in the other
    // space is turned first.
    if (info.useWorldSpace)
        axis = (transform ? transform->TransformDirection(localRotationAxis) : localRotationAxis) + worldRotationAxis;
    else
        axis = (transform ? transform->InverseTransformDirection(worldRotationAxis) : worldRotationAxis) +
               localRotationAxis;
    const Vector3f A = axis * dt;
    // Raising to the power dt makes the result independent of the frame rate: damping 0.5 with dt
    // 0.5 gives 0.707 per step, and two steps give 0.5.
    const float d = powf(damping, dt);
    const float g = powf(sizeGrow + 1.0f, dt);
    // Keys from death to birth, so a falling energy ratio walks them forwards.
    uint32_t keys[kColorKeys];
    for (int i = 0; i < kColorKeys; ++i)
        keys[i] = colorAnimation[kColorKeys - 1 - i].GetUInt32();
    XorShiftRandom& random = GetLegacyParticleRandom(kAnimatorGenerator);

    // The index advances only past survivors, because a removal puts an unprocessed particle into
    // the same slot.
    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        p.energy -= dt;
        // Written as a negation so that a NaN energy is removed as well.
        if (!(p.energy > 0))
        {
            // The last particle takes this slot and is processed now, having lost dt here.
            KillParticle(particles, i);
            continue;
        }
        if (doesAnimateColor)
        {
            // Maps the remaining life onto the four spans between keys. With energy 1.25 of 2, t
            // is 2.5, so keys 2 and 3 blend with w = 128. A new particle has slightly more energy
            // than its start value, and the limit below 4 keeps k + 1 inside the array. It also
            // catches the infinity from a zero start energy.
            float t = p.energy * 4.0f / p.startEnergy;
            t = std::fmin(t, 4.0f - 0.00001f);
            if (!(t > 0)) // a hand-written negative start energy
                t = 0;
            const unsigned k = unsigned(t);
            const uint32_t w = unsigned((t - float(k)) * 255.0f + 0.5f);
            p.color = FromPacked(BlendPacked(keys[k], keys[k + 1], w));
        }
        const float r1 = random.GetFloat(), r2 = random.GetFloat(), r3 = random.GetFloat();
        // Each component is R × (1 − 2r), between −R and R; a draw of 0.25 gives half of R.
        const Vector3f push(R.x * (1 - r1) - R.x * r1, R.y * (1 - r2) - R.y * r2, R.z * (1 - r3) - R.z * r3);
        Vector3f v = p.velocity * d + F + push;
        // A first-order turn rather than an exact rotation: v = (1, 0, 0) with A = (0, 0, 0.1)
        // becomes (1, 0.1, 0), slightly longer than before.
        v = v + Cross(A, v);
        p.velocity = v;
        // Uses the velocity just updated, so forces act on the position in the same step.
        p.position += v * dt;
        p.size *= g;
        info.aabb.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // An upper bound for a particle born at the largest size and living longest: size 1, sizeGrow
    // 1 and energy 3 give 8. Shrinking particles are largest at birth.
    info.maxParticleSize = sizeGrow >= 0 ? info.maxEmitterParticleSize * powf(1.0f + sizeGrow, info.maxEnergy)
                                         : info.maxEmitterParticleSize;
}

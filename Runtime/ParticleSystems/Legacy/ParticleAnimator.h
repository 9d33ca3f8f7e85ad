#pragma once
// The legacy particle animator: ages, pushes, turns, grows, spins and colours the particles of the
// emitter on its game object, and removes the dead ones. It has no update of its own: the emitter
// calls UpdateAnimator once per update, after emitting. With autodestruct on it destroys its game
// object once the effect is over. Main thread only.
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

class ParticleAnimator : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(ParticleAnimator, ClassID::kParticleAnimator, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    enum AutodestructState
    {
        kAutodestructOff = 0,
        kAutodestructOn = 1,
        kAutodestructAnimated = 2, // on, and particles were animated since
    };
    static const int kColorKeys = 5;

    explicit ParticleAnimator(MemLabel label);

    static void InitializeClass();
    static void CleanupClass();

    void UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime);
    bool ShouldAutoDestruct(const PrivateParticleInfo& info) const;

    void GetColorAnimation(ColorRGBAf out[kColorKeys]) const;
    void SetColorAnimation(const ColorRGBAf in[kColorKeys]);
    bool GetAutodestruct() const { return m_Autodestruct != kAutodestructOff; }
    // True turns it on again (also after particles were animated).
    void SetAutodestruct(bool on) { m_Autodestruct = on ? kAutodestructOn : kAutodestructOff; }
    int GetAutodestructState() const { return m_Autodestruct; }

    bool doesAnimateColor = true;
    ColorRGBA32 colorAnimation[kColorKeys];
    Vector3f worldRotationAxis; // radians per second around it, by its length
    Vector3f localRotationAxis;
    float sizeGrow = 0; // sizes grow by (1 + sizeGrow) per second
    Vector3f rndForce;
    Vector3f force;
    float damping = 1; // velocity factor per second; the transfer keeps it in [0, 1]
    bool stopSimulation = false;

  private:
    int m_Autodestruct = kAutodestructOff;
};

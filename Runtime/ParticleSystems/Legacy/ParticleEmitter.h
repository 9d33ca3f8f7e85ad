#pragma once
// The legacy particle emitter: owns the particles of its game object's legacy effect and drives the
// group. Once per frame (UpdateAllParticleSystems, the player loop's legacy particle pass) every
// listed emitter emits, then runs its game object's ParticleAnimator, WorldParticleCollider and
// ParticleRenderer notification, in that order, handing each its particle array and shared state.
// The shapes (EllipsoidParticleEmitter, MeshParticleEmitter) decide where new particles start.
//
// The emitters list holds the emitters of active game objects, in joining order; an emitter may leave
// it during its own update. Main thread only.
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

class XorShiftRandom;
class Transform;

// The managed NorvoEngine.Particle: angles in degrees, colour as four floats.
struct ManagedLegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    float color[4];
};

class ParticleEmitter : public Norvo::Component
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(ParticleEmitter, ClassID::kParticleEmitter, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ParticleEmitter(MemLabel label);
    ~ParticleEmitter() override;

    // Put the base generator's reseeding into the after-level-load callbacks (and take it out).
    static void InitializeClass();
    static void CleanupClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;

    // The per-frame pass over the emitters list; nothing below a delta time of 0.0001.
    static void UpdateAllParticleSystems();
    // Unlinks every emitter, for the engine's reset.
    static void ResetEmittersList();
    static int GetListedCount();
    static ParticleEmitter* GetListed(int index);

    void UpdateParticleSystem(float deltaTime);
    void TimedEmit(float deltaTime);
    void Emit(unsigned count, float invDeltaTime);
    // Angles in degrees; ignored once the array is full.
    void EmitParticle(const Vector3f& position, const Vector3f& velocity, float size, float energy,
                      const ColorRGBA32& color, float rotation, float angularVelocity);
    void ClearParticles();
    void SetEmit(bool emit);
    bool IsEmitting() const { return m_Emit; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetEnabled() const { return m_Enabled; }
    void ResetEmitterPos();
    void UpdateManagerState(bool active);
    bool IsListed() const { return m_EmittersListNode.IsLinked(); }

    // A range outside the particles is logged and copies nothing.
    void ReadParticles(ManagedLegacyParticle* out, int first, int count) const;
    // Replaces every particle; records without energy are dropped, at most 16250 kept.
    void WriteParticles(const ManagedLegacyParticle* in, int count);

    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleArray& GetParticles() { return m_Particles; }
    PrivateParticleInfo& GetPrivateInfo() { return m_PrivateInfo; }
    const PrivateParticleInfo& GetPrivateInfo() const { return m_PrivateInfo; }
    float GetEmissionFrac() const { return m_EmissionFrac; }

    // Serialized settings; sizes, energies and emissions are kept at 0 or more by the script setters.
    bool m_Enabled = true;
    bool m_Emit = true;
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3, maxEnergy = 3;
    float minEmission = 50, maxEmission = 50;
    Vector3f worldVelocity, localVelocity, rndVelocity;
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity;
    float angularVelocity = 0;    // degrees per second
    float rndAngularVelocity = 0; // degrees per second
    bool rndRotation = false;
    bool useWorldSpace = true;
    bool m_OneShot = false;

  protected:
    // The base velocity and orientation of new particles.
    void CalcOffsets(Vector3f& emitterVelocity, Matrix3x3f& rotation, float invDeltaTime);
    // Energy and startEnergy of a new particle, one draw from generator.
    void InitParticleEnergy(XorShiftRandom& generator, Particle& particle, float deltaTime) const;
    // Fills particles[first ..] and grows the bounds by each position.
    virtual void InitNewParticles(ParticleArray& particles, const Vector3f& emitterVelocity, const Matrix3x3f& rotation,
                                  unsigned first) = 0;
    Transform* GetTransform() const;
    bool IsGameObjectActive() const;

    Vector3f m_EmitterPos;
    Vector3f m_PrevEmitterPos;
    ParticleArray m_Particles;
    PrivateParticleInfo m_PrivateInfo;
    float m_EmissionFrac = 0;
    bool m_FirstFrame = true;

  private:
    IntrusiveListNode<ParticleEmitter> m_EmittersListNode{this};
};

// 1 / dt, or 1 for steps too small to divide by.
inline float CalcInvDeltaTime(float dt)
{
    return dt > 0.00001f ? 1.0f / dt : 1.0f;
}

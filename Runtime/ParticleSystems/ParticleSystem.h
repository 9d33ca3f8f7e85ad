#pragma once
// The modular particle system component: serialized main settings and sixteen modules, its play
// state (stopped, playing, paused, stopping, culled), its particle buffers, and its part in the
// player loop's particle step, where listed systems are prepared on the main thread, stepped in one
// job each on the job scheduler's workers and finished after LateUpdate (see ParticleSystemScheduling).
//
// Threading: everything here runs on the main thread except Update, which a job runs for one system
// and which touches only that system's buffers, state and modules. Every entry point used by scripts
// calls SyncJobs first, so it never meets a system whose job is still running.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/ParticleSystems/Collision/CollisionModule.h"
#include "Runtime/ParticleSystems/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystems/Modules/ColorModules.h"
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"
#include "Runtime/ParticleSystems/Modules/EnabledOnlyModules.h"
#include "Runtime/ParticleSystems/Modules/ForceModule.h"
#include "Runtime/ParticleSystems/Modules/InitialModule.h"
#include "Runtime/ParticleSystems/Modules/RotationModules.h"
#include "Runtime/ParticleSystems/Modules/ShapeModule.h"
#include "Runtime/ParticleSystems/Modules/SizeModules.h"
#include "Runtime/ParticleSystems/Modules/UVModule.h"
#include "Runtime/ParticleSystems/Modules/VelocityModule.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"
#include "Runtime/ParticleSystems/SubEmitters/SubModule.h"

struct ParticleRecord;

class ParticleSystem : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(ParticleSystem, ClassID::kParticleSystem, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ParticleSystem(MemLabel label);
    ~ParticleSystem() override;

    // The mesh messages of the shape module's emitter mesh.
    static void InitializeClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A system added to a game object without a particle renderer brings one, so that it draws.
    void Reset() override;
    void Deactivate(int mode) override;

    // --- Play states (main thread) ---
    // Restarts a stopped system at time 0 (start delay, or prewarm when autoPrewarm), resumes a paused
    // one; nothing while the game object is missing or inactive.
    void Play(bool autoPrewarm);
    // No more rate emission; the system plays on until its last particle dies.
    void Stop();
    // Freezes the particles and leaves the per-frame list.
    void Pause();
    // Empties both buffers; a stopping system stops playing.
    void Clear(bool updateBounds);
    bool IsAlive() const;
    bool IsPlaying() const { return m_State.playing; }
    bool IsStopped() const { return !m_State.playing && m_State.needRestart; }
    bool IsPaused() const { return !m_State.playing && !m_State.needRestart; }
    // Advances by t seconds on this thread (restart: from the start, consuming the start delay first);
    // the system ends paused, or stopped and empty when the restart simulation fails.
    void Simulate(float t, bool restart);
    // Prewarm and looping: Simulate(0, restart).
    void AutoPrewarm();
    // The simulation time that rebuilds the state at time x (the longest lifetime plus the step
    // remainder), with system time and emission carry set; false when the system is over or the
    // times lose precision.
    bool Prewarm(float x, float& simulationTime);

    // --- Emission from scripts ---
    // n particles as the system's own emission would, at its current transform; never past the
    // maximum. Makes a stopped system play without rate emission.
    void EmitCount(int64_t n);
    // One particle as given (lifetime clamped to its start lifetime, written back); no maximum.
    void EmitParticleExternal(ParticleRecord& record);
    // The buffer becomes the n records (lifetimes clamped in place); particles with negative lifetime
    // are removed afterwards.
    void SetParticles(ParticleRecord* records, size_t n);
    void GetParticles(ParticleRecord* records, size_t n);
    size_t GetParticleCount() const { return m_Particles.Count(); }

    // --- Procedural simulation (ParticleSystemProcedural.cpp) ---
    // Whether the settings allow closed-form simulation; run after every read.
    bool ComputeProceduralSupport() const;
    // False for particles stretched along their velocity, or after a script changed what the closed
    // form cannot follow, until the next restart.
    bool IsProcedural() const;
    // An emission of amount particles at the end of a step, cut at the maximum.
    void RecordEmission(float t, float step, int numContinuous, int64_t amount);
    void AgeEmissionRecords(float step);
    // The buffer becomes the living particles of the records, moved along their ages in closed form.
    void RebuildFromRecords(ParticleBuffer& buffer);
    // The box every particle stays in, in the simulation space, without the size margin.
    void CalculateProceduralBounds(Vector3f& low, Vector3f& high) const;

    // --- Culling (procedural systems only) ---
    void OnBecameVisible();
    void OnBecameInvisible();
    void Cull();

    // --- Simulation (ParticleSystemUpdate.cpp) ---
    void PrepareUpdate(float dt, bool fixedTimeStep);
    // On a worker or inline.
    void Update(ParticleBuffer& buffer, float dt, bool fixedTimeStep, bool useProcedural, int rayBudget);
    void FinishUpdate();
    void UpdateImmediate(float dt, bool fixedTimeStep, bool useProcedural);
    void EmitParticles(ParticleBuffer& buffer, float t, float dt, int numContinuous, int64_t amount, float offset);
    void StepParticles(ParticleBuffer& buffer, size_t first, float dt);
    void UpdateBounds();
    // The step of a frame of dt seconds: the fixed delta time, else dt split into equal steps of at
    // most 0.03 s.
    static float GetStepSize(float dt, bool fixedTimeStep);
    // The most steps one update simulates (and the most a sub-emitter's catch-up runs); the time
    // beyond them is dropped, with one warning per system. A frame is at most 1/3 s by default, so
    // a playback speed of 100 needs about 1110 steps of 0.03 s, and Simulate at the default 0.02 s
    // fixed step covers 200 s in one call. A step of a few thousand particles costs microseconds,
    // so a runaway update (a huge speed read from a file, a tiny fixed step with a long frame)
    // stays within a few tens of milliseconds instead of freezing the game.
    static constexpr int kMaxStepsPerUpdate = 10000;
    // The most fixed-step windows the prewarm's emission catch-up counts: 5.5 hours of play at the
    // 0.02 s fixed step. A window is one rate evaluation, so this stays within tens of milliseconds.
    static constexpr int kMaxPrewarmEmissionWindows = 1000000;

    // --- Sub-emitters (SubEmitters/ParticleSystemSubEmitters.cpp) ---
    // The per-frame copies of the sub-emitters of each kind; their total number. Marks every
    // sub-system as a sub-emitter that never emits by rate of its own.
    int CollectSubEmitters();
    // An upper estimate of the particles alive over the frame's steps, to size the command buffer.
    int64_t EstimateEmitCount(float dt, bool fixedTimeStep);
    // Emits (or, while jobs run, records) what the sub-emitter yields over [t, t + dt] at particle i;
    // the number of particles.
    int TriggerSubEmitter(EmissionProgress& progress, const SubEmitterSlot& slot, ParticleBuffer& buffer, int kind,
                          int index, size_t particle, float t, float dt, float duration);
    // Death triggers, then the last particle into slot i.
    void KillParticle(ParticleBuffer& buffer, size_t i);
    // Collision triggers of particle i, for the collision response.
    void TriggerCollision(ParticleBuffer& buffer, size_t i);
    // This system as the sub-emitter of a trigger: particles at the parent particle, facing along its
    // velocity, caught up by the command's age.
    void EmitForSubEmitterTrigger(DeferredSubEmission command, bool intoStaging);
    // The recorded commands, in order, on the main thread.
    void ReplaySubEmissions();
    void GetParticleWorldPositionAndVelocity(const ParticleBuffer& buffer, size_t i, Vector3f& position,
                                             Vector3f& velocity) const;
    // The longest time sub-emitted particles may outlive a particle of the given lifetime.
    float LongestSubEmitterLifetime(float lifetime) const;

    // --- The per-frame list and jobs (ParticleSystemScheduling.cpp) ---
    void AddToManager();
    void RemoveFromManager();
    bool IsListed() const { return m_ManagerIndex >= 0; }
    static void StartFrameUpdates();
    static void FinishFrameUpdates();
    // Turns every listed system's collision events readable and sends their "OnParticleCollision".
    static void SendCollisionMessages();
    // Waits for the frame's update jobs and finishes every listed system; nothing when none pend.
    static void SyncJobs();
    static void AssignRayBudgets();
    bool UsesRaycastBudget() const;
    static int32_t UpdateJob(void* system);
    static int GetListedCount();
    static ParticleSystem* GetListed(int index);
    // Empties the list, for the engine's reset; every job must have been waited for.
    static void ResetManager();

    // --- Accessors ---
    ParticleMainSettings& GetSettings() { return m_Settings; }
    const ParticleMainSettings& GetSettings() const { return m_Settings; }
    ParticleRunState& GetState() { return m_State; }
    const ParticleRunState& GetState() const { return m_State; }
    ParticleBuffer& GetParticles() { return m_Particles; }
    ParticleBuffer& GetStagingParticles() { return m_StagingParticles; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    int GetRayBudget() const { return m_RayBudget; }
    int GetCollisionSkipCounter() const { return m_CollisionSkipCounter; }

  private:
    void StartPlayingWithoutEmission();
    void ResetSeeds();
    void SetMatricesFromTransform();
    void AdvanceInSteps(ParticleBuffer& buffer, float step, bool useProcedural);
    void UpdateTime(float step);
    // Time the step limit left unsimulated, for the warning on the main thread.
    void DropTime(float seconds);
    void WarnOfDroppedTime();
    // What the module passes leave to the integration: whether they moved the particles, an angular
    // speed every particle shares that is not written yet, and whether the limit's pass wrote that speed
    // and turned the particles by it.
    struct ModulePassResult
    {
        bool moved = false;
        bool spinLeft = false;
        bool turned = false;
        float spin = 0.0f;
    };
    // With integrate, the particles may be moved in the limit's pass; with leaveSpin, a shared angular
    // speed may be left for the integration to write.
    ModulePassResult RunModulesBeforeIntegration(ParticleBuffer& buffer, size_t first, size_t end, float dt,
                                                 bool integrate = false, bool leaveSpin = false);
    // Whether no module that runs before the integration reads a particle's lifetime.
    bool ModulesReadNoLifetimes() const;
    void Integrate(ParticleBuffer& buffer, size_t first, float dt);
    // Lifetimes of [first, Count()) lose dt; returns whether any went below zero.
    static bool CountDownLifetimes(ParticleBuffer& buffer, size_t first, float dt);
    void RemoveDead(ParticleBuffer& buffer, size_t first);
    // With spin, every angular speed is first set to *spin.
    static void MoveParticles(ParticleBuffer& buffer, size_t first, float dt, bool positions,
                              const float* spin = nullptr);
    void InitialiseNewParticles(ParticleBuffer& buffer, size_t first, float t, float dt, int numContinuous,
                                float offset, const Matrix4x4f& emitter);
    void TriggerDeath(ParticleBuffer& buffer, size_t i);
    void PrepareSubEmitters(float dt, bool fixedTimeStep);
    void FreeSubEmitters();
    void AgeSubEmitterCommands(float step);
    float LongestSubEmitterLifetime(float lifetime, std::unordered_set<const ParticleSystem*>& visited) const;
    void AppendStagedParticles();
    bool IsGameObjectActive() const;

    ParticleBuffer m_Particles;
    ParticleBuffer m_StagingParticles;
    ParticleMainSettings m_Settings;
    ParticleRunState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ExternalForcesModule> m_ExternalForcesModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    std::unique_ptr<SubModule> m_SubModule;

    float m_JobDeltaTime = 1.0f;
    int m_SeenCollisionQuality = 0;
    int m_CollisionSkipFrames = 0;
    int m_CollisionSkipCounter = 0;
    int m_RayBudget = 0;
    int m_ManagerIndex = -1;
};

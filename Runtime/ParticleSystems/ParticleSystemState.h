#pragma once
// The serialized main settings of a particle system and its run-time state (never serialized).
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/Collision/CollisionPlane.h"
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"
#include "Runtime/ParticleSystems/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystems/ParticleEmissionRecord.h"
#include "Runtime/ParticleSystems/SubEmitters/SubEmitterData.h"

struct ParticleMainSettings
{
    float lengthInSec = 5.0f; // duration of one loop, seconds
    float startDelay = 0.0f;  // seconds
    float speed = 1.0f;       // playback speed
    uint32_t randomSeed = 0;  // 0: a new seed at every reset
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true; // simulate in the transform's space (else in world space)

    // lengthInSec to [0.1, 100000], startDelay and speed to at least 0 (NaN to the minimum).
    void CheckConsistency();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ParticleRunState
{
    float accumulatedDt = 0.0f; // frame time not yet consumed by steps
    float delayT = 0.0f;        // start delay still to wait
    bool playing = false;
    bool needRestart = true;   // the next Play starts from time 0
    bool stopEmitting = false; // no rate emission; stops playing once the last particle dies
    int rayBudget = 0;         // traces left for the collision module in this update
    int nextParticleToTrace = 0;
    bool isSubEmitter = false;
    bool recordSubEmits = false;
    bool supportsProcedural = true;
    bool invalidateProcedural = false;
    bool culled = false;
    double cullTime = 0.0;
    int numLoops = 0;
    Matrix4x4f localToWorld; // the transform without scale
    Matrix4x4f worldToLocal;
    Vector3f emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f emitterScale = Vector3f(1.0f, 1.0f, 1.0f);
    Vector3f boundsMin = Vector3f(0.0f, 0.0f, 0.0f); // of the particles, in the simulation space
    Vector3f boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
    float maxSize = 0.0f; // largest size of particles given in full by scripts
    float t = 0.0f;       // system time within the current loop
    EmissionProgress emissionState;
    std::vector<ParticleWindZone> windZones;             // from before the update to after it
    std::vector<ParticleEmissionRecord> emissionRecords; // procedural simulation only
    // Rebuilt by every preparation and freed when the update finishes.
    std::vector<SubEmitterSlot> subEmitters[kSubEmitterKindCount];
    std::vector<DeferredSubEmission> subEmitterCommands; // never past subEmitterCommandCapacity
    size_t subEmitterCommandCapacity = 0;
    std::vector<CollisionPlane> collisionPlanes; // from before the update to after it
    float droppedTime = 0.0f;                    // seconds the step limit left unsimulated since the last warning
    bool droppedTimeWarned = false;              // the step limit's warning is given once per system
};

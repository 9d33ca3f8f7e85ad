#pragma once
// The space a module's vectors are given in against the space the system simulates in (world unless
// moveWithTransform): the matrices, 3×3 part only, that carry vectors between the two, or null when
// they agree.
#include "Runtime/ParticleSystems/ParticleSystemState.h"

// Module space into simulation space.
inline const Matrix4x4f* ModuleToSimulation(bool moduleInWorldSpace, const ParticleMainSettings& settings,
                                            const ParticleRunState& state)
{
    const bool simulatesInWorld = !settings.moveWithTransform;
    if (moduleInWorldSpace == simulatesInWorld)
        return nullptr;
    return moduleInWorldSpace ? &state.worldToLocal : &state.localToWorld;
}

// Simulation space into module space.
inline const Matrix4x4f* SimulationToModule(bool moduleInWorldSpace, const ParticleMainSettings& settings,
                                            const ParticleRunState& state)
{
    const bool simulatesInWorld = !settings.moveWithTransform;
    if (moduleInWorldSpace == simulatesInWorld)
        return nullptr;
    return moduleInWorldSpace ? &state.localToWorld : &state.worldToLocal;
}

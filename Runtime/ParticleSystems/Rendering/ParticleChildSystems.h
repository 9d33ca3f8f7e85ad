#pragma once
// Child game objects whose ParticleSystem has no renderer of their own are drawn by the nearest
// renderer above them: these walks find them (depth first, in child order; a child with its own
// renderer is left out with its subtree) and gather their particles into one world-space buffer.
// Main thread, after the update jobs were joined.
#include <cstddef>

class ParticleBuffer;
class ParticleSystem;
struct ParticleRenderData;

// The particles that root's renderer draws: its own and those of its renderer-less children.
size_t CountChildParticles(ParticleSystem& root);

// Every particle CountChildParticles counts (total, counted by the caller), copied into merged (resized to that count)
// in world space, with each system's colours, sizes and sheet positions computed by its own modules. With withAxis the
// rotation axes come along (mesh mode). withSheet keeps a sheet position for every particle, 0 for systems without a
// sheet of their own.
void MergeChildParticles(ParticleSystem& root, size_t total, ParticleBuffer& merged, ParticleRenderData& data,
                         bool withAxis, bool withSheet);

// Mesh particles need their rotation axes: turned on in the main and staging buffers of root and of
// every renderer-less child.
void EnableRotationAxesInChildren(ParticleSystem& root);

#pragma once
// Steps the two emitter shapes share: the random velocity drawn from an ellipsoid, and spin, colour
// and size of a new particle. Every draw comes from the shape's own generator, in the order written.
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

class ParticleEmitter;
class XorShiftRandom;

// A point of the ellipsoid with radii `radii` whose radius follows powf(minRange × f3 + (1 − f3), 1/3):
// three draws z, angle, radius.
Vector3f RandomPointInEllipsoidShell(XorShiftRandom& random, const Vector3f& radii, float minRange);
// The random velocity: radius powf(g3, 1/3), three draws.
Vector3f RandomVelocityInEllipsoid(XorShiftRandom& random, const Vector3f& radii);
// Position spread along the frame's motion from prev towards cur (two draws).
Vector3f SpreadAlongEmitterMotion(XorShiftRandom& random, const Vector3f& prev, const Vector3f& cur,
                                  const Vector3f& emitterVelocity, float dt);
// Rotation (a draw only when random), angular velocity (one draw), colour white, size (one draw).
void InitSpinColorAndSize(XorShiftRandom& random, const ParticleEmitter& emitter, Particle& particle);

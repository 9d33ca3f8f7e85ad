/*
 * Turns uniform draws into start positions, velocities, spin and size for new particles. Both
 * ellipsoid functions pick a height, an angle and a radius on the unit sphere, and PointOnSphere
 * stretches the result by the radii. Draws go into named locals because C++ leaves the evaluation
 * order of function arguments open.
 */
#include "Runtime/ParticleSystems/Legacy/LegacyEmitterShapes.h"

#include <cmath>

#include "Runtime/ParticleSystems/Legacy/LegacyParticleConversions.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"

namespace
{
const float kTwoPi = 2.0f * kLegacyPi;
const float kOneThird = 0.33333334f;

// z is the height on the unit sphere and must lie in -1 to 1, or the square root is NaN. An evenly
// drawn z spreads points evenly over the sphere's surface.
Vector3f PointOnSphere(float z, float theta, float r, const Vector3f& radii)
{
    const float rho = std::sqrt(1.0f - z * z);
    return Vector3f(r * rho * std::cos(theta) * radii.x, r * rho * std::sin(theta) * radii.y, r * z * radii.z);
}
} // namespace

Vector3f RandomPointInEllipsoidShell(XorShiftRandom& random, const Vector3f& radii, float minRange)
{
    const float f1 = random.GetFloat();
    const float f2 = random.GetFloat();
    const float f3 = random.GetFloat();
    const float z = (1.0f - f1) - f1;
    const float theta = f2 * 0.0f + (1.0f - f2) * kTwoPi;
    // The cube root makes up for outer shells holding more volume. minRange therefore bounds the
    // cubed radius: 0.5 keeps r between about 0.79 and 1, not 0.5 and 1.
    const float r = powf(minRange * f3 + (1.0f - f3), kOneThird);
    return PointOnSphere(z, theta, r, radii);
}

Vector3f RandomVelocityInEllipsoid(XorShiftRandom& random, const Vector3f& radii)
{
    const float g1 = random.GetFloat();
    const float g2 = random.GetFloat();
    const float g3 = random.GetFloat();
    const float z = (1.0f - g1) - g1;
    const float theta = (1.0f - g2) * kTwoPi;
    const float r = powf(g3, kOneThird);
    return PointOnSphere(z, theta, r, radii);
}

Vector3f SpreadAlongEmitterMotion(XorShiftRandom& random, const Vector3f& prev, const Vector3f& cur,
                                  const Vector3f& emitterVelocity, float dt)
{
    Vector3f position = prev;
    const float f = random.GetFloat();
    const float t = f * 0.0f + (1.0f - f) * dt;
    position += emitterVelocity * t;
    position += (cur - prev) * random.GetFloat();
    return position;
}

void InitSpinColorAndSize(XorShiftRandom& random, const ParticleEmitter& emitter, Particle& particle)
{
    particle.rotation = emitter.rndRotation ? (1.0f - random.GetFloat()) * kTwoPi : 0.0f;
    const float f = random.GetFloat();
    // Spreads evenly around angularVelocity: with a random part of 90, a base of 30 and f = 0.25
    // this is 67.5 - 22.5 + 30 = 75 degrees per second.
    const float degrees =
        emitter.rndAngularVelocity * (1.0f - f) - emitter.rndAngularVelocity * f + emitter.angularVelocity;
    particle.angularVelocity = degrees / 360.0f * 2.0f * kLegacyPi;
    particle.color = ColorRGBA32(255, 255, 255, 255);
    particle.size = random.Between(emitter.minSize, emitter.maxSize);
}

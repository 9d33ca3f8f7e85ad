#pragma once
// The agents' rotation step as arithmetic: one heading turned towards a velocity, and the half-angle pair
// of the rotation it stores, for one agent (inline, the form that defines the bits) and for a batch of
// agents four at a time. The frame step gathers its agents' inputs into a batch, turns them all, and
// each agent's transform write takes its own results back: the heading's chain of divisions and
// polynomials then runs four agents wide rather than one agent between two transform writes. The batch
// gives the same bits as the one-agent form for every input; lanes the inline trigonometry leaves to the
// library calls (non-finite or far headings, wraps of a turn away from its short form) are turned by the
// one-agent form.
//
//   HeadingBatch batch;
//   batch.Clear(agentCount);
//   int slot = batch.Add(heading, rotationHeading, halfSine, halfCosine, velocity[0], velocity[2], speed);
//   TurnHeadings(batch, dt); // then batch.heading[slot], batch.halfSine[slot], ...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Navigation/HeadingTrig.h"
#include "Runtime/Navigation/NavigationArray.h"

namespace HeadingTurnConstants
{
const float kTwoPi = 6.28318530717958647692f;
const float kPi = 3.14159265358979323846f;
} // namespace HeadingTurnConstants

// d − floor(d / 2π) × 2π, into [0, 2π). Within (−6.28, 6.28), away from the quotients that underflow to
// zero, that floor is 0 or −1, so the same bits come without the division and the floor.
inline float WrapToTurn(float d)
{
    using namespace HeadingTurnConstants;
    const float magnitude = std::fabs(d);
    if (magnitude >= 1e-30f && magnitude < 6.28f)
        return d + (d < 0.0f ? kTwoPi : 0.0f);
    return d - std::floor(d / kTwoPi) * kTwoPi;
}

// The heading (radians) after one step of dt seconds towards the velocity (x, z), at most angularSpeed
// degrees a second; unchanged below a speed² of 0.001.
inline float TurnHeading(float heading, float x, float z, float angularSpeed, float dt)
{
    using namespace HeadingTurnConstants;
    const float s2 = x * x + z * z;
    if (!(s2 > 0.001f))
        return heading;
    float delta = WrapToTurn(HeadingOfDirection(x, z) - heading);
    if (delta > kPi)
        delta -= kTwoPi;
    const float limit = angularSpeed / 360.0f * kTwoPi;
    const float step = dt * std::min(limit, std::fabs(delta) * (std::sqrt(s2) + 1.0f));
    return heading + std::min(step, std::fabs(delta)) * (delta >= 0.0f ? 1.0f : -1.0f);
}

// The half-angle pair for the heading, kept when the heading has the bits it was computed for (compared
// as bits so that −0 and +0 stay apart).
inline void UpdateHalfAngles(float heading, float& rotationHeading, float& halfSine, float& halfCosine)
{
    if (std::memcmp(&heading, &rotationHeading, sizeof(float)) != 0)
    {
        SineAndCosine(heading * 0.5f, halfSine, halfCosine);
        rotationHeading = heading;
    }
}

// Agents' rotation inputs and, after TurnHeadings, their results, one slot per agent: heading,
// rotationHeading, halfSine and halfCosine start as the inputs and are turned in place; the input heading
// and rotation heading are kept beside them.
struct HeadingBatch
{
    NavigationArray<float> heading, rotationHeading, halfSine, halfCosine, x, z, angularSpeed;
    NavigationArray<float> inputHeading, inputRotationHeading;
    // Scratch of TurnHeadings: each slot's velocity direction, and per group of four slots the lanes left
    // to the one-agent form (bits 0-3).
    NavigationArray<float> direction;
    NavigationArray<uint8_t> fallback;

    int Count() const { return m_Count; }
    // Empty, with room for capacity slots (the arrays keep their memory from frame to frame).
    void Clear(int capacity = 0);
    // The new slot; at most the capacity given to Clear, else -1.
    int Add(float heading, float rotationHeading, float halfSine, float halfCosine, float x, float z,
            float angularSpeed)
    {
        if (m_Count >= static_cast<int>(this->heading.size()))
            return -1;
        const size_t slot = static_cast<size_t>(m_Count);
        this->heading[slot] = inputHeading[slot] = heading;
        this->rotationHeading[slot] = inputRotationHeading[slot] = rotationHeading;
        this->halfSine[slot] = halfSine;
        this->halfCosine[slot] = halfCosine;
        this->x[slot] = x;
        this->z[slot] = z;
        this->angularSpeed[slot] = angularSpeed;
        return m_Count++;
    }

  private:
    int m_Count = 0;
};

// Every slot's heading turned by TurnHeading, then its half angles by UpdateHalfAngles.
void TurnHeadings(HeadingBatch& batch, float dt);

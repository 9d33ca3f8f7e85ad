#pragma once
// A registry with the scene, transform, manager and particle classes, a time manager and quality
// settings in their slots, and the particle globals cleared before and after every test.
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Vector3f.h"

class ParticleSystem;
class QualitySettings;
class TimeManager;

class ParticleSystemTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a transform and a stopped particle system (it played on awake, and is
    // stopped and cleared again).
    static ParticleSystem* MakeSystem(const char* name = "Particles");
    // The next frame, dt seconds after the last: the time manager's delta time.
    void AdvanceTime(float dt);
    // One player-loop particle step: start, then finish.
    void Frame(float dt);

    TimeManager* m_Time = nullptr;
    QualitySettings* m_Quality = nullptr;
    double m_Now = 0.0;
};

// Gravity of a physics double, from any thread.
class GravityPhysics;
void InstallGravity(const Vector3f& gravity);
void RemoveGravity();

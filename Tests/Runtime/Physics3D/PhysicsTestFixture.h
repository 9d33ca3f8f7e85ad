#pragma once
// A class registry with the player's classes and the 3D physics module started through the physics
// manager's class initialisation, a time manager on a fake clock and a physics manager in its slot.
// TearDown cleans the classes up (which shuts the module down) and resets every global touched.
#include <gtest/gtest.h>

class PhysicsManager;
class TimeManager;

class PhysicsTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine's classes; the module starts here. Tests that want no kit switch it off first.
    void StartClasses();
    static void SetClock(double seconds);
    static double Clock();
    // For fixtures with classes of their own: run after the engine's classes register, and after
    // the class start-ups, before the message tables are built.
    virtual void RegisterExtraClasses() {}
    virtual void RegisterExtraMessageHandlers() {}

    PhysicsManager* manager = nullptr;
    TimeManager* time = nullptr;
    bool kitAvailable = true;
};

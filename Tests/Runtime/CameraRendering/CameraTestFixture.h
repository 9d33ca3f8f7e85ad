#pragma once
// A registry with the scene classes, Transform, Camera and GraphicsSettings, and a render manager whose
// window is 1024 x 768. Each test starts from an empty registry and a fresh render manager.
#include <gtest/gtest.h>

class Camera;

class CameraTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // Classes a test needs beyond the fixture's, registered before the registry is initialised.
    virtual void RegisterMoreClasses() {}

    // A camera on a new active game object.
    static Camera* MakeCamera(const char* name = "Camera", float depth = 0);
};

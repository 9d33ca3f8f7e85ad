#pragma once
// The camera fixture with the texture classes, a recording device, the built-in value names and the
// scene's render settings bound; lights are made on their own active game objects.
#include <string>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

class Light;
class RecordingGfxDevice;
class RenderSettings;
class Texture2D;

class LightingTest : public CameraTest
{
  protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterMoreClasses() override;

    Light* MakeLight(int type, const Vector3f& position = Vector3f(0, 0, 0),
                     const Quaternionf& rotation = Quaternionf::identity());
    Texture2D* MakeTexture(int width, int height);
    // A built-in vector the device holds.
    const float* Vector(const char* name) const;
    static bool Keyword(const char* name);
    // How many recorded device calls start with the text.
    int CallsStartingWith(const std::string& text) const;

    RecordingGfxDevice* device = nullptr;
    RenderSettings* settings = nullptr;
};

#pragma once
// The physics fixture with the camera and terrain classes: the terrain manager is published by the
// TerrainData class start-up and destroyed at TearDown. Helpers make terrain data, game objects and
// cameras the way a scene would have them.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Tests/Runtime/Physics3D/PhysicsTestFixture.h"

class Camera;
class TerrainCollider;
class TerrainData;

// Records every "OnTerrainChanged" value its game object receives.
class TerrainChangeProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(TerrainChangeProbe, 2196, Norvo::Component)

  public:
    explicit TerrainChangeProbe(MemLabel label) : Norvo::Component(label) {}
    static std::vector<int> s_Received;
};

class TerrainTest : public PhysicsTest
{
  protected:
    void SetUp() override;
    // Terrain data goes first, one by one, so that each destroys the textures it owns while they exist.
    void TearDown() override;
    void RegisterExtraClasses() override;
    void RegisterExtraMessageHandlers() override;
    // A game object with a probe, listening.
    static Norvo::GameObject& MakeListener(const char* name);

    // A flat map of SetResolution(resolution) samples a side and world size `size`.
    static TerrainData& MakeData(int resolution, const Vector3f& size);
    // Heights from f(x, z) in 0..1 for every sample, written without delay.
    template <class F> static void FillHeights(TerrainData& data, F f);
    static Norvo::GameObject& MakeObject(const char* name, const Vector3f& position, const char* component = nullptr);
    static TerrainCollider& MakeCollider(const Vector3f& position);
    // Made current in the render manager.
    static Camera& MakeCurrentCamera(uint32_t cullingMask);
    void NextFrame();
};

#include "Runtime/TerrainSystem/TerrainData.h"

template <class F> void TerrainTest::FillHeights(TerrainData& data, F f)
{
    Heightmap& heightmap = data.GetHeightmap();
    const int w = heightmap.GetWidth(), h = heightmap.GetDepth();
    std::vector<float> values(static_cast<size_t>(w) * h);
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x)
            values[static_cast<size_t>(z) * w + x] = f(x, z);
    heightmap.SetHeights(0, 0, w, h, values.data(), false);
}

// Halos: handles (reused from the end, order kept on removal), the near fade, culling by layer, the
// strip layout and the 3,120 cap of one batch.
#include <vector>

#include "Runtime/CameraRendering/Halos/HaloManager.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
HaloEntry HaloAt(float z, float size = 1, uint32_t layerMask = 1)
{
    HaloEntry entry;
    entry.position = Vector3f(0, 0, z);
    entry.color = ColorRGBA32(255, 255, 255, 255);
    entry.size = size;
    entry.layerMask = layerMask;
    return entry;
}

std::vector<HaloVertex> Build(const std::vector<HaloEntry>& halos, uint32_t cullingMask = ~0u)
{
    std::vector<HaloVertex> out(halos.size() * HaloManager::kVerticesPerHalo);
    // The identity is a camera at the origin looking down -z.
    out.resize(size_t(BuildHaloVertices(halos, Matrix4x4f(), cullingMask, out.data())));
    return out;
}

class HaloManagerTest : public CameraTest
{
  protected:
    void TearDown() override
    {
        ResetHaloManager();
        CameraTest::TearDown();
    }
};
} // namespace

TEST_F(HaloManagerTest, HandlesGrowAlongTheArrayAndTheLastIsReused)
{
    HaloManager& halos = GetHaloManager();
    const int a = halos.AddHalo(), b = halos.AddHalo(), c = halos.AddHalo();
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    EXPECT_EQ(3, c);
    // Removing the last and adding again hands out its handle once more.
    halos.DeleteHalo(c);
    EXPECT_EQ(c, halos.AddHalo());
    // Removing a middle one keeps the others' order and handles.
    halos.DeleteHalo(b);
    ASSERT_EQ(2u, halos.GetHalos().size());
    EXPECT_EQ(a, halos.GetHalos()[0].handle);
    EXPECT_EQ(c, halos.GetHalos()[1].handle);
    halos.DeleteHalo(0);
    halos.DeleteHalo(99);
    EXPECT_EQ(2u, halos.GetHalos().size());
}

TEST_F(HaloManagerTest, NewEntryDefaultsAndUpdateByHandle)
{
    HaloManager& halos = GetHaloManager();
    const int handle = halos.AddHalo();
    const HaloEntry& entry = halos.GetHalos()[0];
    EXPECT_EQ(255, entry.color.a);
    EXPECT_EQ(0, entry.color.r);
    EXPECT_FLOAT_EQ(1, entry.size);
    EXPECT_EQ(1u, entry.layerMask);
    halos.UpdateHalo(handle, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 7, 8);
    halos.UpdateHalo(handle + 1, Vector3f(9, 9, 9), ColorRGBA32(), 9, 9);
    EXPECT_FLOAT_EQ(7, halos.GetHalos()[0].size);
    EXPECT_EQ(8u, halos.GetHalos()[0].layerMask);
}

TEST(HaloVertices, FadeBetweenOneAndTwoRadii)
{
    const struct
    {
        float z;
        int vertices;
        uint8_t channel;
    } cases[] = {
        {-1.0f, 21, 0},   // exactly one radius away: drawn with k = 0
        {-0.999f, 0, 0},  // a hair closer: skipped
        {-1.5f, 21, 128}, // k = 128: 255 x 129 / 256
        {-2.0f, 21, 255}, // two radii and beyond: full colour
        {1.0f, 0, 0},     // behind the camera
    };
    for (const auto& c : cases)
    {
        const std::vector<HaloVertex> v = Build({HaloAt(c.z)});
        ASSERT_EQ(size_t(c.vertices), v.size()) << c.z;
        if (!v.empty())
        {
            EXPECT_EQ(c.channel, v[0].color.r) << c.z;
            EXPECT_EQ(c.channel, v[0].color.a) << c.z;
        }
    }
}

TEST(HaloVertices, StripOfTheRaisedFan)
{
    const std::vector<HaloVertex> v = Build({HaloAt(-10, 2)});
    ASSERT_EQ(21u, v.size());
    // C, C, P0, C, P1, ... C, P8, C, C with the centre pulled 0.333 radii towards the viewer.
    for (int i : {0, 1, 3, 5, 17, 19, 20})
    {
        EXPECT_FLOAT_EQ(-10 + 0.333f * 2, v[size_t(i)].position.z) << i;
        EXPECT_FLOAT_EQ(0.5f, v[size_t(i)].u) << i;
    }
    EXPECT_FLOAT_EQ(-2, v[2].position.x); // P0 (c.x - s, c.y)
    EXPECT_FLOAT_EQ(0, v[2].position.y);
    EXPECT_FLOAT_EQ(-10, v[2].position.z);
    EXPECT_FLOAT_EQ(2, v[8].position.x); // P3 (c.x + s, c.y - s)
    EXPECT_FLOAT_EQ(-2, v[8].position.y);
    EXPECT_FLOAT_EQ(1, v[8].u);
    EXPECT_FLOAT_EQ(0, v[8].v);
    EXPECT_FLOAT_EQ(v[2].position.x, v[18].position.x); // P8 closes the fan at P0
}

TEST(HaloVertices, CullingMaskAndTheCapOfOneBatch)
{
    EXPECT_TRUE(Build({HaloAt(-10, 1, 1u << 4)}, ~(1u << 4)).empty());

    std::vector<HaloEntry> many(HaloManager::kMaxHalos, HaloAt(-10));
    many.push_back(HaloAt(-10));
    many.back().position.x = 1000; // the 3121st is never drawn
    const std::vector<HaloVertex> v = Build(many);
    ASSERT_EQ(size_t(HaloManager::kMaxHalos * HaloManager::kVerticesPerHalo), v.size());
    for (const HaloVertex& vertex : v)
        ASSERT_GT(100, vertex.position.x);
}

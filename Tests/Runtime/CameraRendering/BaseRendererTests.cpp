#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class CountingRenderer : public BaseRenderer
{
  public:
    CountingRenderer() : BaseRenderer(9) {}
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override
    {
        ++updates;
        m_TransformInfo.worldAABB = AABB(center, Vector3f(1, 1, 1));
    }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int GetMaterialInstanceID(int) const override { return 0; }

    Vector3f center;
    int updates = 0;
};

TEST(BaseRendererTest, LightmapIndexKeepsNoneAndNonAtlasApart)
{
    struct Case
    {
        int set;
        int get;
        bool hasIndex;
        bool atlas;
        bool error;
    };
    const Case cases[] = {
        {-1, -1, false, false, false}, {255, -1, false, false, false}, {254, 254, true, false, false},
        {0, 0, true, true, false},     {253, 253, true, true, false},  {300, -1, false, false, true},
        {-7, -1, false, false, true},
    };
    for (const Case& c : cases)
    {
        CountingRenderer renderer;
        renderer.SetLightmapIndex(3);
        LogCapture log;
        renderer.SetLightmapIndex(c.set);
        EXPECT_EQ(c.get, renderer.GetLightmapIndex()) << c.set;
        EXPECT_EQ(c.hasIndex, renderer.HasLightmapIndex()) << c.set;
        EXPECT_EQ(c.atlas, renderer.IsLightmappedAtlas()) << c.set;
        EXPECT_EQ(c.error, log.Contains("Lightmap index must be less than 256")) << c.set;
    }
}

TEST(BaseRendererTest, WorldBoundsRefreshOnceAfterAChange)
{
    CountingRenderer renderer;
    renderer.center = Vector3f(1, 2, 3);
    EXPECT_FLOAT_EQ(2, renderer.GetWorldAABB().m_Center.y);
    renderer.GetWorldAABB();
    EXPECT_EQ(1, renderer.updates);
    renderer.center = Vector3f(5, 6, 7);
    renderer.SetTransformDirty();
    EXPECT_FLOAT_EQ(6, renderer.GetWorldAABB().m_Center.y);
    EXPECT_FLOAT_EQ(6, renderer.GetWorldAABB().m_Center.y);
    EXPECT_EQ(2, renderer.updates);
}
} // namespace

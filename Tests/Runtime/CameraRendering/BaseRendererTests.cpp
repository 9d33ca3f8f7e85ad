/*
 * Checks three pieces of state that a BaseRenderer keeps: the lightmap index, the cached world
 * bounds and the hash of its property block. A small subclass counts the bounds updates and puts a
 * block straight into the inherited field, so no scene or device is set up. Bounds are pulled:
 * SetTransformDirty marks them and the next GetWorldAABB recomputes them. The hash is pushed:
 * UpdatePropertyBlockHash has to run after the block is swapped or edited.
 */
#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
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
        // The count tells a cached read of the bounds from a recomputed one.
        ++updates;
        m_TransformInfo.worldAABB = AABB(center, Vector3f(1, 1, 1));
    }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int GetMaterialInstanceID(int) const override { return 0; }
    void UseBlock(MaterialPropertyBlock* block)
    {
        m_CustomProperties = block;
        // Rehashing in the same step makes the getter answer for the new block, or 0 after null.
        UpdatePropertyBlockHash();
    }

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
    // Both 255 and -1 read back as -1, no lightmap. 254 counts as an index but not as an atlas
    // one, which 0 and 253 are. Cut to eight bits, 300 would pass for 44 and -7 for 249; the
    // expected -1 and the error show that they are refused instead.
    const Case cases[] = {
        {-1, -1, false, false, false}, {255, -1, false, false, false}, {254, 254, true, false, false},
        {0, 0, true, true, false},     {253, 253, true, true, false},  {300, -1, false, false, true},
        {-7, -1, false, false, true},
    };
    for (const Case& c : cases)
    {
        CountingRenderer renderer;
        // Starting from a valid index shows that a refused value clears the old one: keeping it
        // would read back 3.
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
    // Moving the center does not tell the renderer anything; without the dirty mark the cached y
    // of 2 would be returned again.
    renderer.center = Vector3f(5, 6, 7);
    renderer.SetTransformDirty();
    EXPECT_FLOAT_EQ(6, renderer.GetWorldAABB().m_Center.y);
    EXPECT_FLOAT_EQ(6, renderer.GetWorldAABB().m_Center.y);
    EXPECT_EQ(2, renderer.updates);
}
TEST(BaseRendererTest, PropertyBlockHashIsMurmurHash2OfTheValueWords)
{
    const float color[4] = {1, 0.5f, 0.25f, 1};
    MaterialPropertyBlock block;
    block.SetVector(GetPropertyID("_Color"), color);
    block.SetFloat(GetPropertyID("_Cutoff"), 0.5f);
    CountingRenderer renderer;
    EXPECT_EQ(0u, renderer.GetPropertyBlockHash()) << "no block";
    renderer.UseBlock(&block);
    // The hashed bytes are the vector's four floats followed by the single float, 20 bytes in the
    // order the test set them, with no names among them.
    const float words[5] = {1, 0.5f, 0.25f, 1, 0.5f};
    EXPECT_EQ(MurmurHash2(words, sizeof(words), 0x9747b28c), renderer.GetPropertyBlockHash());

    // The same values under other names hash alike; one changed value hashes otherwise.
    MaterialPropertyBlock sameValues;
    sameValues.SetVector(GetPropertyID("_TintColor"), color);
    sameValues.SetFloat(GetPropertyID("_Shininess"), 0.5f);
    CountingRenderer twin;
    twin.UseBlock(&sameValues);
    EXPECT_EQ(renderer.GetPropertyBlockHash(), twin.GetPropertyBlockHash());
    const uint32_t before = renderer.GetPropertyBlockHash();
    block.SetFloat(GetPropertyID("_Cutoff"), 0.75f);
    renderer.UpdatePropertyBlockHash();
    EXPECT_NE(before, renderer.GetPropertyBlockHash());

    renderer.UseBlock(nullptr);
    EXPECT_EQ(0u, renderer.GetPropertyBlockHash());
}
} // namespace

/*
 * Sprite renderers draw into the recording device that the base fixture provides, and the tests
 * judge them by their vertex colour bytes, bounds, property block and the text of the recorded
 * DrawLastChunk calls. The helpers build a sprite, put it on a new game object and, for batched
 * drawing, wrap the renderer in a BatchInstance. Tests that count draws first finish all setup,
 * then clear the recorded calls, render, and read Chunks(), so that setup cannot add to the
 * result. Expected strings hold exact vertex and index totals, so a change to the helpers' sprite
 * sizes or index counts changes them too.
 */
#include <string>

#include "Runtime/CameraRendering/BatchInstance.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Runtime/Shading/LinearColorSpace.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
class SpriteRendererTest : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        m_Channels.Bind(kShaderChannelVertex, 0);
    }
    // The sprite has no texture and its pivot in the middle. At 100 pixels a unit the default 64 x
    // 32 rectangle is 0.64 x 0.32 units, and its full-rect mesh is one quad of 4 vertices and 6
    // indices.
    static Sprite* MakeSprite(float width = 64, float height = 32)
    {
        Sprite* sprite =
            static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SpriteRect rect;
        rect.width = width;
        rect.height = height;
        sprite->Initialize(nullptr, rect, Vector2f(0.5f, 0.5f), 100, 0, kSpriteMeshTypeFullRect, Vector4f(0, 0, 0, 0));
        return sprite;
    }
    // A sprite of the given number of indices (a multiple of 3) over three vertices.
    static Sprite* MakeSpriteWithIndices(int indexCount)
    {
        Sprite* sprite = MakeSprite();
        SpriteRenderData& data = sprite->GetRenderData();
        // Index and vertex counts are set apart from each other, so a test can reach an index
        // limit with three vertices a sprite. The i % 3 below keeps each index inside those three.
        data.vertices.resize(3);
        data.indices.clear();
        for (int i = 0; i < indexCount; ++i)
            data.indices.push_back(uint16_t(i % 3));
        return sprite;
    }
    // The sprite may be null, which gives a renderer with nothing to draw.
    static SpriteRenderer* MakeSpriteRenderer(Sprite* sprite)
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Sprite", "Transform", "SpriteRenderer", nullptr);
        SpriteRenderer* renderer = gameObject->QueryComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        return renderer;
    }
    static BatchInstance Entry(SpriteRenderer* renderer)
    {
        // The bounds are asked for first and their result dropped; the transform info is read only
        // after that call, and its matrix is copied into the entry.
        renderer->GetWorldAABB();
        BatchInstance entry;
        entry.worldMatrix = renderer->GetTransformInfo().worldMatrix;
        entry.renderer = renderer;
        return entry;
    }
    std::vector<std::string> Chunks() const
    {
        std::vector<std::string> chunks;
        // 13 is the length of "DrawLastChunk", so this is a prefix test and the counts in brackets
        // stay in the kept string.
        for (const std::string& call : m_Device->Calls())
            if (call.compare(0, 13, "DrawLastChunk") == 0)
                chunks.push_back(call);
        return chunks;
    }

    VertexChannelBindings m_Channels;
};
} // namespace

TEST_F(SpriteRendererTest, VertexColourBytesInLinearSpace)
{
    struct Case
    {
        ColorRGBAf color;
        ColorRGBA32 bytes;
    };
    // Colour goes from sRGB to linear and alpha does not: 0.5 becomes about 0.214, times 255 is
    // 55, while alpha 0.5 gives 128. 0.04045 / 12.92 is about 0.0031, which rounds to 1. Values
    // outside 0 to 1 are clamped, so 1.5 gives 255 and -0.2 gives 0.
    const Case cases[] = {
        {ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), ColorRGBA32(55, 55, 55, 128)},
        {ColorRGBAf(0.04045f, 1, 0, 1), ColorRGBA32(1, 255, 0, 255)},
        {ColorRGBAf(1.5f, -0.2f, 0, 0), ColorRGBA32(255, 0, 0, 0)},
    };
    SpriteRenderer* renderer = MakeSpriteRenderer(nullptr);
    // The colour is both set and read back while this scope holds the linear colour space.
    ScopedColorSpace linear(true);
    for (const Case& c : cases)
    {
        renderer->SetColor(c.color);
        const ColorRGBA32 got = renderer->GetVertexColor();
        EXPECT_EQ(got, c.bytes) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

TEST_F(SpriteRendererTest, NewRendererCastsNoShadows)
{
    SpriteRenderer* renderer = MakeSpriteRenderer(nullptr);
    EXPECT_FALSE(renderer->m_CastShadows);
    EXPECT_FALSE(renderer->m_ReceiveShadows);
}

TEST_F(SpriteRendererTest, WithoutASpriteItHasZeroBoundsAndDrawsNothing)
{
    SpriteRenderer* renderer = MakeSpriteRenderer(nullptr);
    const AABB& bounds = renderer->GetWorldAABB();
    EXPECT_EQ(bounds.m_Extent.x, 0.0f);
    m_Device->ClearCalls();
    renderer->Render(0, m_Channels);
    EXPECT_TRUE(Chunks().empty());
}

TEST_F(SpriteRendererTest, DrawsItsSpriteThroughTheDynamicBuffer)
{
    SpriteRenderer* renderer = MakeSpriteRenderer(MakeSprite(64, 32));
    const AABB& bounds = renderer->GetWorldAABB();
    // Extents are half sizes: 64 / 100 / 2 = 0.32 and 32 / 100 / 2 = 0.16.
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 0.32f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 0.16f);
    EXPECT_EQ(renderer->GetTransformInfo().transformType & 3, 2) << "sprites count as non-uniformly scaled";

    m_Device->ClearCalls();
    renderer->Render(0, m_Channels);
    const std::vector<std::string> chunks = Chunks();
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0], "DrawLastChunk(mode 0, 4 vertices, 6 indices)");
    // 0x0D has bits 0, 2 and 3 set, one for each channel named in the message; bit 1 stays clear.
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().GetChannelMask(), 0x0Du) << "position, colour and uv";
}

TEST_F(SpriteRendererTest, SpriteTextureTravelsInThePropertyBlock)
{
    Sprite* sprite = MakeSprite();
    SpriteRenderer* renderer = MakeSpriteRenderer(sprite);
    ASSERT_NE(renderer->GetPropertyBlock(), nullptr);
    const float* texelSize = renderer->GetPropertyBlock()->FindVector(GetPropertyID("_MainTex_TexelSize"));
    ASSERT_NE(texelSize, nullptr);
    EXPECT_EQ(texelSize[2], 0.0f) << "a sprite without a texture gives zeros";
    const uint32_t hash = renderer->GetPropertyBlockHash();
    EXPECT_NE(hash, 0u);
    const int propertyCount = renderer->GetPropertyBlock()->GetPropertyCount();
    // Setting the same sprite again must not add properties a second time or change the hash.
    renderer->SetSprite(sprite);
    EXPECT_EQ(renderer->GetPropertyBlock()->GetPropertyCount(), propertyCount);
    EXPECT_EQ(renderer->GetPropertyBlockHash(), hash);
}

TEST_F(SpriteRendererTest, BatchesHoldAtMost2048Indices)
{
    std::vector<BatchInstance> entries;
    for (int i = 0; i < 9; ++i)
        entries.push_back(Entry(MakeSpriteRenderer(MakeSpriteWithIndices(300))));
    m_Device->ClearCalls();
    // Six sprites make 1800 indices and a seventh would make 2100, past 2048, so the batch is
    // drawn at six with 6 x 3 = 18 vertices. The other three follow as 900 indices.
    SpriteRenderer::RenderMultiple(entries.data(), int(entries.size()), m_Channels);
    const std::vector<std::string> chunks = Chunks();
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0], "DrawLastChunk(mode 0, 18 vertices, 1800 indices)");
    EXPECT_EQ(chunks[1], "DrawLastChunk(mode 0, 9 vertices, 900 indices)");
}

TEST_F(SpriteRendererTest, AnOversizedSpriteIsDrawnAlone)
{
    std::vector<BatchInstance> entries = {
        Entry(MakeSpriteRenderer(MakeSpriteWithIndices(300))), Entry(MakeSpriteRenderer(MakeSpriteWithIndices(3000))),
        Entry(MakeSpriteRenderer(MakeSpriteWithIndices(300))), Entry(MakeSpriteRenderer(nullptr)),
        Entry(MakeSpriteRenderer(MakeSpriteWithIndices(300)))};
    m_Device->ClearCalls();
    // The 3000-index sprite fits no batch, so the 300 indices gathered before it are drawn first,
    // then the sprite itself, which keeps the order of the entries. The last two sprites still
    // share one chunk of 600 although an entry without a sprite lies between them.
    SpriteRenderer::RenderMultiple(entries.data(), int(entries.size()), m_Channels);
    const std::vector<std::string> chunks = Chunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0], "DrawLastChunk(mode 0, 3 vertices, 300 indices)");
    EXPECT_EQ(chunks[1], "DrawLastChunk(mode 0, 3 vertices, 3000 indices)");
    EXPECT_EQ(chunks[2], "DrawLastChunk(mode 0, 6 vertices, 600 indices)") << "the sprite-less entry is left out";
}

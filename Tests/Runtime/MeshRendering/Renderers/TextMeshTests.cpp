// Text meshes: where the laid-out block lands, when the mesh is rebuilt and how it reaches the mesh
// renderer; with a static font whose glyphs are plain 50 x 20 boxes, so positions are exact.
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"

namespace
{
// A text mesh destroys its own mesh; the fixture's batch teardown holds that mesh too, so the text
// meshes go first, one by one, as the engine destroys components.
inline void DestroyTextMeshes()
{
    std::vector<Object*> textMeshes;
    Object::FindObjectsOfType(ClassID::kTextMesh, &textMeshes, false);
    for (Object* textMesh : textMeshes)
        DestroySingleObject(textMesh);
}

class TextMeshTest : public RendererTest
{
  protected:
    void TearDown() override
    {
        DestroyTextMeshes();
        RendererTest::TearDown();
    }
    static TextMesh* MakeTextMesh(Font* font, const char* text, bool withRenderer = true)
    {
        Norvo::GameObject* gameObject =
            withRenderer ? Norvo::CreateGameObjectUnchecked("Text", "Transform", "MeshRenderer", "TextMesh", nullptr)
                         : Norvo::CreateGameObjectUnchecked("Text", "Transform", "TextMesh", nullptr);
        TextMesh* textMesh = gameObject->QueryComponent<TextMesh>();
        textMesh->SetFont(font);
        textMesh->SetText(text);
        return textMesh;
    }
    static Vector3f Position(TextMesh& textMesh, uint32_t vertex)
    {
        return textMesh.GetOrCreateMesh()->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[vertex];
    }
};

TEST_F(TextMeshTest, TheAnchorPlacesTheBlockAndTheLayoutsDownwardYBecomesUpward)
{
    Font* font = MakeBoxFont();
    TextMesh* textMesh = MakeTextMesh(font, "AA"); // a block 100 wide and 20 high
    textMesh->SetAnchor(4);                        // middle centre: layout (50, 10) at the origin
    Mesh* mesh = textMesh->GetOrCreateMesh();
    ASSERT_EQ(8u, mesh->GetVertexCount());
    struct Case
    {
        uint32_t vertex;
        Vector3f at;
    } cases[] = {{0, {-5, 1, 0}}, {2, {0, -1, 0}}, {5, {5, 1, 0}}, {6, {5, -1, 0}}};
    for (const Case& c : cases)
    {
        const Vector3f p = Position(*textMesh, c.vertex);
        EXPECT_NEAR(c.at.x, p.x, 1e-5f) << c.vertex;
        EXPECT_NEAR(c.at.y, p.y, 1e-5f) << c.vertex;
        EXPECT_NEAR(c.at.z, p.z, 1e-5f) << c.vertex;
    }
    EXPECT_NEAR(0, mesh->GetLocalAABB().m_Center.x, 1e-5f);
    EXPECT_NEAR(5, mesh->GetLocalAABB().m_Extent.x, 1e-5f);
    EXPECT_NEAR(1, mesh->GetLocalAABB().m_Extent.y, 1e-5f);

    // Right-aligned lines from the upper-left anchor: the offset moves by the width.
    textMesh->SetAnchor(0);
    textMesh->SetAlignment(2);
    textMesh->SetOffsetZ(3);
    textMesh->SetCharacterSize(2);
    const Vector3f first = Position(*textMesh, 0), last = Position(*textMesh, 6);
    EXPECT_NEAR(0, first.x, 1e-5f);
    EXPECT_NEAR(0, first.y, 1e-5f);
    EXPECT_NEAR(3, first.z, 1e-5f);
    EXPECT_NEAR(20, last.x, 1e-5f);
    EXPECT_NEAR(-4, last.y, 1e-5f);
}

TEST_F(TextMeshTest, OnlyAChangedValueRebuildsTheMesh)
{
    TextMesh* textMesh = MakeTextMesh(MakeBoxFont(), "AAA");
    Mesh* mesh = textMesh->GetOrCreateMesh();
    ASSERT_EQ(12u, mesh->GetVertexCount());
    mesh->Clear(false); // a rebuild would fill it again
    textMesh->SetText("AAA");
    textMesh->SetColor(ColorRGBA32(255, 255, 255, 255));
    textMesh->SetAnchor(0);
    EXPECT_EQ(0u, mesh->GetVertexCount());
    textMesh->SetText("A");
    EXPECT_EQ(4u, mesh->GetVertexCount());
    textMesh->SetColor(ColorRGBA32(255, 0, 0, 255));
    const ColorRGBA32 color = mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kVertexChannelColor)[0];
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255).GetUInt32(), color.GetUInt32());

    // Equal layouts are shared; a flush drops them all.
    MakeTextMesh(textMesh->GetFont(), "A");
    EXPECT_EQ(4u, TextMeshGenerator::GetCacheSize()); // "" (before the text), "AAA", "A" white, "A" red
    TextMeshGenerator::Flush();
    EXPECT_EQ(0u, TextMeshGenerator::GetCacheSize());
    EXPECT_EQ(4u, mesh->GetVertexCount()); // the text mesh keeps its own copy
}

TEST_F(TextMeshTest, TheMeshReachesARendererAddedLater)
{
    TextMesh* textMesh = MakeTextMesh(MakeBoxFont(), "A", false);
    Norvo::GameObject* gameObject = textMesh->GetGameObject();
    std::string error;
    MeshRenderer* renderer =
        static_cast<MeshRenderer*>(Norvo::AddComponentUnchecked(*gameObject, ClassID::kMeshRenderer, &error));
    ASSERT_NE(nullptr, renderer) << error;
    EXPECT_EQ(textMesh->GetOrCreateMesh(), renderer->GetSharedMesh().Get());
    EXPECT_EQ(13, textMesh->GetOrCreateMesh()->GetHideFlags());
}

TEST_F(TextMeshTest, ARebuiltFontRefreshesEveryTextMesh)
{
    Font* font = MakeBoxFont();
    TextMesh* textMesh = MakeTextMesh(font, "AA");
    CharacterInfo wide;
    wide.index = 'A';
    wide.width = 80;
    wide.vert = GlyphRect(0, 0, 80, -20);
    font->SetCharacterRects({wide});
    TextMeshGenerator::Flush();
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad); // refreshes every text mesh
    EXPECT_NEAR(16, Position(*textMesh, 6).x, 1e-5f);
}
} // namespace

/*
 * Checks how GUI elements are ordered, hit, placed and cut into nine slices. The layer tests put
 * elements in a 1024 × 768 window and call RenderGUILayer before they expect an element to be
 * listed or hit, because newly made and disabled elements take effect only there. The rectangle
 * and text tests ask an element for its screen rectangle directly, and the grid test calls the
 * builder without any scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/MeshRendering/Renderers/ComponentTransform.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUILayer.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIText.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"
#include "Runtime/MeshRendering/Renderers/GUI/NineSliceGrid.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class GUILayerTest : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // Makes the viewport point (0.5, 0.5) the pixel (512, 384), on which the expected numbers
        // below rest.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", "GUILayer", nullptr);
        camera = gameObject->QueryComponent<Camera>();
        layer = gameObject->QueryComponent<GUILayer>();
    }
    // A texture element centred at the viewport point, 100 × 100 pixels, at local depth z.
    GUITexture* MakeElement(float x, float y, float z, int gameObjectLayer = 0)
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Element", "Transform", "GUITexture", nullptr);
        gameObject->SetLayer(gameObjectLayer);
        GUITexture* element = gameObject->QueryComponent<GUITexture>();
        GetComponentTransform(*element)->SetLocalPosition(Vector3f(x, y, z));
        // With no scale in x and y, the pixel inset alone gives the size: an element at (0.5, 0.5)
        // covers x from 462 to 562.
        GetComponentTransform(*element)->SetLocalScale(Vector3f(0, 0, 1));
        element->SetPixelInset(Rectf(-50, -50, 100, 100));
        return element;
    }
    Camera* camera = nullptr;
    GUILayer* layer = nullptr;
};
} // namespace

TEST_F(GUILayerTest, GreaterLocalZDrawsLaterAndWinsTheHitTest)
{
    GUITexture* front = MakeElement(0.5f, 0.5f, 1.0f);
    GUITexture* back = MakeElement(0.5f, 0.5f, 0.0f);
    EXPECT_TRUE(GUILayer::CollectElementsInDrawingOrder().empty()) << "registered at the next layer render";
    EXPECT_EQ(layer->HitTest(Vector3f(512, 384, 0)), nullptr);
    layer->RenderGUILayer();
    // The front element was made first yet comes last, so depth and not creation decides the
    // order.
    EXPECT_EQ(GUILayer::CollectElementsInDrawingOrder(), (std::vector<GUIElement*>{back, front}));
    EXPECT_EQ(layer->HitTest(Vector3f(512, 384, 0)), front);

    // Equal depth: the lower instance id wins.
    GetComponentTransform(*front)->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
    // No render has run since the move, so the hit test must read the depth from the transform at
    // the time of the call.
    GUIElement* lower = front->GetInstanceID() < back->GetInstanceID() ? static_cast<GUIElement*>(front) : back;
    EXPECT_EQ(layer->HitTest(Vector3f(512, 384, 0)), lower);

    // Disabling shows at the next render; until then hit tests still find the element.
    front->SetEnabled(false);
    back->SetEnabled(false);
    EXPECT_NE(layer->HitTest(Vector3f(512, 384, 0)), nullptr);
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(Vector3f(512, 384, 0)), nullptr);
}

TEST_F(GUILayerTest, HitTestsKeepLeftAndBottomEdgesAndSkipLayerTwoAndPointsOutsideTheView)
{
    MakeElement(0.5f, 0.5f, 0.0f); // pixels 462 ≤ x < 562, 334 ≤ y < 434
    // Centred near pixel (102, 77) and the nearest in depth, so a hit test at (102, 76) would find
    // it if layer 2 counted.
    GUITexture* ignored = MakeElement(0.1f, 0.1f, 5.0f, 2);
    layer->RenderGUILayer();
    struct Case
    {
        float x, y;
        bool hit;
    };
    // Left and bottom edges belong to the element, right and top edges do not: 462 hits and 562
    // misses.
    const Case cases[] = {
        {462, 334, true}, {561.9f, 433.9f, true}, {562, 400, false}, {500, 434, false}, {461.9f, 400, false}};
    for (const Case& c : cases)
        EXPECT_EQ(layer->HitTest(Vector3f(c.x, c.y, 0)) != nullptr, c.hit) << c.x << " " << c.y;
    EXPECT_EQ(layer->HitTest(Vector3f(102, 76, 0)), nullptr) << "layer 2 is drawn but never hit";
    EXPECT_EQ(GUILayer::CollectElementsInDrawingOrder().back(), ignored);

    // A half-width viewport: the element's rectangle reaches past it, the hit test does not.
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    // The view now ends at x = 512, 8 pixels short of the tested point.
    EXPECT_EQ(layer->HitTest(Vector3f(520, 384, 0)), nullptr);
}

TEST_F(GUILayerTest, TextureRectanglesComeFromViewportPositionScaleAndInset)
{
    GUITexture* texture = MakeElement(0.5f, 0.5f, 0.0f);
    texture->SetPixelInset(Rectf(-32, -32, 64, 64));
    const Rectf rect = texture->GetScreenRect(Rectf(0, 0, 1024, 768));
    // Position gives the pixel (512, 384) and the inset shifts it by -32 each way, which leaves
    // 480 and 352.
    EXPECT_EQ(rect, Rectf(480, 352, 64, 64));
    GetComponentTransform(*texture)->SetLocalScale(Vector3f(0.5f, 0.25f, 1));
    // The scale adds a share of the viewport to the inset's size: 0.5 × 1024 + 64 = 576 wide and
    // 0.25 × 768 + 64 = 256 high. The scaled part is centred on the position, so x is 512 - 256 -
    // 32 = 224 and y is 384 - 96 - 32 = 256.
    EXPECT_EQ(texture->GetScreenRect(Rectf(0, 0, 1024, 768)), Rectf(224, 256, 576, 256));

    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Reset", "Transform", "GUITexture", nullptr);
    const ColorRGBAf& color = gameObject->QueryComponent<GUITexture>()->GetColor();
    EXPECT_EQ(color.r, 0.5f);
    EXPECT_EQ(color.a, 0.5f);
    // Channels are clamped to [0, 1] and then cut rather than rounded: 0.5 × 255 = 127.5 becomes
    // 127.
    EXPECT_EQ(GUITextureColorBytes(ColorRGBAf(2, -1, 0.5f, 1)), ColorRGBA32(255, 0, 127, 255));
}

TEST_F(GUILayerTest, PixelCorrectTextSitsAtItsViewportPixelPlusTheOffset)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Text", "Transform", "GUIText", nullptr);
    GUIText* text = gameObject->QueryComponent<GUIText>();
    EXPECT_TRUE(text->m_PixelCorrect);
    EXPECT_EQ(text->GetScreenRect(Rectf()), Rectf()) << "empty text has no rectangle";

    text->m_Font = MakeBoxFont();
    text->m_Text = "AA";
    // Taken as a baseline: comparing later rectangles with it cancels whatever offset the font and
    // anchor add.
    const Rectf atOrigin = text->GetScreenRect(Rectf());
    EXPECT_EQ(atOrigin.width, 100.0f);
    GetComponentTransform(*text)->SetPosition(Vector3f(0.5f, 0.5f, 0));
    text->m_PixelOffset = Vector2f(3, 4);
    const Rectf placed = text->GetScreenRect(Rectf());
    // Half of the window's 1024 pixels plus the offset of 3, although the rectangle passed in is
    // empty.
    EXPECT_EQ(placed.x - atOrigin.x, 512.0f + 3.0f);
    EXPECT_EQ(placed.y - atOrigin.y, 384.0f + 4.0f);

    // Without pixel correction the size follows the transform's scale and the font's pixel scale.
    text->m_PixelCorrect = false;
    GetComponentTransform(*text)->SetLocalScale(Vector3f(2, 1, 1));
    // The product is 1024; its factor 2 is the transform's x scale, and the tolerance allows for
    // float rounding.
    EXPECT_NEAR(text->GetScreenRect(Rectf()).width, 100.0f * 2 * 0.1f * 0.05f * 1024, 1e-3f);

    // The font has no material and there is no default font to fall back on.
    LogCapture log;
    Font* font = nullptr;
    Norvo::Material* material = nullptr;
    EXPECT_FALSE(text->GetFontAndMaterial(font, material));
    EXPECT_TRUE(log.Contains("Couldn't load default font!"));
    EXPECT_EQ(font, nullptr);
    // Looks the font up again and fails again, which accounts for the second message.
    text->RenderGUIElement(Rectf(0, 0, 1024, 768));
    EXPECT_EQ(log.CountContaining("Couldn't load default font!"), 2u) << "the failure is not remembered";
}

TEST(NineSliceGrid, BordersKeepTheirPixelsAndUnslicedCellsCollapse)
{
    GUIVertex vertices[kNineSliceVertexCount];
    uint16_t indices[kNineSliceIndexCount];
    // Right and bottom stay unset and count as 0, so the last column and the first row of cells
    // have no size.
    NineSliceBorders borders;
    borders.left = 10;
    borders.top = 20;
    // A 100 × 100 texture into a 300-pixel-wide rectangle.
    BuildNineSliceGrid(Rectf(0.4f, 10, 300, 50), Rectf(0, 0, 1, 1), borders, 100, 100, ColorRGBA32(1, 2, 3, 4),
                       kRowsUpward, vertices, indices);
    // The rectangle's x of 0.4 snaps to 0 and its right edge of 300.4 to 300. The left border
    // keeps its 10 pixels, which is 10 / 100 = 0.1 of the texture.
    const float xs[4] = {0, 10, 300, 300};
    const float us[4] = {0, 0.1f, 1, 1};
    // Rows go up from 10 to 60; the top border takes 20 pixels, so its row starts at 40, where v
    // is 1 - 20 / 100 = 0.8.
    const float ys[4] = {10, 10, 40, 60};
    const float vs[4] = {0, 0, 0.8f, 1};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const GUIVertex& v = vertices[4 * row + column];
            EXPECT_EQ(v.x, xs[column]) << row << column;
            EXPECT_FLOAT_EQ(v.u, us[column]);
            EXPECT_EQ(v.y, ys[row]);
            EXPECT_FLOAT_EQ(v.v, vs[row]);
            EXPECT_EQ(v.color, ColorRGBA32(1, 2, 3, 4));
        }
    const uint16_t firstCell[6] = {0, 4, 1, 1, 4, 5};
    // The ninth cell starts at index 8 × 6 = 48, and its first corner is row 2, column 2: vertex 4
    // × 2 + 2 = 10.
    const uint16_t lastCell[6] = {10, 14, 11, 11, 14, 15};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(indices[i], firstCell[i]);
        EXPECT_EQ(indices[48 + i], lastCell[i]);
    }

    // Immediate-mode drawing runs its rows from the top down over the source rectangle.
    BuildNineSliceGrid(Rectf(0, 0, 100, 100), Rectf(0.5f, 0.25f, 0.5f, 0.5f), borders, 100, 100, ColorRGBA32(),
                       kRowsDownward, vertices, indices);
    // y now falls from row to row while v still rises, so row 0 pairs the largest y with the
    // lowest v of the source rectangle.
    EXPECT_EQ(vertices[0].y, 100.0f);
    EXPECT_FLOAT_EQ(vertices[0].v, 0.25f);
    EXPECT_EQ(vertices[8].y, 20.0f);
    // Borders are measured against the whole texture, not the source rectangle: 0.75 - 20 / 100 =
    // 0.55, and in u below 0.5 + 10 / 100 = 0.6.
    EXPECT_FLOAT_EQ(vertices[8].v, 0.55f);
    EXPECT_EQ(vertices[12].y, 0.0f);
    EXPECT_FLOAT_EQ(vertices[12].v, 0.75f);
    EXPECT_FLOAT_EQ(vertices[1].u, 0.6f);
}

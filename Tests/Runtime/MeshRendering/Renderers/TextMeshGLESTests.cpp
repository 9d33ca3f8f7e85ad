// A line of text drawn on the OpenGL ES 2.0 device from a dynamic font's texture: the framebuffer's
// coverage (alpha) shows ink inside the glyph quads and nowhere else.
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/TextureStage.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererGLESFixture.h"
#include "Tests/Runtime/TexturesText/Fonts/FontTestFont.h"

namespace
{
const int kWidth = 96, kHeight = 48;
// Mesh units are pixels here; the text's upper-left corner sits at this pixel (from the bottom left).
const int kLeft = 4, kTop = 44;

class TextMeshGLES : public RendererGLESTest
{
  protected:
    TextMeshGLES() : RendererGLESTest(kWidth, kHeight) {}
    void TearDown() override
    {
        // TearDown also runs for a skipped test, and then only the base class has work to do.
        if (!IsSkipped())
        {
            std::vector<Object*> textMeshes; // each destroys its own mesh before the batch teardown
            // The text meshes are collected into a list before the first is destroyed, so
            // destroying does not disturb the search.
            Object::FindObjectsOfType(ClassID::kTextMesh, &textMeshes, false);
            for (Object* textMesh : textMeshes)
                DestroySingleObject(textMesh);
        }
        RendererGLESTest::TearDown();
    }
    // Alpha is the top byte of the pixel, given as 0 to 255 and not as 0 to 1.
    static float Alpha(uint32_t pixel) { return float(pixel >> 24); }
};

TEST_F(TextMeshGLES, ARenderedLineHasInkWhereItsGlyphsAre)
{
    Font* font = MakeDynamicTestFont("LiberationSans-Regular.ttf", 32);
    ASSERT_NE(nullptr, font);
    font->SetPixelScale(1);
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Text", "Transform", "TextMesh", nullptr);
    TextMesh* textMesh = gameObject->QueryComponent<TextMesh>();
    textMesh->SetFont(font);
    textMesh->SetText("HI T");
    const Mesh& mesh = *textMesh->GetOrCreateMesh();
    // Four characters with four vertices each; the space has a quad too.
    ASSERT_EQ(16u, mesh.GetVertexCount());
    auto positions = mesh.GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    auto uvs = mesh.GetVertexData().MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);

    ShaderKit::TextureStage stage; // colour and alpha from the texture
    TextureCombinersHandle combiners = m_Device->CreateTextureCombiners(1, &stage, nullptr, false, true);
    ASSERT_NE(nullptr, combiners);
    TexEnvData env{};
    env.textureID = font->GetTexture2D()->GetTextureID();
    env.flags = 2 | kTexEnvIdentityMatrix;
    const float constant[1][4] = {{0, 0, 0, 0}};
    m_Device->SetTextureCombinersThreadable(combiners, &env, constant);
    // The target starts with alpha 0, so alpha found later comes from the glyph quads.
    const float clear[4] = {0, 0, 0, 0};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, clear, 1, 0);

    struct Box
    {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (int glyph = 0; glyph < 4; ++glyph)
    {
        const uint32_t first = uint32_t(glyph) * 4;
        // Vertices go round the quad from the top left, so the one two further on is the opposite
        // corner.
        const Vector3f topLeft = positions[first], bottomRight = positions[first + 2];
        if (bottomRight.x - topLeft.x < 1)
            continue; // the space
        // Boxes are whole pixels with y counted from the bottom, and x1 and y1 lie just outside.
        // Right and top edges are rounded up, but int() cuts towards zero, so a bottom of -23.4
        // becomes -23. The margin of 1 in the check for stray ink takes up that part of a pixel.
        boxes.push_back({kLeft + int(topLeft.x), kTop + int(bottomRight.y), kLeft + int(bottomRight.x + 0.999f),
                         kTop + int(topLeft.y + 0.999f)});
        m_Device->ImmediateBegin(kPrimitiveQuads);
        for (uint32_t v = first; v < first + 4; ++v)
        {
            m_Device->ImmediateTexCoord(0, uvs[v].x, uvs[v].y, 0);
            // Pixels are turned into clip space, where the target runs from -1 to 1: x 0 gives -1,
            // 48 gives 0 and 96 gives 1.
            m_Device->ImmediateVertex((kLeft + positions[v].x) / kWidth * 2 - 1,
                                      (kTop + positions[v].y) / kHeight * 2 - 1, 0);
        }
        m_Device->ImmediateEnd();
    }
    ASSERT_EQ(3u, boxes.size());

    auto inside = [&](int x, int y, int margin)
    {
        for (const Box& b : boxes)
            if (x >= b.x0 - margin && x < b.x1 + margin && y >= b.y0 - margin && y < b.y1 + margin)
                return true;
        return false;
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!inside(x, y, 1))
            {
                // Faint alpha below 32 is tolerated, so slight blending at an edge does not fail
                // the test.
                EXPECT_LT(Alpha(m_Target->Pixel(x, y)), 32) << "ink outside the glyphs at " << x << ", " << y;
            }
    for (const Box& b : boxes)
    {
        int inked = 0, total = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x, ++total)
                inked += Alpha(m_Target->Pixel(x, y)) > 96;
        // Catches a glyph that was laid out but left no ink, which the check outside the boxes
        // would let pass.
        EXPECT_GT(inked, 8) << "glyph at " << b.x0;
        // A narrow glyph can be nearly all stroke, so the share of ink is tested only above 12
        // pixels of width.
        if (b.x1 - b.x0 > 12) // H and T have open space beside their strokes: glyphs, not boxes
        {
            EXPECT_LT(inked, total * 3 / 4) << "glyph at " << b.x0;
        }
    }
    // The counter of the H between its stems stays empty.
    const Box& h = boxes[0];
    // Rows count upwards, so y1 - 4 lies just below the top of the H, over its crossbar and midway
    // between the stems.
    const int middle = (h.x0 + h.x1) / 2, upper = h.y1 - 4;
    EXPECT_LT(Alpha(m_Target->Pixel(middle, upper)), 64);
    m_Device->DeleteTextureCombiners(combiners);
}
} // namespace

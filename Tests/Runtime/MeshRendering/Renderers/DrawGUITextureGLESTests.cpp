// Textures drawn in screen pixels with the built-in GUI texture shader on the OpenGL ES 2.0 device:
// the vertex colour's grey 0.5 shows the texture as it is, and nothing is drawn outside the rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererGLESFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const int kWidth = 32, kHeight = 32;

class DrawGUITextureGLES : public RendererGLESTest
{
  protected:
    DrawGUITextureGLES() : RendererGLESTest(kWidth, kHeight) {}
    // Pixel packs red into the lowest byte and green into the next, so a mask, after a shift for
    // green, isolates one channel.
    uint32_t Red(int x, int y) const { return m_Target->Pixel(x, y) & 0xFFu; }
    uint32_t Green(int x, int y) const { return (m_Target->Pixel(x, y) >> 8) & 0xFFu; }
};
} // namespace

TEST_F(DrawGUITextureGLES, AGreyTintShowsTheTextureInsideTheRectangleOnly)
{
    Norvo::Material* material =
        Norvo::Material::CreateMaterialFromSource(FindBuiltinShaderSource("Internal-GUITexture.shader"), 0);
    ASSERT_NE(material, nullptr);
    Texture2D* red = MakeSolidTexture(ColorRGBA32(255, 0, 0, 255));
    Texture2D* green = MakeSolidTexture(ColorRGBA32(0, 255, 0, 255));
    const float clear[4] = {0, 0, 0, 0};
    // Zero in all four channels, so a pixel that no draw touches reads 0 for both red and green
    // below.
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, clear, 1, 0);
    // One unit becomes one pixel, so the rectangle (4, 4, 8, 8) covers pixels 4 to 11 both ways.
    LoadPixelMatrix(Rectf(0, 0, kWidth, kHeight), *m_Device, true, false);

    LogCapture log;
    DrawGUITexture(Rectf(4, 4, 8, 8), red, ColorRGBA32(128, 128, 128, 255), material);
    NineSliceBorders borders;
    borders.left = borders.right = borders.top = borders.bottom = 1;
    DrawGUITexture(Rectf(20, 20, 8, 8), green, borders, ColorRGBA32(128, 128, 128, 255), material);
    // This rectangle covers the whole target, so a null texture drawn in red or green would show
    // up in the checks of empty pixels.
    DrawGUITexture(Rectf(0, 0, 32, 32), nullptr, ColorRGBA32(128, 128, 128, 255), material);
    EXPECT_EQ(log.CountContaining("DrawGUITexture: texture is null"), 1u);

    // Were y mirrored, the red quad would span y 20 to 27 and leave (8, 8) empty.
    EXPECT_GE(Red(8, 8), 250u) << "the plain quad";
    EXPECT_LE(Green(8, 8), 3u);
    EXPECT_GE(Green(24, 24), 250u) << "the sliced grid";
    EXPECT_LE(Red(24, 24), 3u);
    // 2 lies before the first rectangle, 14 and 18 in the gap from 12 to 20, and 30 past the
    // second, which ends at 28.
    for (int p : {2, 14, 18, 30})
        EXPECT_LE(Red(p, p) + Green(p, p), 3u) << "outside both rectangles at " << p;
}

// Overlay canvases drawn through the OpenGL ES 2.0 device by the canvas manager's overlay hook, read back,
// and the stencil materials of masks, which need the UI shader parsed against the device's capabilities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Canvas/CanvasGroup.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/GLESGlobalsReset.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The readback target, the back buffer surfaces, the viewport, the screen double and the render
// manager's window all take this size, so one canvas unit covers one pixel and At() can be given
// the same numbers as MakeQuad.
const int kSize = 64;

struct DeleteDevice
{
    // The device is released through NORVO_DELETE with its memory label, which a plain unique_ptr
    // would not do.
    void operator()(GfxDevice* device) const { NORVO_DELETE(device, kMemGfxDevice); }
};

class CanvasOverlayGLES : public CanvasTest
{
  protected:
    void SetUp() override
    {
        // The base part runs before the skip because gtest still calls TearDown after a skipped
        // SetUp, and that needs a started host to stop.
        CanvasTest::SetUp();
        if (!HeadlessGLContext::Get().Valid())
            GTEST_SKIP() << "no headless GLES context: " << HeadlessGLContext::Get().Error();
        ResetGraphicsCaps();
        ResetGLESGlobals();
        // mkdtemp writes the final name over the X's, so this has to be a writable array. m_Folder
        // is set only once the folder exists, and TearDown deletes nothing while it is empty.
        char folder[] = "/tmp/norvo_canvas_gles_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        SetApplicationFolder(m_Folder);
        {
            LogCapture quiet; // the detection prints the driver strings
            InitGLES20Caps(GetGraphicsCaps());
        }
        m_Target.reset(new ReadbackTarget(kSize, kSize));
        ASSERT_TRUE(m_Target->Complete());
        // Read after the target is made and before the device is. This framebuffer becomes the
        // device's back buffer, so what the canvas manager draws can be read back through
        // m_Target.
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        {
            LogCapture quiet;
            m_Device.reset(static_cast<GfxDeviceGLES20*>(CreateGLES20Device()));
        }
        RenderSurfaceGLES2 color, depth;
        color.width = depth.width = color.height = depth.height = kSize;
        depth.dimensionOrDepthFormat = 1;
        m_Device->SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
        m_Device->SetViewport(0, 0, kSize, kSize);
        SetGfxDevice(m_Device.get());
        // Mesh buffers come from whichever device is current at the time of the call. That ties
        // the meshes to m_Device and sets the order of TearDown.
        MeshDeviceServices buffers;
        buffers.createVBO = [] { return GetGfxDevice().CreateVBO(); };
        buffers.deleteVBO = [](VBO* vbo) { GetGfxDevice().DeleteVBO(vbo); };
        SetMeshDeviceServices(buffers);
        // Replaces the 1024 x 768 that CanvasTest::SetUp put in place, so it has to follow that
        // call. Screen double and window are separate settings and must agree.
        SetScreenSize(kSize, kSize);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kSize, kSize));
        const float clear[4] = {0, 0, 0, 0};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, clear, 1, 0);

        m_Canvas = MakeCanvas("canvas");
        m_Canvas->SetRenderMode(kCanvasOverlayMode);
        m_Material = GetDefaultCanvasMaterial();
    }
    void TearDown() override
    {
        // A SetUp that was skipped or broke off early leaves m_Device null; the services and the
        // device pointer were then not installed and need no undoing.
        const bool hadDevice = m_Device != nullptr;
        CanvasTest::TearDown(); // the meshes go while their device exists
        if (hadDevice)
        {
            SetMeshDeviceServices(MeshDeviceServices());
            // The global pointer is cleared before the device is deleted, so it does not dangle.
            // The target goes after the device that draws into it.
            SetGfxDevice(nullptr);
            m_Device.reset();
            m_Target.reset();
            ResetGraphicsCaps();
            ResetGLESGlobals();
        }
        if (!m_Folder.empty())
            DeleteFileOrDirectoryRecursive(m_Folder);
    }

    // A quad over canvas pixels x0..x1 × y0..y1, measured from the screen's bottom left.
    UI::CanvasRenderer* MakeQuad(const char* name, RectTransform* parent, float x0, float y0, float x1, float y1,
                                 uint32_t color)
    {
        RectTransform* rect = MakeRect(name, parent ? parent : RectOf(*m_Canvas));
        UI::CanvasRenderer* renderer = static_cast<UI::CanvasRenderer*>(
            Norvo::AddComponentUnchecked(*rect->GetGameObject(), ClassID::kCanvasRenderer));
        const float half = kSize / 2.0f; // the overlay's rect is centred on the screen
        // The corners run round the outline from the bottom left by way of the top left, the same
        // order MakeQuadRenderer uses.
        const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        std::vector<UIVertex> quad(4);
        for (int i = 0; i < 4; ++i)
        {
            // With kSize 64 half is 32, so a corner at pixel 8 gets the local position -24, and
            // the centred canvas puts it back at pixel 8.
            quad[i].position = Vector3f(corners[i][0] - half, corners[i][1] - half, 0);
            quad[i].normal = Vector3f(0, 0, -1);
            // Packed with red in the lowest byte and alpha in the highest: 0xff0000ff is opaque
            // red, 0xff00ff00 opaque green.
            quad[i].color = color;
        }
        renderer->SetVertices(quad.data(), 4);
        renderer->SetMaterial(m_Material, White());
        return renderer;
    }

    // The UI shader multiplies by "_MainTex"; the renderers hand it this texture.
    Texture2D* White()
    {
        // The texture is remembered by instance id and made when that id finds no object. Later
        // quads of the same test then share one texture, which lets quads with the same material
        // fall into one batch.
        if (Object* known = Object::IDToPointer(m_WhiteID))
            return static_cast<Texture2D*>(known);
        Texture2D* texture =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // An ASSERT macro cannot be used here, because it returns without a value and this method
        // returns a pointer. The 4 x 4 texels match the 16 pixels set below.
        EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0));
        std::vector<ColorRGBA32> pixels(16, ColorRGBA32(255, 255, 255, 255));
        texture->SetPixels32(0, pixels.data(), 16);
        texture->Apply(false, false);
        m_WhiteID = texture->GetInstanceID();
        return texture;
    }

    // Rects are brought up to date before the overlays are drawn from them. Nothing is cleared
    // here, so a second frame lands on top of the first unless the test clears the device itself.
    void DrawFrame()
    {
        GetCanvasManager()->UpdateCanvasRectTransforms();
        GetCanvasManager()->RenderOverlays();
    }

    // Red, green, blue, bytes; y from the bottom.
    std::vector<int> At(int x, int y) const
    {
        const uint32_t p = m_Target->Pixel(x, y);
        // The lowest byte is red and the top byte, alpha, is dropped: 0xff00ff00 becomes {0, 255,
        // 0}.
        return {int(p & 0xff), int(p >> 8 & 0xff), int(p >> 16 & 0xff)};
    }

    std::string m_Folder;
    // Declared before m_Device, so that implicit destruction, which runs in reverse order, also
    // takes the device first and the target after it.
    std::unique_ptr<ReadbackTarget> m_Target;
    std::unique_ptr<GfxDeviceGLES20, DeleteDevice> m_Device;
    // Canvas and material are borrowed pointers: the object registry holds the objects, and
    // CanvasTest::TearDown destroys what is left in it.
    Canvas* m_Canvas = nullptr;
    Norvo::Material* m_Material = nullptr;
    int m_WhiteID = 0;
};
} // namespace

TEST_F(CanvasOverlayGLES, TheOverlayHookDrawsQuadsWhereTheCanvasPutsThem)
{
    ASSERT_NE(nullptr, m_Material);
    MakeQuad("red", nullptr, 8, 8, 24, 24, 0xff0000ffu);
    MakeQuad("green", nullptr, 40, 40, 56, 56, 0xff00ff00u);
    DrawFrame();
    // (16, 16) and (48, 48) are the middles of the two quads, and (32, 32) lies in the gap between
    // them. Flipping one axis would move both quads off their sampled points.
    EXPECT_EQ((std::vector<int>{255, 0, 0}), At(16, 16));
    EXPECT_EQ((std::vector<int>{0, 255, 0}), At(48, 48));
    EXPECT_EQ((std::vector<int>{0, 0, 0}), At(32, 32));
}

TEST_F(CanvasOverlayGLES, ColourAndGroupAlphaReachThePixels)
{
    ASSERT_NE(nullptr, m_Material);
    UI::CanvasRenderer* quad = MakeQuad("quad", nullptr, 8, 8, 56, 56, 0xffffffffu);
    // The vertices are white, so the blue read back can only come from the renderer's colour.
    quad->SetColor(ColorRGBAf(0, 0, 1, 1));
    DrawFrame();
    EXPECT_EQ((std::vector<int>{0, 0, 255}), At(32, 32));

    CanvasGroup* group =
        static_cast<CanvasGroup*>(Norvo::AddComponentUnchecked(*m_Canvas->GetGameObject(), ClassID::kCanvasGroup));
    group->SetAlpha(0);
    const float clear[4] = {0, 0, 0, 0};
    // The first frame's blue is still in the target. Without this clear the black expected below
    // would not show whether the second frame drew anything.
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, clear, 1, 0);
    DrawFrame();
    EXPECT_EQ((std::vector<int>{0, 0, 0}), At(32, 32)) << "a canvas of alpha 0 draws nothing";
}

TEST_F(CanvasOverlayGLES, StencilMaterialsDeriveTheirStencilFromTheSource)
{
    ASSERT_NE(nullptr, m_Material);
    struct Case
    {
        float stencil;
        float maskRead, maskWrite, maskReference, unmaskRead;
    };
    // The first two rows fit a write mask of 1 << stencil, a read mask of one less, and both
    // combined as the reference and as the unmask read mask: 1 gives 2, 1, 3 and 3. The last two
    // rows expect zeros throughout.
    const Case cases[] = {
        {0, 0, 1, 1, 1},
        {1, 1, 2, 3, 3},
        {-1, 0, 0, 0, 0},  // would shift by a negative count
        {NAN, 0, 0, 0, 0}, // likewise
    };
    const int32_t stencil = GetPropertyID("_Stencil"), readMask = GetPropertyID("_StencilReadMask"),
                  writeMask = GetPropertyID("_StencilWriteMask"), op = GetPropertyID("_StencilOp"),
                  colorMask = GetPropertyID("_ColorMask");
    // The derivation starts from this property, so the cases mean something only if the default
    // material really has it.
    ASSERT_TRUE(m_Material->HasProperty(stencil));
    for (const Case& c : cases)
    {
        // Each case changes its own copy, which keeps the default material as it was for the next
        // one.
        Norvo::Material* source = Norvo::Material::CreateMaterial(*m_Material, 0);
        source->SetFloat(stencil, c.stencil);
        UI::CanvasRenderer* renderer = MakeQuad("mask", nullptr, 0, 0, 1, 1, 0xffffffffu);
        // Takes the place of the material MakeQuad set, before masking is switched on, so that the
        // stencil materials derive from the copy.
        renderer->SetMaterial(source, nullptr);
        renderer->SetIsMask(true);
        Norvo::Material* mask = static_cast<Norvo::Material*>(Object::IDToPointer(renderer->GetMaskMaterialID()));
        Norvo::Material* unmask = static_cast<Norvo::Material*>(Object::IDToPointer(renderer->GetUnmaskMaterialID()));
        ASSERT_NE(nullptr, mask);
        ASSERT_NE(nullptr, unmask);
        EXPECT_EQ(13, mask->GetHideFlags());
        EXPECT_FLOAT_EQ(c.maskRead, mask->GetFloat(readMask)) << c.stencil;
        EXPECT_FLOAT_EQ(c.maskWrite, mask->GetFloat(writeMask)) << c.stencil;
        EXPECT_FLOAT_EQ(c.maskReference, mask->GetFloat(stencil)) << c.stencil;
        EXPECT_FLOAT_EQ(2, mask->GetFloat(op));
        EXPECT_FLOAT_EQ(c.unmaskRead, unmask->GetFloat(readMask)) << c.stencil;
        EXPECT_FLOAT_EQ(1, unmask->GetFloat(op));
        EXPECT_FLOAT_EQ(0, unmask->GetFloat(colorMask));

        // Switching the mask off has to give up both derived materials; an id of 0 means there is
        // none.
        renderer->SetIsMask(false);
        EXPECT_EQ(0, renderer->GetMaskMaterialID());
        EXPECT_EQ(0, renderer->GetUnmaskMaterialID());
    }
}

TEST_F(CanvasOverlayGLES, AnUnchangedFrameRebuildsNothingAndDrawsOncePerBatchAndPass)
{
    ASSERT_NE(nullptr, m_Material);
    MakeQuad("first", nullptr, 8, 8, 24, 24, 0xff0000ffu);
    MakeQuad("second", nullptr, 40, 8, 56, 24, 0xff0000ffu);
    UI::CanvasRenderer* other = MakeQuad("other", nullptr, 8, 40, 24, 56, 0xff00ff00u);
    // The copy has the same contents and the same texture, but being a different material it
    // cannot join the first batch. Three quads therefore make two batches.
    other->SetMaterial(Norvo::Material::CreateMaterial(*m_Material, 0), White());
    const int passes = m_Material->GetPassCount();

    // The counter is zeroed before each frame so that it covers that frame alone. With one pass
    // the two batches give 2 draw calls, where unbatched quads would give 3.
    m_Device->GetFrameStats().ZeroFrameValues();
    DrawFrame();
    EXPECT_EQ(uint32_t(2 * passes), m_Device->GetFrameStats().drawCalls);
    const int meshID = m_Canvas->GetBatchedMeshes().at(0).meshID;

    m_Device->GetFrameStats().ZeroFrameValues();
    DrawFrame();
    EXPECT_EQ(uint32_t(2 * passes), m_Device->GetFrameStats().drawCalls);
    // The same mesh id after the second frame shows that the batch kept its mesh instead of
    // getting a new one.
    EXPECT_EQ(meshID, m_Canvas->GetBatchedMeshes().at(0).meshID);
    EXPECT_EQ((std::vector<int>{255, 0, 0}), At(48, 16));
}

TEST_F(CanvasOverlayGLES, PassesMarkedForCamerasOnlyAreLeftOutOfCanvasDrawing)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->SetScript("Shader \"Test/Camera Outline\" { SubShader {"
                      " Pass { Color (0, 1, 0, 1) }"
                      " Pass { Tags { \"CanvasSkip\" = \"True\" } Color (1, 0, 0, 1) } } }");
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
    // The tagged pass still counts as a pass of the material, so leaving it out is up to the
    // canvas drawing.
    ASSERT_EQ(2, material->GetPassCount());
    MakeQuad("quad", nullptr, 8, 8, 56, 56, 0xffffffffu)->SetMaterial(material, nullptr);
    m_Device->GetFrameStats().ZeroFrameValues();
    DrawFrame();
    // One batch times the one pass without the tag. Drawing both passes would give 2.
    EXPECT_EQ(1u, m_Device->GetFrameStats().drawCalls);
    EXPECT_EQ((std::vector<int>{0, 255, 0}), At(32, 32)) << "the outline pass would paint it red";
}

TEST_F(CanvasOverlayGLES, NestedCanvasesDrawInTheirSortingOrder)
{
    ASSERT_NE(nullptr, m_Material);
    Canvas* top = MakeCanvas("top", RectOf(*m_Canvas));
    Canvas* below = MakeCanvas("below", RectOf(*m_Canvas));
    // "top" was made first and would come first by creation order. Its higher sorting order has to
    // move it behind "below" in the list.
    top->SetSortingOrder(1);
    MakeQuad("topQuad", RectOf(*top), 8, 8, 56, 56, 0xff00ff00u);
    MakeQuad("belowQuad", RectOf(*below), 8, 8, 56, 56, 0xff0000ffu);
    DrawFrame();
    ASSERT_EQ(2u, m_Canvas->GetSortedNestedCanvases().size());
    EXPECT_EQ(below, m_Canvas->GetSortedNestedCanvases()[0]);
    // Both quads cover this pixel, so the colour tells which canvas was drawn last.
    EXPECT_EQ((std::vector<int>{0, 255, 0}), At(32, 32));
}

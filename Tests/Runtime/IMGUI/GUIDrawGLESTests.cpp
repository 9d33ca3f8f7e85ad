// A GUI window with a label and a button drawn on the OpenGL ES 2.0 device through the GUI's own clip
// materials, read back: the window's background fills its rect, the label's text leaves ink inside the
// label, and the button is cut off at the window's edge by the clip texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleDraw.h"
#include "Runtime/IMGUI/GUIStyleMeasure.h"
#include "Runtime/IMGUI/GUIStyleTextSelection.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererGLESFixture.h"
#include "Tests/Runtime/TexturesText/Fonts/FontTestFont.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Width and height of the square render target; GUI coordinates in these tests are its pixels.
const int kSize = 64;

struct Rgb
{
    int r, g, b;
};

// Sets up what GUI drawing needs around the device: mesh buffers, a screen size, the GUI state and
// a default font. Tests draw through the GUI functions and then judge single pixels with At or
// count bright ones with InkIn.
class GUIDrawGLES : public RendererGLESTest
{
  protected:
    GUIDrawGLES() : RendererGLESTest(kSize, kSize) {}
    void SetUp() override
    {
        RendererGLESTest::SetUp();
        // Nothing below is created for a skipped test, and TearDown tests the same condition
        // before it releases anything.
        if (IsSkipped())
            return;
        // The layouts' meshes draw from device buffers, as in the player.
        MeshDeviceServices buffers;
        buffers.createVBO = [] { return GetGfxDevice().CreateVBO(); };
        buffers.deleteVBO = [](VBO* vbo) { GetGfxDevice().DeleteVBO(vbo); };
        SetMeshDeviceServices(buffers);
        ScreenManager* screen = new ScreenManager();
        screen->SetWidthAndHeight(kSize, kSize);
        SetScreenManager(screen);
        GUIState::Create();
        // The result can be null, so tests that need text assert m_Font before they use it.
        m_Font = MakeDynamicTestFont("LiberationSans-Regular.ttf", 16);
        if (m_Font)
        {
            // What the font importer stores for 16-pixel Liberation Sans.
            m_Font->SetLineSpacing(18);
            m_Font->SetAscent(15);
        }
        // The styles in these tests name no font of their own, so their text falls back to this
        // one.
        SetGUIDefaultFont(m_Font);
        // Pixels that nothing draws on stay exactly 0, which the checks outside the clip rely on.
        const float clear[4] = {0, 0, 0, 0};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, clear, 1, 0);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            // The cached layouts own meshes with device buffers, so they are flushed while the
            // deleteVBO callback is still installed.
            TextMeshGenerator::Flush();
            SetMeshDeviceServices(MeshDeviceServices());
            GUIState::Destroy();
            ReleaseScreenManager();
            ResetGUIDrawingResources();
        }
        // Comes last, because the releases above may still reach the device through GetGfxDevice.
        RendererGLESTest::TearDown();
    }
    // GUI pixel (x from the left, y from the top).
    Rgb At(int x, int y) const
    {
        // The target's rows run from the bottom up, while GUI y runs down: GUI row 0 is target row
        // 63.
        const uint32_t p = m_Target->Pixel(x, kSize - 1 - y);
        // Red is in the lowest byte, then green, then blue; alpha is dropped.
        return Rgb{int(p & 0xFF), int(p >> 8 & 0xFF), int(p >> 16 & 0xFF)};
    }
    // Pixels of the rect (GUI space) whose red, green and blue are all above 128: white ink on blue.
    int InkIn(int x0, int y0, int x1, int y1) const
    {
        // The right and bottom bounds are exclusive, so neighbouring rects can share an edge
        // without counting a pixel twice.
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const Rgb c = At(x, y);
                ink += c.r > 128 && c.g > 128 && c.b > 128;
            }
        return ink;
    }

    Font* m_Font = nullptr;
};

// The content holds a pointer into the string and no copy, so the string must outlive every use of
// the result. Pass a named string, not a temporary that dies before the content is used.
GUIContentData TextContent(const std::u16string& text)
{
    GUIContentData content;
    content.text = reinterpret_cast<const uint16_t*>(text.data());
    content.textLength = int(text.size());
    return content;
}
} // namespace

TEST_F(GUIDrawGLES, AWindowWithALabelAndAButtonIsDrawnInsideItsClip)
{
    ASSERT_NE(nullptr, m_Font);
    GUIState& state = GetGUIState();
    // This is a reference into the GUI state, so the type and mouse position set here are what the
    // draw calls see.
    InputEvent& event = state.GetCurrentEvent();
    event.type = kGUIRepaint;
    event.mousePosition = Vector2f(-100, -100);

    GUIStyle window;
    window.m_Normal.m_Background.SetInstanceID(MakeSolidTexture(ColorRGBA32(0, 0, 255, 255))->GetInstanceID());
    GUIStyle label;
    label.m_Normal.m_TextColor = ColorRGBAf(1, 1, 1, 1);
    GUIStyle button;
    button.m_Normal.m_Background.SetInstanceID(MakeSolidTexture(ColorRGBA32(0, 255, 0, 255))->GetInstanceID());
    button.m_Border.left = button.m_Border.right = button.m_Border.top = button.m_Border.bottom = 1;

    // The window is drawn before its clip is pushed, since its rect is in screen pixels. After the
    // push, rects count from the window's corner: the label at (2, 2) covers screen 10..50 ×
    // 10..30, and the button at (4, 30) covers 12..52 × 38..54.
    const GUIRect windowRect(8, 8, 48, 40); // screen 8..56 × 8..48
    state.clipStack.Begin(event);
    DrawGUIStyle(window, state, windowRect, GUIContentData(), false, false, false, false);
    state.clipStack.Push(event, windowRect, Vector2f(0, 0), Vector2f(0, 0), false);
    const std::u16string text = u"HH";
    DrawGUIStyle(label, state, GUIRect(2, 2, 40, 20), TextContent(text), false, false, false, false);
    // Reaches 6 pixels below the window: the clip keeps it inside.
    DrawGUIStyle(button, state, GUIRect(4, 30, 40, 16), GUIContentData(), false, false, false, false);
    state.clipStack.Pop(event);
    state.clipStack.End(event);

    // Column 50 is just right of the label and row 20 is above the button, so this pixel shows the
    // bare background.
    const Rgb background = At(50, 20);
    EXPECT_GE(background.b, 250) << "the window's background";
    EXPECT_LE(background.r + background.g, 6);
    EXPECT_GT(InkIn(10, 10, 50, 30), 20) << "the label's text inside the label's rect";
    // The region includes part of the button, but pure green does not count as ink, which needs
    // all three colours bright.
    EXPECT_EQ(0, InkIn(8, 30, 56, 48)) << "no text below the label";
    const Rgb buttonInside = At(30, 44);
    EXPECT_GE(buttonInside.g, 250) << "the button inside the window";
    // Both rows lie within the button's unclipped range 38..54 but below the window's edge at 48,
    // so colour here would mean the clip failed.
    for (int y : {49, 52})
    {
        const Rgb clipped = At(30, y);
        EXPECT_EQ(0, clipped.r + clipped.g + clipped.b) << "the button below the window's clip at y " << y;
    }
    for (const auto& outside : {std::make_pair(4, 4), std::make_pair(60, 30), std::make_pair(30, 60)})
    {
        const Rgb c = At(outside.first, outside.second);
        EXPECT_EQ(0, c.r + c.g + c.b) << "outside the window at " << outside.first << ", " << outside.second;
    }
}

TEST_F(GUIDrawGLES, TextLayoutsAreSharedPerRequestAndMeasureTheStyle)
{
    ASSERT_NE(nullptr, m_Font);
    GUIStyle style;
    style.m_Padding.left = style.m_Padding.right = 6;
    style.m_Padding.top = style.m_Padding.bottom = 4;
    const std::u16string one = u"H", two = u"HH", lines = u"H\nH";
    const GUIRect rect(0, 0, 100, 30);
    // Counted relative to the start, so layouts already in the cache do not matter.
    const size_t before = TextMeshGenerator::GetCacheSize();
    TextMeshGenerator* white = GetGUIStyleTextLayout(style, rect, TextContent(one), 0xFFFFFFFFu);
    ASSERT_NE(nullptr, white);
    EXPECT_EQ(white, GetGUIStyleTextLayout(style, rect, TextContent(one), 0xFFFFFFFFu)) << "the same request";
    EXPECT_EQ(white, GetGUIStyleTextLayout(style, GUIRect(5, 5, 50, 50), TextContent(one), 0xFFFFFFFFu))
        << "the rect is not part of an unwrapped request";
    TextMeshGenerator* red = GetGUIStyleTextLayout(style, rect, TextContent(one), 0xFF0000FFu);
    EXPECT_NE(white, red) << "another colour";
    // Four requests add two layouts, one for each colour; the two repeats return the first one.
    EXPECT_EQ(before + 2, TextMeshGenerator::GetCacheSize());

    TextMeshGenerator* wide = GetGUIStyleTextLayout(style, rect, TextContent(two), 0xFFFFFFFFu);
    TextMeshGenerator* tall = GetGUIStyleTextLayout(style, rect, TextContent(lines), 0xFFFFFFFFu);
    ASSERT_TRUE(wide && tall);
    EXPECT_GT(white->GetWidth(), 4.0f);
    EXPECT_NEAR(2 * white->GetWidth(), wide->GetWidth(), 1.0f);
    EXPECT_FLOAT_EQ(2 * white->GetHeight(), tall->GetHeight());
    // The width is that of the widest line, so "H" over "H" is as wide as a single "H" and twice
    // as high.
    EXPECT_FLOAT_EQ(white->GetWidth(), tall->GetWidth());

    const Vector2f size = CalcGUIStyleSize(style, TextContent(two));
    // A layout measures the bare text, while the style's size adds the padding: 6 + 6 across and 4
    // + 4 down.
    EXPECT_FLOAT_EQ(wide->GetWidth() + 12, size.x);
    EXPECT_FLOAT_EQ(wide->GetHeight() + 8, size.y);
    const Vector2f empty = CalcGUIStyleSize(style, GUIContentData());
    EXPECT_FLOAT_EQ(12, empty.x);
    EXPECT_FLOAT_EQ(8 + m_Font->GetLineSpacing(0), empty.y) << "an empty label is one line high";
    style.m_FixedWidth = 70;
    // A fixed width replaces the measured one, padding included.
    EXPECT_FLOAT_EQ(70, CalcGUIStyleSize(style, TextContent(two)).x);

    // The layout pointers taken above must not be used from here on.
    TextMeshGenerator::Flush();
    EXPECT_EQ(0u, TextMeshGenerator::GetCacheSize());
}

TEST_F(GUIDrawGLES, WithoutAnyFontTextIsNotLaidOutAndTheMissingFontIsReported)
{
    SetGUIDefaultFont(nullptr); // no built-in resources here: no default font either
    GUIStyle style;
    const std::u16string text = u"HH";
    LogCapture log;
    EXPECT_EQ(nullptr, GetGUIStyleTextLayout(style, GUIRect(0, 0, 50, 20), TextContent(text), 0xFFFFFFFFu));
    DrawGUIStyle(style, GetGUIState(), GUIRect(0, 0, 50, 20), TextContent(text), false, false, false, false);
    // One message comes from the direct layout request and one from the draw call, so the failure
    // is not remembered between them.
    EXPECT_EQ(2u, log.CountContaining("Couldn't load default font or font material!")) << "reported at every attempt";
}

TEST_F(GUIDrawGLES, AWrappedLabelDrawsItsColouredWordInItsColourOnTheNextLine)
{
    ASSERT_NE(nullptr, m_Font);
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    event.type = kGUIRepaint;
    event.mousePosition = Vector2f(-100, -100);
    GUIStyle label;
    label.m_Normal.m_TextColor = ColorRGBAf(1, 1, 1, 1);
    label.m_WordWrap = true;
    // The tags set weight and colour and are not drawn as text. Two words do not fit in the
    // label's 50 pixels, so the line breaks at the space.
    const std::u16string text = u"HHH <b><color=red>HHH</color></b>";
    state.clipStack.Begin(event);
    DrawGUIStyle(label, state, GUIRect(2, 2, 50, 60), TextContent(text), false, false, false, false);
    state.clipStack.End(event);

    // 16-pixel "HHH" is some 35 pixels wide: the coloured word goes to the second line (18 pixels down).
    int red = 0, redOnFirstLine = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const Rgb c = At(x, y);
            // A red pixel has low green and blue and so never counts in InkIn, which keeps the two
            // words apart.
            const bool isRed = c.r > 128 && c.g < 64 && c.b < 64;
            red += isRed;
            // The label starts at y 2 and a line is 18 high, so the second line begins at y 20.
            redOnFirstLine += isRed && y < 20;
        }
    EXPECT_GT(red, 20) << "the coloured word";
    EXPECT_EQ(0, redOnFirstLine);
    EXPECT_GT(InkIn(2, 2, 52, 20), 20) << "the white word on the first line";
    EXPECT_EQ(0, InkIn(2, 20, 52, 64)) << "nothing white below it";
}

TEST_F(GUIDrawGLES, StylesMeasureWrappedHeightsWidthsAndCursorPositions)
{
    ASSERT_NE(nullptr, m_Font);
    GUIStyle style;
    style.m_Padding.left = style.m_Padding.right = 3;
    style.m_Padding.top = style.m_Padding.bottom = 2;
    const std::u16string text = u"HHH HHH HHH";
    const GUIContentData content = TextContent(text);
    // This is the font's line spacing alone, without the style's padding.
    const float line = GetGUIStyleLineHeight(style);
    EXPECT_FLOAT_EQ(18, line);

    float minWidth = 0, maxWidth = 0;
    CalcGUIStyleMinMaxWidth(style, content, minWidth, maxWidth);
    EXPECT_FLOAT_EQ(minWidth, maxWidth) << "an unwrapped style needs its whole width";
    EXPECT_GT(maxWidth, 6 + 32);
    style.m_WordWrap = true;
    CalcGUIStyleMinMaxWidth(style, content, minWidth, maxWidth);
    // Padding of 6 plus 32 is less than one padded "HHH" needs, so the wrapped minimum does not
    // follow from the longest word.
    EXPECT_FLOAT_EQ(6 + 32, minWidth);
    EXPECT_FLOAT_EQ(4 + line, CalcGUIStyleHeight(style, content, maxWidth));
    // A width of 50 leaves 44 for text: one word of about 35 pixels fits, two do not. Three lines
    // give 4 + 3 * 18 = 58.
    EXPECT_FLOAT_EQ(4 + 3 * line, CalcGUIStyleHeight(style, content, 50)) << "one word a line";

    // After 6 pixels of padding, 25 remain, room for about two letters; the bounds allow one
    // either way for differences in glyph widths.
    const int fitting = GetGUIStyleCharactersFittingWidth(style, content.text, content.textLength, 6 + 25);
    EXPECT_GE(fitting, 1);
    EXPECT_LT(fitting, 4);
    EXPECT_EQ(0, GetGUIStyleCharactersFittingWidth(style, content.text, 0, 100));

    // Index 4 starts the second word: on the second line when wrapped at 50.
    const GUIRect rect(10, 20, 50, 100);
    // Characters 0 to 3 are "HHH" and its space. The cursor is therefore at the start of line two:
    // x = 10 + 3 = 13, y = 20 + 2 + 18 = 40.
    const Vector2f second = GetGUIStyleCursorPixelPosition(style, rect, content, 4);
    EXPECT_FLOAT_EQ(13, second.x);
    EXPECT_FLOAT_EQ(22 + line, second.y);
    // A point slightly inside the letter must lead back to the index the position came from.
    EXPECT_EQ(4, GetGUIStyleCursorStringIndex(style, rect, content, second + Vector2f(1, 2)));
    style.m_ClipOffset = Vector2f(-5, 0);
    // The clip offset moves the cursor with the text: 13 - 5 = 8.
    EXPECT_FLOAT_EQ(8, GetGUIStyleCursorPixelPosition(style, rect, content, 4).x);
}

TEST_F(GUIDrawGLES, OnlyStatesWithABackgroundAreChosenAndDisabledTogglesShowOnNormal)
{
    GUIState& state = GetGUIState();
    GUIStyle style;
    // The states can share a texture, because the checks compare the addresses of the returned
    // states and not their looks.
    const int texture = MakeSolidTexture(ColorRGBA32(0, 0, 255, 255))->GetInstanceID();
    style.m_Normal.m_Background.SetInstanceID(texture);
    style.m_Active.m_Background.SetInstanceID(texture);
    style.m_OnNormal.m_Background.SetInstanceID(texture);
    style.m_OnHover.m_Background.SetInstanceID(texture);
    style.m_OnActive.m_Background.SetInstanceID(texture);
    style.m_Hover.m_TextColor = ColorRGBAf(1, 0, 0, 1); // never shown: no background
    // The flags are hover, active, on and focus. Hover is asked for, but without a background it
    // gives way to the normal state.
    EXPECT_EQ(&style.m_Normal, &GetGUIStyleState(style, state, true, false, false, false));
    // Active wins over hover when both are set.
    EXPECT_EQ(&style.m_Active, &GetGUIStyleState(style, state, true, true, false, false));
    EXPECT_EQ(&style.m_OnHover, &GetGUIStyleState(style, state, true, false, true, false));
    state.enabled = false;
    // When disabled, hover, active and focus are ignored, and the on flag alone picks between
    // OnNormal and Normal.
    EXPECT_EQ(&style.m_OnNormal, &GetGUIStyleState(style, state, true, true, true, true));
    EXPECT_EQ(&style.m_Normal, &GetGUIStyleState(style, state, true, true, false, false));
    state.enabled = true;
}

TEST_F(GUIDrawGLES, ASelectionFillsBehindItsTextAndTheCursorIsOnePixelWide)
{
    ASSERT_NE(nullptr, m_Font);
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    event.type = kGUIRepaint;
    event.mousePosition = Vector2f(-100, -100);
    GUIStyle field;
    field.m_Normal.m_TextColor = ColorRGBAf(1, 1, 1, 1);
    const std::u16string text = u"HHHH";
    const GUIContentData content = TextContent(text);
    const GUIRect rect(4, 4, 56, 24);
    // The x just before the third character, which is where a selection of characters 0 and 1 has
    // to end.
    const float cursorX = GetGUIStyleCursorPixelPosition(field, rect, content, 2).x;
    InitializeBuiltinTextures(); // the white texture; the objects die with the registry
    GUITextSelection selection;
    selection.firstIndex = 0;
    // The end index is exclusive. With the cursor drawn at index 3, one letter separates the red
    // column from the green area.
    selection.lastIndex = 2;
    selection.selectionColor = ColorRGBAf(0, 1, 0, 1);
    state.clipStack.Begin(event);
    DrawGUIStyleWithTextSelection(field, state, rect, content, false, false, false, true, selection);
    DrawGUIStyleCursor(field, state, rect, content, 3, ColorRGBAf(1, 0, 0, 1));
    state.clipStack.End(event);
    ResetBuiltinTextures();

    // Cut to a whole number to name the pixel column the cursor should fill.
    const int cursor3 = int(GetGUIStyleCursorPixelPosition(field, rect, content, 3).x);
    int green = 0, greenPastSelection = 0, redColumns = 0;
    for (int x = 0; x < kSize; ++x)
    {
        bool redHere = false;
        for (int y = 0; y < kSize; ++y)
        {
            const Rgb c = At(x, y);
            const bool isGreen = c.g > 200 && c.r < 64 && c.b < 64;
            green += isGreen;
            // One column of slack allows for a selection edge that falls between pixels.
            greenPastSelection += isGreen && x > int(cursorX) + 1;
            redHere = redHere || (c.r > 200 && c.g < 64 && c.b < 64);
        }
        redColumns += redHere;
        if (redHere)
        {
            // Together with the count of one below, this pins the cursor to a single column at the
            // expected place.
            EXPECT_EQ(cursor3, x);
        }
    }
    EXPECT_GT(green, 20) << "the selection behind the first two characters";
    EXPECT_EQ(0, greenPastSelection);
    EXPECT_EQ(1, redColumns) << "the cursor";
    // White pixels remain inside the field, so the selection was filled before the text and does
    // not cover it.
    EXPECT_GT(InkIn(4, 4, 60, 28), 20) << "the text over the selection";
}

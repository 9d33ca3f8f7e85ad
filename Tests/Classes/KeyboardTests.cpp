/*
 * Drives the on-screen keyboard through its NorvoKeyboard functions and the KeyboardDelegate
 * behind them, with a made-up screen and system keyboard. The fixture's environment answers the
 * sizes and calls straight back into the delegate when the keyboard should rise or fall, so a show
 * or cancel has finished by the time the call returns. The ShellKeyboardTyping tests instead use a
 * run loop and a window double: the views appear on a loop pass, and typed text arrives when it is
 * polled. The delegate is a single shared instance, so tests destroy it before they rely on its
 * state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Classes/UI/Keyboard.h"
#include "Classes/UI/ShellKeyboard.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Kept outside the fixture so that the lambda in SetUp can read it without a capture. A test that
// changes it must put 326 back, since SetUp does not.
float s_Dpi = 326.0f;

class Keyboard : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Clears an instance left by another test; Initialize on top of a living one logs a
        // message, as SecondInitializeIsReported shows.
        KeyboardDelegate::Destroy();
        KeyboardEnvironment env;
        env.mainViewWidth = [] { return 320.0f; };
        env.mainViewHeight = [] { return 480.0f; };
        // The half point is deliberate input: AreaArithmetic expects the toolbar to sit 20 points
        // higher, not 20.5, so the fraction has to be dropped.
        env.statusBarHeight = [] { return 20.5f; };
        env.deviceDPI = [] { return s_Dpi; };
        // 640 x 960 pixels on a 320 x 480 view give a scale of 2, which turns points into the
        // pixel values expected by the area test.
        env.renderingWidth = [] { return 640; };
        env.renderingHeight = [] { return 960; };
        // The system keyboard: 216 points at the bottom; its hide notification comes on resign.
        env.keyboardUp = []
        {
            KeyboardRect r{0, 264, 320, 216};
            KeyboardDelegate::Instance().KeyboardDidShow(&r);
        };
        env.keyboardDown = [] { KeyboardDelegate::Instance().KeyboardWillHide(); };
        KeyboardDelegate::SetEnvironment(env);
        KeyboardDelegate::Initialize();
    }
    void TearDown() override { KeyboardDelegate::Destroy(); }

    // Collects the four out values in the order x, y, width, height.
    static void Area(float out[4]) { NorvoKeyboard_GetArea(&out[0], &out[1], &out[2], &out[3]); }
};

TEST_F(Keyboard, CancelAfterTypingAnswersTheTextGivenAtOpen)
{
    // The second of the four switches chooses between the single-line field and the multi-line
    // view; the text and the placeholder follow them.
    NorvoKeyboard_Show(0, true, false, false, false, "hero", "name");
    EXPECT_TRUE(NorvoKeyboard_IsActive());
    // Typed text goes in at the end, after the text given at open.
    KeyboardDelegate::Instance().InsertText(" of old");
    std::string text;
    NorvoKeyboard_GetText(&text);
    EXPECT_EQ(text, "hero of old");
    KeyboardDelegate::Instance().TextInputCancel();
    EXPECT_TRUE(NorvoKeyboard_WasCanceled());
    // A cancelled keyboard counts as done too, so done alone does not mean that the text was
    // accepted; callers have to ask WasCanceled as well.
    EXPECT_TRUE(NorvoKeyboard_IsDone());
    EXPECT_FALSE(NorvoKeyboard_IsActive());
    NorvoKeyboard_GetText(&text);
    EXPECT_EQ(text, "hero");
}

TEST_F(Keyboard, ReturnFinishesWithTheTypedText)
{
    // A null opening text acts as an empty one: the result below is just what was typed.
    NorvoKeyboard_Show(0, true, false, false, false, nullptr, "");
    KeyboardDelegate::Instance().InsertText("abc");
    EXPECT_TRUE(KeyboardDelegate::Instance().TextFieldShouldReturn());
    EXPECT_TRUE(NorvoKeyboard_IsDone());
    EXPECT_FALSE(NorvoKeyboard_WasCanceled());
    std::string text;
    NorvoKeyboard_GetText(&text);
    EXPECT_EQ(text, "abc");
}

// A text field mirrors the keyboard's text through the changes it takes and writes, never the whole text.
TEST_F(Keyboard, TheTextsChangeIsTakenAndTheTakersEditsGoBackOnlyOnTheTextItTook)
{
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    NorvoKeyboard_Show(0, true, false, false, false, "hero", "");
    // Starting at 9 shows that the zeros below were written by the call and are not leftovers.
    size_t from = 9, removed = 9, inserted = 9;
    bool ascii = false;
    ASSERT_TRUE(keyboard.TakeTextChange(&from, &removed, &inserted, &ascii)) << "the show's text is the shower's";
    EXPECT_EQ(inserted, 0u);
    EXPECT_EQ(removed, 0u);

    // Two separate insertions are reported as one change: "hero" has 4 characters, so the change
    // starts at 4 and covers the 3 characters of "ics".
    keyboard.InsertText("ic");
    keyboard.InsertText("s");
    ASSERT_TRUE(keyboard.TakeTextChange(&from, &removed, &inserted, &ascii));
    EXPECT_EQ(from, 4u);
    EXPECT_EQ(removed, 0u);
    EXPECT_EQ(inserted, 3u);
    EXPECT_TRUE(ascii);

    // The taker's own edit: "heroics" less its "o" and with "X" for its last letter.
    EXPECT_TRUE(keyboard.ReplaceTakenText(3, 1, "", 0));
    // The offset counts on the text after the previous edit: "heroics" without its character 3 is
    // "herics", whose last letter is at 5, giving "hericX".
    EXPECT_TRUE(keyboard.ReplaceTakenText(5, 1, "X", 1));
    EXPECT_EQ(keyboard.GetText(), "hericX");
    ASSERT_TRUE(keyboard.TakeTextChange(&from, &removed, &inserted, &ascii));
    EXPECT_EQ(removed + inserted, 0u) << "the taker's edits are not handed back to it";

    // Typed since: the taker's edit would land on a text it has not seen, and is refused.
    keyboard.InsertText("!");
    // Refusal leaves the text as it was, so a taker has to take the pending change first and then
    // work out its edit again.
    EXPECT_FALSE(keyboard.ReplaceTakenText(0, 1, "Z", 1));
    EXPECT_EQ(keyboard.GetText(), "hericX!");
    // A start of 0 with a removal of SIZE_MAX means the whole text, so no offset can be stale and
    // the write passes even with the "!" not yet taken.
    EXPECT_TRUE(keyboard.ReplaceTakenText(0, SIZE_MAX, "whole", 5)) << "a whole text is written in any case";
    EXPECT_EQ(keyboard.GetText(), "whole");

    // A whole write by anyone else, a non-ASCII letter, a cancel: only the whole text tells.
    NorvoKeyboard_SetText("set");
    // False means that no range can describe the change and the taker must read the whole text.
    // The failed take still brings it up to date, since the next insertion is again reported as a
    // change.
    EXPECT_FALSE(keyboard.TakeTextChange(&from, &removed, &inserted, &ascii));
    // These two bytes are a single character in UTF-8, so byte offsets and character offsets part
    // here. The change is still reported, but the ascii flag turns false.
    keyboard.InsertText("\xc3\xa9");
    ASSERT_TRUE(keyboard.TakeTextChange(&from, &removed, &inserted, &ascii));
    EXPECT_FALSE(ascii);
    EXPECT_FALSE(keyboard.ReplaceTakenText(0, 1, "S", 1)) << "characters are not bytes in this text";
    keyboard.TextInputCancel();
    EXPECT_FALSE(keyboard.TakeTextChange(&from, &removed, &inserted, &ascii));
}

TEST_F(Keyboard, AreaArithmetic)
{
    // Hidden editor: the keyboard's own rectangle in rendering pixels.
    NorvoKeyboard_SetInputHidden(true);
    // The hidden setting is made before the show, which reads it when it lays out the views.
    NorvoKeyboard_Show(7, true, false, false, false, "", "");
    float area[4];
    Area(area);
    EXPECT_EQ(area[0], 0.0f);
    // The keyboard's top at 264 points becomes 528 pixels and its height of 216 becomes 432;
    // together they reach the bottom at 960.
    EXPECT_EQ(area[1], 528.0f);
    EXPECT_EQ(area[2], 640.0f);
    EXPECT_EQ(area[3], 432.0f);
    EXPECT_TRUE(KeyboardDelegate::Instance().FieldToolbar().hidden);
    EXPECT_EQ(KeyboardDelegate::Instance().TextField().returnKeyType, 9);

    // Visible field toolbar: the union with the bar, 48 points above the keyboard and the status bar.
    NorvoKeyboard_SetInputHidden(false);
    const KeyboardEditor& bar = KeyboardDelegate::Instance().FieldToolbar();
    EXPECT_FALSE(bar.hidden);
    // 264 - 48 - 20 puts the bar's top at 196 points, 68 above the keyboard.
    EXPECT_EQ(bar.frame.y, 264.0f - 48.0f - 20.0f);
    EXPECT_EQ(KeyboardDelegate::Instance().TextField().frame.width, 320.0f - 54.0f - 100.0f);
    Area(area);
    // In pixels the union starts at 392 and is 568 high, so it still ends at 960: the bar extends
    // the area upwards and leaves the bottom edge alone.
    EXPECT_EQ(area[1], (264.0f - 68.0f) * 2.0f);
    EXPECT_EQ(area[3], (216.0f + 68.0f) * 2.0f);
}

TEST_F(Keyboard, NumberPadsKeepTheirEditorInSight)
{
    NorvoKeyboard_SetInputHidden(true);
    // Type 4 keeps the toolbar although hiding was asked for, while type 7 in the test above obeys
    // the same setting.
    NorvoKeyboard_Show(4, true, false, false, false, "", "");
    EXPECT_FALSE(KeyboardDelegate::Instance().FieldToolbar().hidden);
    EXPECT_EQ(KeyboardDelegate::Instance().TextField().returnKeyType, 0);
}

TEST_F(Keyboard, MultiLineEditorHeightFollowsTheDensity)
{
    struct Case
    {
        float dpi;
        float height;
    };
    for (const Case& c : {Case{326.0f, 75.0f}, Case{163.0f, 100.0f}})
    {
        // The density is set before the show because the editor's height is computed there. At 326
        // the view is 75 high and starts at 189; at 163 it is 100 high and starts at 164, so its
        // bottom stays on the keyboard's top edge.
        s_Dpi = c.dpi;
        NorvoKeyboard_Show(0, true, true, false, false, "line", "");
        const KeyboardEditor& view = KeyboardDelegate::Instance().TextView();
        EXPECT_EQ(view.frame.height, c.height);
        EXPECT_EQ(view.frame.y, 264.0f - c.height);
        EXPECT_TRUE(view.firstResponder);
    }
    s_Dpi = 326.0f;
}

TEST_F(Keyboard, ASecondShowReplacesTheFirstAndAKeyboardLeavingClearsActive)
{
    NorvoKeyboard_Show(0, true, false, false, false, "one", "");
    // Switches from the single-line field to the multi-line view without a hide in between. The
    // keyboard must stay active and must not report the first input as done.
    NorvoKeyboard_Show(0, true, true, false, false, "two", "");
    EXPECT_TRUE(NorvoKeyboard_IsActive());
    EXPECT_FALSE(NorvoKeyboard_IsDone());
    std::string text;
    NorvoKeyboard_GetText(&text);
    EXPECT_EQ(text, "two");
    // The system moved the keyboard off the screen while the editor still edits.
    KeyboardRect gone{0, 480, 320, 216};
    // A top of 480 equals the view's height, so the rectangle lies wholly below the screen. The
    // editor view gets hidden, but the keyboard still reports itself active, because no cancel or
    // return has ended the input.
    KeyboardDelegate::Instance().KeyboardDidChangeFrame(&gone);
    EXPECT_TRUE(NorvoKeyboard_IsActive());
    EXPECT_TRUE(KeyboardDelegate::Instance().TextView().hidden);
}

TEST_F(Keyboard, SecondInitializeIsReported)
{
    LogCapture log;
    KeyboardDelegate::Initialize();
    EXPECT_EQ(log.CountContaining("[KeyboardDelegate Initialize] called after creating keyboard"), 1u);
}

// A window whose player types a fixed text and presses return once.
class TypingWindow : public WindowBackend
{
  public:
    // Records the last SetTextInput call, which lets tests see when the keyboard turns typing on
    // and off.
    bool typing = false;
    bool IsWindowed() const override { return true; }
    int Width() const override { return 320; }
    int Height() const override { return 480; }
    void PollEvents(std::vector<ApplicationEvent>&) override {}
    void Present(const PixelImage&) override {}
    bool ReadShownPixels(PixelImage&) override { return false; }
    void SetTextInput(bool on) override { typing = on; }
    // Gives nothing while text input is off. While it is on, each poll delivers the same text
    // again; text and returns are added to, whereas escaped is overwritten.
    void PollTypedText(std::string& text, int& returns, bool& escaped) override
    {
        if (!typing)
            return;
        text += typed;
        returns += pressReturn ? 1 : 0;
        escaped = pressEscape;
    }
    std::string typed = "Ayla";
    bool pressReturn = true;
    bool pressEscape = false;
};

TEST(ShellKeyboardTyping, TypedTextFillsTheFieldAndReturnFinishes)
{
    RunLoop runLoop;
    TypingWindow window;
    // The run loop and window are locals handed to the keyboard, so RemoveShellKeyboard has to run
    // before the test ends and they are destroyed.
    InstallShellKeyboard(runLoop, window);
    NorvoKeyboard_Show(0, true, false, false, false, "", "");
    EXPECT_FALSE(window.typing); // the views appear on the next pass
    runLoop.RunPass();
    EXPECT_TRUE(window.typing);
    // One poll carries both the text and the return. The text must be inserted before the return
    // ends the input, or the field would finish empty.
    DeliverTypedText(window);
    EXPECT_TRUE(NorvoKeyboard_IsDone());
    EXPECT_FALSE(window.typing);
    std::string text;
    NorvoKeyboard_GetText(&text);
    EXPECT_EQ(text, "Ayla");
    RemoveShellKeyboard();
}

TEST(ShellKeyboardTyping, EscapeCancelsAndKeepsTheTextShown)
{
    RunLoop runLoop;
    TypingWindow window;
    InstallShellKeyboard(runLoop, window);
    NorvoKeyboard_Show(0, true, false, false, false, "Tom", "");
    runLoop.RunPass();
    // The window still types "Ayla" in the same poll as the escape, so the "Tom" expected below
    // shows that this text does not survive the cancel.
    window.pressReturn = false;
    window.pressEscape = true;
    DeliverTypedText(window);
    EXPECT_TRUE(NorvoKeyboard_WasCanceled());
    EXPECT_FALSE(NorvoKeyboard_IsActive());
    EXPECT_FALSE(window.typing);
    std::string text;
    NorvoKeyboard_GetText(&text);
    EXPECT_EQ(text, "Tom");
    RemoveShellKeyboard();
}

TEST(KeyboardWithoutInstance, NativesAnswerFalse)
{
    // Removes the shared instance, so that the functions below have to cope without one.
    KeyboardDelegate::Destroy();
    EXPECT_FALSE(NorvoKeyboard_IsActive());
    EXPECT_FALSE(NorvoKeyboard_IsDone());
    EXPECT_FALSE(NorvoKeyboard_WasCanceled());
    NorvoKeyboard_Hide();
    // Filled with ones so that the zero width below proves that the function writes its results
    // even when there is no keyboard.
    float area[4] = {1, 1, 1, 1};
    NorvoKeyboard_GetArea(&area[0], &area[1], &area[2], &area[3]);
    EXPECT_EQ(area[2], 0.0f);
}
} // namespace

/*
 * Parses small input scripts and plays them back by asking what is due at a given frame. One
 * script mixes touches, typed text, keys, wheel steps and resizes, and each kind is taken by its
 * own call, so Finished turns true only when every kind has been drained. A line stays due until
 * it is taken, which lets a later frame collect earlier lines. Results are added to the caller's
 * objects, so the tests clear them or use new ones between frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/TouchScript.h"

namespace
{
TEST(TouchScriptFile, BatchesComeDueByFrameWithTheFingersStillDown)
{
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# two fingers\n"
                             "1 began 0 10 20\n"
                             "1 began 1 30 40 2\n"
                             "\n"
                             "3 moved 1 35 45\n"
                             "3 ended 0 10 20\n",
                             "test", &error))
        << error;
    std::vector<UITouchBatch> batches;
    script.TakeDue(0, batches);
    EXPECT_TRUE(batches.empty());
    // Frame 2 has no lines of its own and collects those of frame 1. The two began lines share
    // frame and phase and come as one batch; the optional last number is the tap count.
    script.TakeDue(2, batches);
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].touches.size(), 2u);
    EXPECT_EQ(batches[0].touches[1].tapCount, 2);
    EXPECT_EQ(batches[0].allTouches.size(), 2u);
    // The touch pointer is the identity of a finger, so it has to stay the same from one batch to
    // the next.
    const void* finger1 = batches[0].touches[1].touch;

    batches.clear();
    script.TakeDue(3, batches);
    ASSERT_EQ(batches.size(), 2u);
    // The previous position comes from the began line, 30 40, and the timestamp counts frames at
    // 60 a second: frame 3 is 0.05 s.
    const UITouchRecord& moved = batches[0].touches[0];
    EXPECT_EQ(moved.touch, finger1);
    EXPECT_EQ(moved.previousX, 30.0f);
    EXPECT_EQ(moved.y, 45.0f);
    EXPECT_DOUBLE_EQ(moved.timestamp, 3.0 / 60.0);
    // The ending finger still belongs to its event; afterwards only finger 1 is down.
    EXPECT_EQ(batches[1].allTouches.size(), 2u);
    EXPECT_TRUE(script.Finished());
}

TEST(TouchScriptFile, TypedTextComesDueByFrameWithItsSpaces)
{
    TouchScript script;
    std::string error;
    // The typed text is the rest of the line with its inner spaces, and the carriage return before
    // the newline is dropped.
    ASSERT_TRUE(script.Parse("1 began 0 10 20\n"
                             "2 type Ay la\r\n"
                             "2 ended 0 10 20\n"
                             "4 type !\n",
                             "test", &error))
        << error;
    std::string typed;
    script.TakeDueText(1, typed);
    EXPECT_EQ(typed, "");
    script.TakeDueText(3, typed);
    EXPECT_EQ(typed, "Ay la");
    std::vector<UITouchBatch> batches;
    script.TakeDue(3, batches);
    EXPECT_EQ(batches.size(), 2u);
    // Both touch lines are taken, but the text of frame 4 is still outstanding.
    EXPECT_FALSE(script.Finished());
    script.TakeDueText(4, typed);
    EXPECT_EQ(typed, "Ay la!");
    EXPECT_TRUE(script.Finished());
}

TEST(TouchScriptFile, HeldKeyLinesPressAndReleaseApartAsTheEngineKeyCodes)
{
    TouchScript script;
    std::string error;
    // A key line with down or up and a name gives one transition, so w stays held from frame 2 to
    // frame 4.
    ASSERT_TRUE(script.Parse("2 key down w\n"
                             "2 began 0 5 5\n"
                             "4 key up w\n"
                             "4 key down space\n"
                             "6 key down left\n"
                             "6 key down 7\n"
                             "7 key down\n",
                             "test", &error))
        << error;
    PointerKeyInput input;
    int returns = 0;
    bool escaped = false;
    script.TakeDueKeys(1, false, input, returns, escaped);
    EXPECT_TRUE(input.keys.empty());
    script.TakeDueKeys(4, false, input, returns, escaped);
    // Asking at frame 4 collects frames 2 and 4 in written order: w pressed, w released, space
    // pressed.
    ASSERT_EQ(input.keys.size(), 3u);
    EXPECT_EQ(input.keys[0].keyCode, 119);
    EXPECT_TRUE(input.keys[0].down);
    EXPECT_EQ(input.keys[1].keyCode, 119);
    EXPECT_FALSE(input.keys[1].down);
    EXPECT_EQ(input.keys[2].keyCode, 32);
    EXPECT_TRUE(input.keys[2].down);
    input.Clear();
    script.TakeDueKeys(6, false, input, returns, escaped);
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_EQ(input.keys[0].keyCode, 276);
    EXPECT_EQ(input.keys[1].keyCode, 55);
    // "key down" alone is a tap of the down arrow: its press and its release.
    input.Clear();
    script.TakeDueKeys(7, false, input, returns, escaped);
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_EQ(input.keys[0].keyCode, 274);
    EXPECT_FALSE(input.keys[1].down);
    // The touch line between the keys is still waiting for its frame.
    EXPECT_FALSE(script.Finished());
}

// Key lines are a press and a release each, with their modifiers; while the keyboard types, Return and Escape
// are the typing's, as the window's are; wheel steps add up.
TEST(TouchScriptFile, KeyAndWheelLinesComeDueByFrame)
{
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("1 key shift+ctrl+left\n1 wheel -1\n1 wheel -0.5\n2 key return\n2 key escape\n"
                             "3 key return\n4 key ctrl+v\n",
                             "test", &error))
        << error;
    PointerKeyInput input;
    int returns = 0;
    bool escaped = false;
    script.TakeDueKeys(0, false, input, returns, escaped);
    EXPECT_TRUE(input.keys.empty());
    script.TakeDueKeys(1, false, input, returns, escaped);
    // The modifiers add up on a single press and release: shift 1 + control 2 = 3. They make no
    // key transitions of their own.
    ASSERT_EQ(input.keys.size(), 2u);
    EXPECT_EQ(input.keys[0].keyCode, 276);
    EXPECT_TRUE(input.keys[0].down);
    EXPECT_EQ(input.keys[0].modifiers, 3);
    EXPECT_FALSE(input.keys[1].down);
    EXPECT_EQ(input.scrollY, -1.5f);

    // The Escape after frame 2's Return comes a frame later, frame 3's Return after it one more, and the ctrl+V
    // after that Return one more (whether a keyboard is up is known only then).
    input.Clear();
    // The second argument says that the keyboard is up, so Return is counted in returns and Escape
    // sets escaped, and neither enters keys.
    script.TakeDueKeys(2, true, input, returns, escaped);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(escaped);
    script.TakeDueKeys(3, true, input, returns, escaped);
    EXPECT_TRUE(input.keys.empty());
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(escaped);
    // The Return put off to frame 4 and the ctrl+V put off to frame 5 come together, two
    // transitions each. The keyboard flag counts at the time of taking, so this Return becomes a
    // key.
    script.TakeDueKeys(5, false, input, returns, escaped);
    ASSERT_EQ(input.keys.size(), 4u);
    EXPECT_EQ(input.keys[0].keyCode, 13) << "no keyboard up: Return is a key for the widgets";
    EXPECT_EQ(input.keys[2].keyCode, 118);
    EXPECT_EQ(input.keys[2].modifiers, 2);
    EXPECT_TRUE(script.Finished());
}

// A text field takes a frame's typing before its keys: typing after a key of its frame, and anything after a
// Return or Escape of its frame, comes a frame later with the lines after it, and so does a Return after
// typing or keys of its frame (the Return puts the keyboard away), so the field hears the order written.
TEST(TouchScriptFile, TypingAndKeysOfOneFrameComeDueInTheOrderWritten)
{
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("5 type ab\n5 key backspace\n5 key home\n5 type x\n5 key left\n5 began 0 1 1\n"
                             "6 type y\n6 key return\n6 type z\n6 key down\n10 type w\n",
                             "test", &error))
        << error;
    struct Frame
    {
        long frame;
        const char* text;
        std::vector<int> keysDown;
        int returns;
        size_t batches;
    };
    // A line is put off only as far as the one before it requires. The x follows keys of frame 5
    // and moves to 6, and left and the touch go with it. The y then follows left and moves to 7,
    // Return follows typing and moves to 8, and z and the down arrow move to 9. The gap absorbs
    // the delay, so w comes at its written frame 10.
    const Frame frames[] = {{5, "ab", {8, 278}, 0, 0}, {6, "x", {276}, 0, 1}, {7, "y", {}, 0, 0},
                            {8, "", {}, 1, 0},         {9, "z", {274}, 0, 0}, {10, "w", {}, 0, 0}};
    for (const Frame& expected : frames)
    {
        std::vector<UITouchBatch> batches;
        script.TakeDue(expected.frame, batches);
        std::string text;
        script.TakeDueText(expected.frame, text);
        PointerKeyInput input;
        int returns = 0;
        bool escaped = false;
        script.TakeDueKeys(expected.frame, true, input, returns, escaped);
        std::vector<int> keysDown;
        // These key lines give a press and a release each, so the presses alone yield one entry
        // per line.
        for (const PointerKeyTransition& key : input.keys)
            if (key.down)
                keysDown.push_back(key.keyCode);
        EXPECT_EQ(text, expected.text) << "frame " << expected.frame;
        EXPECT_EQ(keysDown, expected.keysDown) << "frame " << expected.frame;
        EXPECT_EQ(returns, expected.returns) << "frame " << expected.frame;
        EXPECT_EQ(batches.size(), expected.batches) << "the touch after the keys, frame " << expected.frame;
    }
    EXPECT_TRUE(script.Finished());
}

TEST(TouchScriptFile, ResizeLinesComeDueByFrameTheNewestWinning)
{
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("3 resize 1280 854\n4 resize 640 480\n4 began 0 1 1\n6 resize 960 640\n", "test", &error))
        << error;
    int width = 0, height = 0;
    EXPECT_FALSE(script.TakeDueResize(2, width, height));
    ASSERT_TRUE(script.TakeDueResize(3, width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 854);
    // Frame 5 collects the resize written for frame 4.
    ASSERT_TRUE(script.TakeDueResize(5, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // A resize is handed over once; asking again at the same frame finds nothing new.
    EXPECT_FALSE(script.TakeDueResize(5, width, height));
    std::vector<UITouchBatch> batches;
    script.TakeDue(5, batches);
    EXPECT_FALSE(script.Finished()) << "a resize line is still to come";
    ASSERT_TRUE(script.TakeDueResize(6, width, height));
    EXPECT_TRUE(script.Finished());
}

TEST(TouchScriptFile, BadLinesAreNamedAndNothingIsKept)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Each message starts with the script's name and the number of the bad line. Frames may not go
    // back even between different kinds of line: a resize at 4 after a touch at 5 is refused. Key
    // names are lower case, and nan is refused as a wheel step.
    const Case cases[] = {
        {"0 began 0 1\n", "t:1: expected"},
        {"0 pressed 0 1 1\n", "t:1: unknown phase \"pressed\""},
        {"2 began 0 1 1\n1 ended 0 1 1\n", "t:2: frames must be 0 or more"},
        {"0 began 300 1 1\n", "t:1: fingers are numbered 0 to 255"},
        {"0 began 0 1 1 x\n", "t:1: expected"},
        {"3 type ab\n2 began 0 1 1\n", "t:2: frames must be 0 or more"},
        {"-1 type ab\n", "t:1: frames must be 0 or more"},
        {"0 key insert\n", "t:1: expected <frame> key"},
        {"0 key pressed w\n", "t:1: expected <frame> key"},
        {"0 key down w x\n", "t:1: expected <frame> key"},
        {"0 key W\n", "t:1: expected <frame> key"},
        {"0 key down f1\n", "t:1: expected <frame> key"},
        {"0 key ctrl+left extra\n", "t:1: expected <frame> key"},
        {"0 wheel up\n", "t:1: expected <frame> wheel"},
        {"0 wheel nan\n", "t:1: expected <frame> wheel"},
        {"4 key left\n3 wheel 1\n", "t:2: frames must be 0 or more"},
        {"3 key up w\n2 key down w\n", "t:2: frames must be 0 or more"},
        {"0 resize 1280\n", "t:1: expected <frame> resize"},
        {"0 resize 0 854\n", "t:1: expected <frame> resize"},
        {"0 resize 1280 9000\n", "t:1: expected <frame> resize"},
        {"0 resize 1280 854 2\n", "t:1: expected <frame> resize"},
        {"5 began 0 1 1\n4 resize 1280 854\n", "t:2: frames must be 0 or more"},
    };
    for (const Case& c : cases)
    {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "t", &error)) << c.text;
        // Finding the text at position 0 means that the error begins with it; what follows is left
        // open.
        EXPECT_EQ(error.find(c.message), 0u) << error;
        // Good lines before the bad one are dropped as well: the text of frame 3 in the case with
        // a touch at frame 2 would otherwise still be waiting.
        EXPECT_TRUE(script.Finished());
    }
    TouchScript missing;
    std::string error;
    EXPECT_FALSE(missing.Load("/nonexistent/touches", &error));
    // A script that cannot be read has to name its path in the error.
    EXPECT_NE(error.find("/nonexistent/touches"), std::string::npos);
}
} // namespace

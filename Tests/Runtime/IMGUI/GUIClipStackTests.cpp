// The clip stack's misuse: each unbalanced push, pop or end and a singular GUI matrix is logged with
// its own message and leaves the stack usable.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kPushOnEmpty = "GUIClip pushing empty stack not allowed.";
const char* const kPopRoot = "Invalid GUIClip stack popping";
const char* const kPoppingMore =
    "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)";
const char* const kPushingMore =
    "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)";

// Pushes one fixed clip without scrolling, so the cases differ in their order of calls and not in
// their rects.
void Push(GUIClipStack& stack, InputEvent& event)
{
    stack.Push(event, GUIRect(10, 10, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
}

// Each case runs on a fresh stack and event, then its log and remaining entries are compared with
// the table. The second half proves recovery by running a balanced sequence on the same stack.
TEST(GUIClipStackTest, UnbalancedUseIsLoggedAndLeavesTheStackUsable)
{
    const struct
    {
        const char* what;
        int eventType;
        std::function<void(GUIClipStack&, InputEvent&)> run;
        const char* message; // null: nothing logged
        // The root entry made by Begin counts too, so Begin followed by one Push gives 2.
        int entriesLeft;
    } cases[] = {
        {"a push before any begin", kGUIMouseDown, [](GUIClipStack& s, InputEvent& e) { Push(s, e); }, kPushOnEmpty, 0},
        {"popping the root", kGUIMouseDown,
         [](GUIClipStack& s, InputEvent& e)
         {
             s.Begin(e);
             // The root is left for End to remove, so this Pop is refused and one entry stays.
             s.Pop(e);
         },
         kPopRoot, 1},
        {"an end with two pushes left", kGUIMouseDown,
         [](GUIClipStack& s, InputEvent& e)
         {
             s.Begin(e);
             Push(s, e);
             Push(s, e);
             // End complains but still takes off one entry: the root and two pushes make 3, and 2
             // remain.
             s.End(e);
         },
         kPushingMore, 2},
        {"an end without a begin", kGUIRepaint, [](GUIClipStack& s, InputEvent& e) { s.End(e); }, kPoppingMore, 0},
        {"a used event is not checked", kGUIUsed,
         [](GUIClipStack& s, InputEvent& e)
         {
             s.Begin(e);
             Push(s, e);
             // One entry is left over here as well, yet a used event silences the message.
             s.End(e);
         },
         nullptr, 1},
        {"balanced", kGUIMouseDown,
         [](GUIClipStack& s, InputEvent& e)
         {
             s.Begin(e);
             Push(s, e);
             s.Pop(e);
             s.End(e);
         },
         nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUIClipStack stack;
        InputEvent event;
        // The type must be set before the calls run, because End decides by it whether to check
        // the balance.
        event.type = c.eventType;
        LogCapture log;
        c.run(stack, event);
        if (c.message)
        {
            EXPECT_EQ(log.CountContaining(c.message), 1u) << log.All();
            // The total is checked as well, so a second message with other words would fail the
            // case.
            EXPECT_EQ(log.Count(), 1u);
        }
        else
            EXPECT_EQ(log.Count(), 0u) << log.All();
        EXPECT_EQ(stack.GetCount(), c.entriesLeft);
        // Still usable: a balanced call afterwards logs nothing more.
        stack.Clear();
        // Back to a checked event type: with kGUIUsed still set, an imbalance below would go
        // unnoticed.
        event.type = kGUIMouseDown;
        // Drops the message the case itself produced, so that the count below covers the balanced
        // calls alone.
        log.Clear();
        stack.Begin(event);
        Push(stack, event);
        stack.Pop(event);
        stack.End(event);
        EXPECT_EQ(log.Count(), 0u) << log.All();
    }
}

TEST(GUIClipStackTest, ASingularMatrixIsRefusedAndTheOldOneKept)
{
    GUIClipStack stack;
    InputEvent event;
    event.type = kGUIMouseDown;
    stack.Begin(event);
    Matrix4x4f doubled;
    // Scaling x and y by 2 leaves z at 1, so this matrix can be inverted and is accepted silently.
    doubled.SetIdentity();
    doubled.Get(0, 0) = 2;
    doubled.Get(1, 1) = 2;
    LogCapture log;
    stack.SetMatrix(event, doubled);
    EXPECT_EQ(log.Count(), 0u);
    Matrix4x4f flat = doubled;
    flat.Get(2, 2) = 0; // scaled by 0 on z
    stack.SetMatrix(event, flat);
    EXPECT_EQ(log.CountContaining("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                                  "invertible. Did you scale by 0 on Z-axis?"),
              1u);
    // Element (0, 0) is 2 in both matrices and merely shows that the first one was taken. Element
    // (2, 2) tells them apart: 1 in the old matrix, 0 in the refused one.
    EXPECT_EQ(stack.GetMatrix().Get(0, 0), 2.0f);
    EXPECT_EQ(stack.GetMatrix().Get(2, 2), 1.0f) << "the old matrix stays";
    stack.End(event);
}
} // namespace

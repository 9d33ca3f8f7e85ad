/*
 * Tests how the frame's touches drive mouse buttons, mouse position and GUI events. Touches go in
 * through the touch fixture's Send; Frame then takes the snapshot and runs the emulation on a
 * manager owned by the test. Results are read in two places: the manager's key and mouse state,
 * and s_Queued, which collects the events handed to the GUI service hook.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "Tests/Runtime/Player/Input/TouchInputFixture.h"

namespace
{
// Kept at file scope so that the hook, a lambda without captures, can reach it. Frame clears it,
// so it holds one frame's events.
std::vector<InputEvent> s_Queued;

class TouchMouse : public TouchInputTest
{
  protected:
    enum
    {
        kMouse0 = 323,
        kMouse1 = 324,
        kMouse2 = 325,
    };

    void SetUp() override
    {
        TouchInputTest::SetUp();
        InitializeKeyNames();
        m_Input.reset(new InputManager(kMemManager));
        s_Queued.clear();
        GetGUIServices().queueEvent = [](const InputEvent& event) { s_Queued.push_back(event); };
        GetScreenServices().height = [] { return 960; };
    }
    void TearDown() override
    {
        // The hooks are global and are cleared so that later tests do not write to s_Queued.
        GetGUIServices().queueEvent = nullptr;
        GetScreenServices().height = nullptr;
        m_Input.reset();
        CleanupKeyNames();
        TouchInputTest::TearDown();
    }

    // A frame as the tick runs it: the snapshot, the mouse on our manager, then the end of the frame.
    void Frame()
    {
        s_Queued.clear();
        // The reset runs first, to end the previous frame, so the key-down and key-up states made
        // below can still be read after Frame returns.
        m_Input->ResetInputAtEndOfFrame();
        InputFrameStep();
        EmulateMouseFromTouches(*m_Input);
    }

    std::unique_ptr<InputManager> m_Input;
};

TEST_F(TouchMouse, OneFingerPressesDragsAndReleasesButtonZero)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(160, 240))});
    Frame();
    EXPECT_TRUE(m_Input->GetKeyDown(kMouse0));
    EXPECT_FALSE(m_Input->GetKey(kMouse1));
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(320, 480));
    ASSERT_EQ(s_Queued.size(), 2u);
    EXPECT_EQ(s_Queued[0].type, 2); // move from the origin
    EXPECT_EQ(s_Queued[1].type, 0);
    EXPECT_EQ(s_Queued[1].button, 0);
    // GUI events count y from the top, using the height of 960 from the screen hook, while the
    // manager's position counts from the bottom.
    EXPECT_EQ(s_Queued[1].mousePosition, Vector2f(320, 960 - 480));
    EXPECT_FLOAT_EQ(s_Queued[1].pressure, 1.0f);

    Send({MakeTouch(0, kTouchMoved, Vector2f(170, 240), Vector2f(160, 240))});
    Frame();
    ASSERT_EQ(s_Queued.size(), 1u);
    EXPECT_EQ(s_Queued[0].type, 3);
    EXPECT_EQ(s_Queued[0].delta, Vector2f(20, 0));
    EXPECT_TRUE(m_Input->GetKey(kMouse0));

    Send({MakeTouch(0, kTouchEnded, Vector2f(170, 240))});
    Frame();
    EXPECT_TRUE(m_Input->GetKeyUp(kMouse0));
    ASSERT_EQ(s_Queued.size(), 2u);
    EXPECT_EQ(s_Queued[0].type, 1);
    EXPECT_EQ(s_Queued[1].type, 1);
    // The release is queued twice, and the second one lies at FLT_MAX, far off any screen.
    EXPECT_EQ(s_Queued[1].mousePosition, Vector2f(FLT_MAX, FLT_MAX));
}

TEST_F(TouchMouse, TwoFingersHoldTwoButtonsAtTheirMidpoint)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(0, 480), Vector2f(0, 480), 0.0, 1),
          MakeTouch(1, kTouchBegan, Vector2f(160, 0), Vector2f(160, 0), 0.0, 3)});
    Frame();
    EXPECT_TRUE(m_Input->GetKey(kMouse0));
    EXPECT_TRUE(m_Input->GetKey(kMouse1));
    EXPECT_FALSE(m_Input->GetKey(kMouse2));
    // In pixels the fingers are at 0, 0 and 320, 960, so the midpoint is 160, 480.
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(160, 480));
    ASSERT_EQ(s_Queued.size(), 3u);
    EXPECT_EQ(s_Queued[1].button, 0);
    EXPECT_EQ(s_Queued[2].button, 1);
    // The click count comes from the tap count of the finger behind the button, here 3 for the
    // second finger.
    EXPECT_EQ(s_Queued[2].clickCount, 3);
}

TEST_F(TouchMouse, SwitchOffLeavesButtonsButMovesTheMouse)
{
    m_Input->SetSimulateMouseWithTouches(false);
    Send({MakeTouch(0, kTouchBegan, Vector2f(80, 120))});
    Frame();
    EXPECT_FALSE(m_Input->GetKey(kMouse0));
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(160, 720));
    // The switch holds back only the manager's buttons; the GUI still gets both events of a first
    // touch.
    EXPECT_EQ(s_Queued.size(), 2u);
}

TEST_F(TouchMouse, NewGestureReportsTheJumpFromTheLastCentre)
{
    Send({MakeTouch(0, kTouchBegan, Vector2f(0, 480))});
    Frame();
    Send({MakeTouch(0, kTouchEnded, Vector2f(0, 480))});
    Frame();
    // A frame without touches queues nothing and keeps the last centre.
    Frame();
    EXPECT_TRUE(s_Queued.empty());
    Send({MakeTouch(1, kTouchBegan, Vector2f(320, 0))});
    Frame();
    // The last centre was 0, 0 and the new finger lands at 640, 960, so the whole distance appears
    // as one frame's delta.
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector2f(640, 960));
}
} // namespace

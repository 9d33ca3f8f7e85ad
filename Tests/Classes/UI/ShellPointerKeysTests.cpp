// The window's resting pointer, wheel and navigation keys reaching the engine: a view of 480 x 320
// points on a 960 x 640 screen, an input manager in its slot and a GUI queue that records.
#include "Classes/UI/ShellPointerKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/PointerKeyInput.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
// The recording lambda captures nothing, so the events it receives land in this file-wide vector.
// SetUp and TearDown both clear it, which keeps one test's events out of the next test's counts.
std::vector<InputEvent> s_Queued;

class ShellPointerKeys : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Copies of the process-wide service tables are taken before the hooks below overwrite
        // them. TearDown writes them back, so later tests in the same program do not call this
        // fixture's lambdas.
        m_SavedGui = GetGUIServices();
        m_SavedScreen = GetScreenServices();
        GetGUIServices().queueEvent = [](const InputEvent& event) { s_Queued.push_back(event); };
        GetScreenServices().width = [] { return 960; };
        GetScreenServices().height = [] { return 640; };
        m_Input.reset(new InputManager(kMemManager));
        // Made outside the object store, it carries no class id until given one.
        m_Input->SetCachedClassID(InputManager::kClassID);
        // The slot takes a raw pointer and the fixture keeps ownership, so the slot must be
        // emptied before the manager is destroyed.
        SetManagerPtrInContext(ManagerContext::kInputManager, m_Input.get());
        m_View.SetBounds(480.0, 320.0);
        s_Queued.clear();
    }
    void TearDown() override
    {
        // Emptied first: resetting m_Input before this would leave the slot pointing at a
        // destroyed manager.
        SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
        m_Input.reset();
        GetGUIServices() = m_SavedGui;
        GetScreenServices() = m_SavedScreen;
        s_Queued.clear();
    }

    GUIServices m_SavedGui;
    ScreenServices m_SavedScreen;
    std::unique_ptr<InputManager> m_Input;
    ShellView m_View;
};

TEST_F(ShellPointerKeys, TheRestingPointerIsTheMousePositionInScreenPixelsFromTheBottom)
{
    PointerKeyInput input;
    input.pointerMoved = true;
    input.pointerX = 120.0f;
    input.pointerY = 80.0f;
    DeliverPointerKeyInput(input, m_View);
    // Two pixels per point: x is 120 * 960 / 480 = 240. The y of 80 points is 160 pixels from the
    // top, and 640 - 160 = 480 from the bottom.
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, 240.0f);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().y, 480.0f);

    // A pass without movement leaves the place where it was.
    DeliverPointerKeyInput(PointerKeyInput(), m_View);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition().x, 240.0f);
}

TEST_F(ShellPointerKeys, TheWheelIsOneFramesScrollDelta)
{
    PointerKeyInput input;
    input.scrollY = 2.0f;
    DeliverPointerKeyInput(input, m_View);
    EXPECT_FLOAT_EQ(m_Input->GetMouseScrollDelta().y, 2.0f);
    // The end-of-frame reset drops the delta of 2, and the empty pass after it adds nothing, hence
    // 0.
    m_Input->ResetInputAtEndOfFrame();
    DeliverPointerKeyInput(PointerKeyInput(), m_View);
    EXPECT_FLOAT_EQ(m_Input->GetMouseScrollDelta().y, 0.0f);
}

TEST_F(ShellPointerKeys, KeysBecomeKeyStatesAndPressesKeyDownEvents)
{
    PointerKeyInput input;
    // The entries give key code, down, repeat and modifiers; leaving the last out means 0, as the
    // first event's modifiers show.
    input.keys.push_back({274, true, false});
    input.keys.push_back({274, true, true, 1});
    input.keys.push_back({118, true, false, 2});
    DeliverPointerKeyInput(input, m_View);
    EXPECT_TRUE(m_Input->GetKey(274));
    EXPECT_TRUE(m_Input->GetKeyDown(274));
    // Three presses make three events: the repeat of 274 is queued like a first press.
    ASSERT_EQ(s_Queued.size(), 3u);
    EXPECT_EQ(s_Queued[0].type, 4);
    EXPECT_EQ(s_Queued[0].keyCode, 274);
    EXPECT_EQ(s_Queued[0].modifiers, 0);
    EXPECT_EQ(s_Queued[1].keyCode, 274);
    EXPECT_EQ(s_Queued[1].modifiers, 1) << "shift held with the repeat";
    EXPECT_EQ(s_Queued[2].keyCode, 118);
    EXPECT_EQ(s_Queued[2].modifiers, 2) << "control: the field's paste";
    EXPECT_EQ(s_Queued[2].character, 0) << "a shortcut types nothing";

    m_Input->ResetInputAtEndOfFrame();
    PointerKeyInput release;
    release.keys.push_back({274, false, false});
    DeliverPointerKeyInput(release, m_View);
    EXPECT_FALSE(m_Input->GetKey(274));
    EXPECT_TRUE(m_Input->GetKeyUp(274));
    // The release changes key states only: the count stays at the three events from the presses.
    EXPECT_EQ(s_Queued.size(), 3u);
}
} // namespace

// The window list's one modal window and its two refusals, the stacking calls and the modal repaint,
// on a GUI state of the test's own with the window functions recorded.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/IMGUIInstall.h"
#include "Runtime/Player/Utility/InputEvent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<int>* s_Called = nullptr;

class GUIWindowListTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Called = &called;
        GetGUIScriptingHooks().callWindowDelegate = [](const GUIWindowRecord& window)
        { s_Called->push_back(window.id); };
        state.SetCurrentEventPointer(&event);
        event.type = kGUILayout;
        state.clipStack.Begin(event);
    }
    void TearDown() override
    {
        state.clipStack.End(event);
        ResetIMGUIGlobals();
        s_Called = nullptr;
    }
    GUIRect Window(int id, bool modal, const GUIRect& rect = GUIRect(10, 10, 100, 80))
    {
        GUIWindowDeclaration declaration;
        declaration.id = id;
        declaration.rect = rect;
        declaration.modal = modal;
        return GUIWindowList::DoWindow(state, declaration);
    }
    std::vector<int> Order()
    {
        GUIWindowList::BeginWindows(state, false, false); // a layout pass sorts the list
        std::vector<int> ids;
        for (const GUIWindowRecord* window : state.windows->GetWindows())
            ids.push_back(window->id);
        return ids;
    }

    GUIState state;
    InputEvent event;
    std::vector<int> called;
};

TEST_F(GUIWindowListTest, ASecondNewModalWindowIsRefusedAndItsRectReturned)
{
    Window(1, true);
    ASSERT_TRUE(state.windows->HasModalWindow());
    EXPECT_TRUE(state.windows->GetWindows().empty()) << "the modal window is not among the ordinary ones";
    LogCapture log;
    const GUIRect asked(200, 100, 40, 30);
    EXPECT_EQ(Window(2, true, asked), asked);
    EXPECT_EQ(log.CountContaining("You cannot show two modal windows at once"), 1u);
    EXPECT_EQ(state.windows->FindWindow(2), nullptr) << "nothing was made";
}

TEST_F(GUIWindowListTest, AnOrdinaryWindowBecomesModalOnlyWhileNoOtherIs)
{
    Window(3, false);
    Window(4, false);
    Window(3, true);
    ASSERT_TRUE(state.windows->HasModalWindow());
    EXPECT_EQ(Order(), (std::vector<int>{4})) << "it left the ordinary windows";
    LogCapture log;
    Window(4, true);
    EXPECT_EQ(log.CountContaining("Attempting to show modal windows at once; the newer windows will not be modal"), 1u);
    EXPECT_EQ(Order(), (std::vector<int>{4})) << "it stays an ordinary window";
}

TEST_F(GUIWindowListTest, WindowsAreBroughtToTheFrontAndTheBack)
{
    for (int id : {1, 2, 3})
        Window(id, false);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
    state.windows->BringWindowToFront(3);
    EXPECT_EQ(Order(), (std::vector<int>{3, 1, 2}));
    state.windows->BringWindowToBack(3);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
    state.windows->BringWindowToBack(1);
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
    state.windows->BringWindowToFront(9); // unknown: nothing
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
}

TEST_F(GUIWindowListTest, TheModalRepaintCallsOnlyTheModalWindow)
{
    Window(1, false);
    Window(2, true);
    event.type = kGUIRepaint;
    GetGUIControlCounters().windowFocused = false;
    GUIWindowList::RepaintModal(state);
    EXPECT_EQ(called, (std::vector<int>{2}));
    EXPECT_TRUE(GetGUIControlCounters().windowFocused);
}
} // namespace

// Keyboard focus, names, tooltips, window dragging and the toggle, through the manager's dispatch with
// behaviours that are only identities and OnGUI calls faked here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/IMGUIInstall.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Tests/Classes/Norvo/HeapAllocationCount.h"
#include "Tests/Support/LogCapture.h"

namespace
{
MonoBehaviour* const kFirst = reinterpret_cast<MonoBehaviour*>(0x10);
MonoBehaviour* const kSecond = reinterpret_cast<MonoBehaviour*>(0x20);
const int kFieldHint = 5;

// What each fake OnGUI does in every event.
struct FocusScripts
{
    int focusable[2] = {2, 1}; // keyboard-focusable controls of first and second
    std::vector<int> ids[2];   // the ids they got in the last event
    const char* nameOfSecondField = nullptr;
    bool declareWindow = false;
    bool windowDrags = false;
    GUIRect windowRect;
    void (*duringSecond)(GUIState& state) = nullptr; // run by the second behaviour outside layout passes
    bool recordMouse = false;
    std::vector<Vector2f> mousePositions;
    GUIScriptState states[2];
};
FocusScripts* s_Focus = nullptr;

int Index(MonoBehaviour* behaviour)
{
    return behaviour == kFirst ? 0 : 1;
}

bool FocusDoGUI(MonoBehaviour* behaviour, int, int)
{
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    const int index = Index(behaviour);
    state.BeginOnGUI(s_Focus->states[index]);
    state.clipStack.Begin(event);
    if (s_Focus->recordMouse)
        s_Focus->mousePositions.push_back(event.mousePosition);
    s_Focus->ids[index].clear();
    for (int i = 0; i < s_Focus->focusable[index]; ++i)
    {
        if (index == 0 && i == 1 && s_Focus->nameOfSecondField)
            state.SetNextControlName(s_Focus->nameOfSecondField);
        s_Focus->ids[index].push_back(state.GetControlIDNoRect(kFieldHint, kGUIFocusKeyboard));
    }
    if (index == 1 && s_Focus->duringSecond && event.type != kGUILayout)
        s_Focus->duringSecond(state);
    if (index == 0 && s_Focus->declareWindow)
    {
        GUIWindowDeclaration window;
        window.id = 4;
        window.rect = GUIRect(100.0f, 100.0f, 50.0f, 50.0f);
        window.windowFunction = 1;
        s_Focus->windowRect = GUIWindowList::DoWindow(state, window);
    }
    state.clipStack.End(event);
    state.EndOnGUI();
    return event.type == kGUIUsed;
}

class LockedScreen : public ScreenManager
{
  public:
    bool GetLockCursor() const override { return true; }
};

class GUIFocusTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Focus = &m_Scripts;
        GUIManager::Create();
        GUIScriptingHooks& hooks = GetGUIScriptingHooks();
        hooks.doGUI = &FocusDoGUI;
        hooks.usesGUILayout = [](MonoBehaviour*) { return true; };
        hooks.getScriptState = [](MonoBehaviour* b) { return &s_Focus->states[Index(b)]; };
        hooks.callWindowDelegate = [](const GUIWindowRecord&)
        {
            if (s_Focus->windowDrags)
                GUIWindowList::DragWindow(GetGUIState(), GUIRect(0.0f, 0.0f, 50.0f, 20.0f));
        };
        Manager().AddBehaviour(kFirst);
        Manager().AddBehaviour(kSecond);
    }
    void TearDown() override
    {
        SetScreenManager(nullptr);
        GetGUIControlCounters().hotControl = 0;
        ResetIMGUIGlobals();
        s_Focus = nullptr;
    }
    static GUIManager& Manager() { return *GetGUIManager(); }
    static InputEvent Event(int type, float x = 10.0f, float y = 10.0f)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        return event;
    }
    static void Dispatch(InputEvent event) { Manager().DispatchEvent(event, true); }
    static void Key(uint16_t character, int modifiers = 0)
    {
        InputEvent event = Event(kGUIKeyDown);
        event.character = character;
        event.modifiers = modifiers;
        Dispatch(event);
    }
    static int Keyboard() { return GetGUIState().keyboardControl; }
    FocusScripts m_Scripts;
};

TEST_F(GUIFocusTest, TabMovesThroughEveryBehavioursControlsAndShiftTabGoesBack)
{
    Key(9);
    const int a = m_Scripts.ids[0][0], b = m_Scripts.ids[0][1], c = m_Scripts.ids[1][0];
    EXPECT_EQ(a, Keyboard());
    Key(9);
    EXPECT_EQ(b, Keyboard());
    Key(25); // the character alone never turns the direction
    EXPECT_EQ(c, Keyboard());
    Key(9);
    EXPECT_EQ(a, Keyboard()) << "wraps to the first behaviour";
    Key(9, 1);
    EXPECT_EQ(c, Keyboard()) << "Shift goes back, wrapping to the last behaviour";
    Key(25, 1);
    EXPECT_EQ(b, Keyboard());
    Key('x');
    EXPECT_EQ(b, Keyboard()) << "other keys leave the focus";

    m_Scripts.focusable[0] = m_Scripts.focusable[1] = 0;
    Key(9);
    EXPECT_EQ(0, Keyboard()) << "nothing focusable";
}

TEST_F(GUIFocusTest, NamedControlsTakeTheFocusAndAnUnknownNameClearsIt)
{
    m_Scripts.nameOfSecondField = "password";
    m_Scripts.declareWindow = true;
    Dispatch(Event(kGUIMouseDown, 120.0f, 120.0f)); // declares and focuses the window
    // The names and windows live in the GUI state only during a dispatch: look from inside one.
    static std::vector<std::string> seen;
    seen.clear();
    m_Scripts.duringSecond = [](GUIState& state)
    {
        const std::string focused = "window " + std::to_string(state.windows->GetFocusedWindowID());
        state.FocusControl("password");
        seen.push_back(focused + ", control " + std::to_string(state.keyboardControl) + " " +
                       state.GetNameOfFocusedControl() + ", window " +
                       std::to_string(state.windows->GetFocusedWindowID()));
        state.windows->FocusWindow(4);
        state.FocusControl("unknown");
        seen.push_back("control " + std::to_string(state.keyboardControl) + " '" + state.GetNameOfFocusedControl() +
                       "', window " + std::to_string(state.windows->GetFocusedWindowID()));
    };
    Dispatch(Event(kGUIKeyDown, 120.0f, 120.0f));
    const std::string password = std::to_string(m_Scripts.ids[0][1]);
    // The name was given outside any window, so focusing it unfocuses the window.
    const std::vector<std::string> expected = {"window 4, control " + password + " password, window -1",
                                               "control 0 '', window -1"};
    EXPECT_EQ(expected, seen);
}

TEST_F(GUIFocusTest, ALockedCursorIsReportedFarOffScreen)
{
    SetScreenManager(new LockedScreen); // owned by the screen slot from here
    m_Scripts.recordMouse = true;
    Dispatch(Event(kGUIMouseDown, 30.0f, 40.0f));
    ASSERT_FALSE(m_Scripts.mousePositions.empty());
    for (const Vector2f& position : m_Scripts.mousePositions)
        EXPECT_EQ(Vector2f(-10000.0f, -10000.0f), position);
}

TEST_F(GUIFocusTest, ADraggedWindowKeepsItsNewPlaceOnceAgainstTheScriptsRect)
{
    m_Scripts.declareWindow = true;
    m_Scripts.windowDrags = true;
    Dispatch(Event(kGUIMouseDown, 110.0f, 105.0f));
    EXPECT_NE(0, GetGUIControlCounters().hotControl) << "the press in the title area starts a drag";
    Dispatch(Event(kGUIMouseDrag, 160.0f, 125.0f));
    // The script declared the window again after the window function dragged it, with its old rect.
    EXPECT_EQ(GUIRect(150.0f, 120.0f, 50.0f, 50.0f), m_Scripts.windowRect);
    Dispatch(Event(kGUIMouseUp, 160.0f, 125.0f));
    EXPECT_EQ(0, GetGUIControlCounters().hotControl);
    EXPECT_EQ(GUIRect(100.0f, 100.0f, 50.0f, 50.0f), m_Scripts.windowRect) << "only once";
}

TEST_F(GUIFocusTest, DraggingOutsideAWindowFunctionIsRefused)
{
    LogCapture log;
    GUIWindowList::DragWindow(GetGUIState(), GUIRect(0.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_EQ(1u, log.CountContaining("Dragwindow can only be called within a window callback"));
}

TEST_F(GUIFocusTest, WindowBoundsStartFromTheFirstWindow)
{
    GUIState& state = GetGUIState();
    GUIWindowDeclaration window;
    window.id = 1;
    window.rect = GUIRect(-50.0f, -50.0f, 20.0f, 20.0f);
    GUIWindowList::DoWindow(state, window);
    EXPECT_EQ(GUIRect(-50.0f, -50.0f, 20.0f, 20.0f), state.windows->GetWindowsBounds());
    window.id = 2;
    window.rect = GUIRect(10.0f, 20.0f, 30.0f, 40.0f);
    GUIWindowList::DoWindow(state, window);
    EXPECT_EQ(GUIRect(-50.0f, -50.0f, 90.0f, 110.0f), state.windows->GetWindowsBounds());
}

TEST_F(GUIFocusTest, ADispatchAllocatesNothingOnceWarm)
{
    if (!HeapAllocationCount::Available())
        GTEST_SKIP() << "no allocation count in this build";
    m_Scripts.nameOfSecondField = "name";
    Key(9);
    Dispatch(Event(kGUIMouseDown));
    HeapAllocationCount count;
    for (int i = 0; i < 3; ++i)
    {
        Key(9);
        Dispatch(Event(kGUIMouseDown));
        InputEvent repaint = Event(kGUIRepaint);
        Manager().DispatchEvent(repaint, false);
    }
    EXPECT_EQ(0u, count.Allocations());
}

// Controls called directly, inside one OnGUI call of a script state of the test's.
class GUIControlTest : public GUIFocusTest
{
  protected:
    GUIState& Begin(int type, float x, float y)
    {
        GUIState& state = GetGUIState();
        InputEvent& event = state.GetCurrentEvent();
        event = Event(type, x, y);
        state.BeginOnGUI(m_Script);
        state.clipStack.Begin(event);
        return state;
    }
    void End()
    {
        GUIState& state = GetGUIState();
        state.clipStack.End(state.GetCurrentEvent());
    }
    GUIScriptState m_Script;
};

TEST_F(GUIControlTest, AToggleClickedTwiceIsBackAndChangedEachTime)
{
    const GUIRect rect(0.0f, 0.0f, 40.0f, 20.0f);
    bool value = false;
    for (int click = 0; click < 2; ++click)
    {
        GUIState& state = Begin(kGUIMouseDown, 5.0f, 5.0f);
        const int id = state.GetControlIDWithRect(1, kGUIFocusNative, rect);
        EXPECT_EQ(value, DoGUIToggle(state, rect, id, value, GUIContentData(), GUIStyle()));
        EXPECT_EQ(kGUIUsed, state.GetCurrentEvent().type);
        End();
        state.EndOnGUI();
        Begin(kGUIMouseUp, 6.0f, 6.0f);
        const int sameID = state.GetControlIDWithRect(1, kGUIFocusNative, rect);
        ASSERT_EQ(id, sameID);
        value = DoGUIToggle(state, rect, id, value, GUIContentData(), GUIStyle());
        EXPECT_TRUE(state.changed) << click;
        End();
        state.EndOnGUI();
    }
    EXPECT_FALSE(value);
}

TEST_F(GUIControlTest, ALabelsTooltipShowsOnlyOverItsVisiblePart)
{
    const std::u16string tip = u"tip";
    GUIContentData content;
    content.tooltip = reinterpret_cast<const uint16_t*>(tip.data());
    content.tooltipLength = int(tip.size());
    struct Case
    {
        float x;
        bool shown;
    } cases[] = {{40.0f, true}, {60.0f, false}, {20.0f, false}};
    for (const Case& c : cases)
    {
        GUIState& state = Begin(kGUIMouseMove, c.x, 10.0f);
        // A 50-wide group; the label reaches past its right edge.
        state.clipStack.Push(state.GetCurrentEvent(), GUIRect(0.0f, 0.0f, 50.0f, 50.0f), Vector2f(0.0f, 0.0f),
                             Vector2f(0.0f, 0.0f), false);
        DoGUILabel(state, GUIRect(30.0f, 0.0f, 100.0f, 20.0f), content, GUIStyle());
        const UTF16String* shown = state.GetTooltip();
        EXPECT_EQ(c.shown, shown != nullptr) << c.x;
        if (shown)
        {
            EXPECT_EQ("tip", shown->ToUTF8());
        }
        state.clipStack.Pop(state.GetCurrentEvent());
        End();
        state.EndOnGUI();
        EXPECT_EQ(nullptr, state.GetTooltip()) << "tooltips end with the call";
    }
}
} // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIScriptingHooks.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/IMGUIInstall.h"

namespace
{
// Behaviours are only identities to the manager; these stand in for them.
MonoBehaviour* const kFirst = reinterpret_cast<MonoBehaviour*>(0x10);
MonoBehaviour* const kSecond = reinterpret_cast<MonoBehaviour*>(0x20);
MonoBehaviour* const kNoLayout = reinterpret_cast<MonoBehaviour*>(0x30);
MonoBehaviour* const kDialog = reinterpret_cast<MonoBehaviour*>(0x40);
const int kDialogObject = 77;

struct Call
{
    std::string who;
    int layoutMode;
    int type;
    bool operator==(const Call& o) const { return who == o.who && layoutMode == o.layoutMode && type == o.type; }
};
std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << c.who << "/" << c.layoutMode << "/" << c.type;
}

struct FakeScripts
{
    std::vector<Call> calls;
    MonoBehaviour* user = nullptr; // uses every input event it sees
    int firstDepth = 1;
    int secondDepth = 1;
    bool declareWindow = false;
    GUIScriptState states[4];
    bool dialogAlive = false;
    bool firstRemovesSecond = false;
    bool firstHasButton = false;
    int clicks = 0;
    bool removedStateAsked = false; // a removed behaviour's script state was read after its removal
};
FakeScripts* s_Scripts = nullptr;

std::string Name(MonoBehaviour* b)
{
    return b == kFirst ? "first" : b == kSecond ? "second" : b == kNoLayout ? "plain" : b == kDialog ? "dialog" : "?";
}

bool FakeDoGUI(MonoBehaviour* behaviour, int layoutMode, int)
{
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    s_Scripts->calls.push_back(Call{Name(behaviour), layoutMode, event.type});
    state.BeginOnGUI(*GetGUIScriptingHooks().getScriptState(behaviour));
    state.clipStack.Begin(event);
    if (behaviour == kFirst)
        state.depth = s_Scripts->firstDepth;
    if (behaviour == kSecond)
        state.depth = s_Scripts->secondDepth;
    if (behaviour == kFirst && s_Scripts->declareWindow)
    {
        GUIWindowDeclaration window;
        window.id = 3;
        window.rect = GUIRect(100.0f, 100.0f, 50.0f, 50.0f);
        window.windowFunction = 1;
        GUIWindowList::DoWindow(state, window);
    }
    if (behaviour == kFirst && s_Scripts->firstRemovesSecond && event.type != kGUILayout)
        GetGUIManager()->RemoveBehaviour(kSecond);
    if (behaviour == kFirst && s_Scripts->firstHasButton &&
        DoGUIButton(state, GUIRect(10.0f, 10.0f, 40.0f, 20.0f), GUIContentData(), GUIStyle()))
        ++s_Scripts->clicks;
    if (behaviour == s_Scripts->user && event.type != kGUILayout && event.type != kGUIRepaint)
        event.type = kGUIUsed;
    state.clipStack.End(event);
    state.EndOnGUI();
    return event.type == kGUIUsed;
}

class GUIManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Scripts = &m_Scripts;
        GUIManager::Create();
        GUIScriptingHooks& hooks = GetGUIScriptingHooks();
        hooks.doGUI = &FakeDoGUI;
        hooks.usesGUILayout = [](MonoBehaviour* b) { return b != kNoLayout; };
        hooks.getScriptState = [](MonoBehaviour* b)
        {
            if (b != kDialog && !GetGUIManager()->IsRegistered(b))
                s_Scripts->removedStateAsked = true;
            return &s_Scripts->states[reinterpret_cast<uintptr_t>(b) / 0x10 - 1];
        };
        hooks.callWindowDelegate = [](const GUIWindowRecord& w) {
            s_Scripts->calls.push_back(Call{"window" + std::to_string(w.id), 1, GetGUIState().GetCurrentEvent().type});
        };
        UserAuthorizationHooks authorization;
        authorization.createDialog = []
        {
            s_Scripts->dialogAlive = true;
            return kDialogObject;
        };
        authorization.dialogExists = [](int) { return s_Scripts->dialogAlive; };
        authorization.destroyDialog = [](int) { s_Scripts->dialogAlive = false; };
        authorization.getDialogScript = [](int) { return kDialog; };
        SetUserAuthorizationHooks(authorization);
    }
    void TearDown() override
    {
        if (GetUserAuthorizationManager().GetPendingModes() != 0)
            GetUserAuthorizationManager().ReplyToRequest(false);
        GetUserAuthorizationManager().GetAuthorizationDialog();
        SetUserAuthorizationHooks(UserAuthorizationHooks());
        ResetIMGUIGlobals();
        s_Scripts = nullptr;
    }

    static InputEvent MakeEvent(int type, float x = 10.0f, float y = 10.0f)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        return event;
    }
    void Dispatch(int type, bool inputOrder = true)
    {
        InputEvent event = MakeEvent(type);
        GetGUIManager()->DispatchEvent(event, inputOrder);
    }

    GUIManager& Manager() { return *GetGUIManager(); }
    FakeScripts m_Scripts;
};

TEST_F(GUIManagerTest, WithNothingRegisteredADispatchOnlyClearsMouseUsed)
{
    Dispatch(kGUIMouseDown);
    EXPECT_TRUE(m_Scripts.calls.empty());
    EXPECT_FALSE(Manager().GetMouseUsed());
}

TEST_F(GUIManagerTest, PlainBehavioursRunOnceFirstAndLayoutBehavioursGetALayoutPassThenTheEvent)
{
    Manager().AddBehaviour(kFirst);
    Manager().AddBehaviour(kNoLayout);
    Manager().AddBehaviour(kSecond);
    Dispatch(kGUIMouseDown);
    std::vector<Call> expected = {{"plain", 0, kGUIMouseDown},
                                  {"first", 1, kGUILayout},
                                  {"second", 1, kGUILayout},
                                  {"first", 1, kGUIMouseDown},
                                  {"second", 1, kGUIMouseDown}};
    EXPECT_EQ(expected, m_Scripts.calls);
}

TEST_F(GUIManagerTest, InputGoesFrontToBackByDepthAndRepaintBackToFront)
{
    Manager().AddBehaviour(kFirst);
    Manager().AddBehaviour(kSecond);
    m_Scripts.firstDepth = 1;
    m_Scripts.secondDepth = 0;
    Dispatch(kGUIMouseDown);
    Dispatch(kGUIRepaint, false);
    std::vector<Call> expected = {{"first", 1, kGUILayout},    {"second", 1, kGUILayout}, {"second", 1, kGUIMouseDown},
                                  {"first", 1, kGUIMouseDown}, {"first", 1, kGUILayout},  {"second", 1, kGUILayout},
                                  {"first", 1, kGUIRepaint},   {"second", 1, kGUIRepaint}};
    EXPECT_EQ(expected, m_Scripts.calls);
}

TEST_F(GUIManagerTest, AUsedEventStopsTheWalkAndLeavesTheQueueWhileMovesStay)
{
    Manager().AddBehaviour(kFirst);
    Manager().AddBehaviour(kSecond);
    m_Scripts.user = kFirst;
    GetGUIEventQueue().Push(MakeEvent(kGUIMouseMove));
    GetGUIEventQueue().Push(MakeEvent(kGUIMouseDown));
    Manager().DispatchQueuedInput();
    ASSERT_EQ(1, GetGUIEventQueue().Count());
    EXPECT_EQ(kGUIMouseMove, GetGUIEventQueue().Get(0).type);
    std::vector<Call> expected = {{"first", 1, kGUILayout}, {"second", 1, kGUILayout}, {"first", 1, kGUIMouseDown}};
    EXPECT_EQ(expected, m_Scripts.calls);
    EXPECT_TRUE(Manager().GetMouseUsed());
}

TEST_F(GUIManagerTest, AnUnusedMouseDownClearsTheKeyboardControl)
{
    Manager().AddBehaviour(kFirst);
    GetGUIState().keyboardControl = 5;
    Dispatch(kGUIKeyDown);
    Dispatch(kGUIMouseDown);
    // The saved focus state goes back into the GUI state at the next dispatch only.
    Dispatch(kGUIRepaint, false);
    EXPECT_EQ(0, GetGUIState().keyboardControl);
}

TEST_F(GUIManagerTest, WhileARequestIsPendingEveryEventGoesToTheDialogAlone)
{
    Manager().AddBehaviour(kFirst);
    Manager().AddBehaviour(kNoLayout);
    ASSERT_TRUE(GetUserAuthorizationManager().RequestAuthorization(kUserAuthorizationWebCam, nullptr));
    Dispatch(kGUIMouseDown);
    Dispatch(kGUIRepaint, false);
    std::vector<Call> expected = {
        {"dialog", 1, kGUILayout}, {"dialog", 1, kGUIMouseDown}, {"dialog", 1, kGUILayout}, {"dialog", 1, kGUIRepaint}};
    EXPECT_EQ(expected, m_Scripts.calls);
    EXPECT_TRUE(m_Scripts.dialogAlive);

    GetUserAuthorizationManager().ReplyToRequest(true);
    m_Scripts.calls.clear();
    Dispatch(kGUIMouseDown);
    EXPECT_FALSE(m_Scripts.dialogAlive) << "the answered request's dialog is destroyed";
    std::vector<Call> after = {{"plain", 0, kGUIMouseDown}, {"first", 1, kGUILayout}, {"first", 1, kGUIMouseDown}};
    EXPECT_EQ(after, m_Scripts.calls);
}

TEST_F(GUIManagerTest, TheDialogAloneIsDispatchedEvenWithNothingRegistered)
{
    ASSERT_TRUE(GetUserAuthorizationManager().RequestAuthorization(kUserAuthorizationMicrophone, nullptr));
    Dispatch(kGUIMouseUp);
    std::vector<Call> expected = {{"dialog", 1, kGUILayout}, {"dialog", 1, kGUIMouseUp}};
    EXPECT_EQ(expected, m_Scripts.calls);
}

TEST_F(GUIManagerTest, AWindowGetsTheLayoutPassTheEventUnderTheMouseAndGoesWhenNotDeclared)
{
    Manager().AddBehaviour(kFirst);
    m_Scripts.declareWindow = true;
    InputEvent down = MakeEvent(kGUIMouseDown, 120.0f, 120.0f);
    Manager().DispatchEvent(down, true);
    std::vector<Call> expected = {{"first", 1, kGUILayout},
                                  {"window3", 1, kGUILayout},
                                  {"window3", 1, kGUIMouseDown},
                                  {"first", 1, kGUIMouseDown}};
    EXPECT_EQ(expected, m_Scripts.calls);

    m_Scripts.declareWindow = false;
    m_Scripts.calls.clear();
    Dispatch(kGUIMouseDown);
    Dispatch(kGUIMouseDown);
    for (const Call& call : m_Scripts.calls)
        EXPECT_NE("window3", call.who);
}

TEST_F(GUIManagerTest, ABehaviourRemovedDuringADispatchIsNotCalledAgainInIt)
{
    Manager().AddBehaviour(kFirst);
    Manager().AddBehaviour(kSecond);
    m_Scripts.secondDepth = 2;
    m_Scripts.firstRemovesSecond = true;
    Dispatch(kGUIMouseDown);
    std::vector<Call> expected = {{"first", 1, kGUILayout}, {"second", 1, kGUILayout}, {"first", 1, kGUIMouseDown}};
    EXPECT_EQ(expected, m_Scripts.calls);
}

// Tab after a behaviour was destroyed inside the same key event: its script state is gone with it, so the
// focus cycle must not read (or move focus into) it.
TEST_F(GUIManagerTest, TabAfterABehaviourRemovedInTheSameEventSkipsItsControls)
{
    Manager().AddBehaviour(kFirst);
    Manager().AddBehaviour(kSecond);
    m_Scripts.secondDepth = 2;
    m_Scripts.firstRemovesSecond = true;
    InputEvent event = MakeEvent(kGUIKeyDown);
    event.character = 9;
    GetGUIManager()->DispatchEvent(event, true);
    EXPECT_FALSE(m_Scripts.removedStateAsked);
    EXPECT_FALSE(Manager().IsRegistered(kSecond));
}

// Press and release in one frame's queue: the button reports the click in the release's dispatch, and
// both events are used, so they leave the queue.
TEST_F(GUIManagerTest, AButtonClicksWhenReleasedOverItInTheSameFrame)
{
    struct Case
    {
        const char* name;
        Vector2f down;
        Vector2f up;
        int clicks;
        int leftInQueue;
    };
    const Case cases[] = {
        {"press and release inside", {20.0f, 15.0f}, {30.0f, 20.0f}, 1, 0},
        {"release outside", {20.0f, 15.0f}, {200.0f, 20.0f}, 0, 0},
        {"press outside", {200.0f, 15.0f}, {20.0f, 15.0f}, 0, 2},
    };
    Manager().AddBehaviour(kFirst);
    m_Scripts.firstHasButton = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Scripts.clicks = 0;
        GetGUIEventQueue().Push(MakeEvent(kGUIMouseDown, c.down.x, c.down.y));
        GetGUIEventQueue().Push(MakeEvent(kGUIMouseUp, c.up.x, c.up.y));
        Manager().DispatchQueuedInput();
        EXPECT_EQ(c.clicks, m_Scripts.clicks);
        EXPECT_EQ(c.leftInQueue, GetGUIEventQueue().Count());
        EXPECT_EQ(0, GetGUIControlCounters().hotControl);
        GetGUIEventQueue().Clear();
    }
}

TEST_F(GUIManagerTest, ControlIDsRepeatFromEventToEventAndAUsedEventGetsNone)
{
    GUIState& state = GetGUIState();
    GUIScriptState script;
    int first[2];
    for (int pass = 0; pass < 2; ++pass)
    {
        state.BeginOnGUI(script);
        first[pass] = state.GetControlIDNoRect(7, kGUIFocusNative);
        state.GetControlIDNoRect(8, kGUIFocusNative);
        state.EndOnGUI();
    }
    EXPECT_EQ(first[0], first[1]);
    state.GetCurrentEvent().type = kGUIUsed;
    state.BeginOnGUI(script);
    EXPECT_EQ(-1, state.GetControlIDNoRect(7, kGUIFocusNative));
    state.EndOnGUI();
}
} // namespace

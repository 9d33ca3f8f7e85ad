// The native side of GameCenterPlatform and GcLeaderboard: thin forwards to the Game Center layer,
// which answers later through the managed callbacks. Nothing here waits or raises.
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/GameCenterScriptingCalls.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/PlatformViewInput.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterState.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"

namespace
{
// The native record behind one managed GcLeaderboard ("m_InternalLeaderboard").
struct GcLeaderboardHandle
{
    std::unique_ptr<GameCenterLeaderboardRequest> request;
};

const char kLeaderboardField[] = "m_InternalLeaderboard";

GameCenterState& State()
{
    return LoadGameKit();
}

std::string Text(ScriptingString* text)
{
    return text ? Scripting::ManagedStringToStdString(text) : std::string();
}

std::vector<std::string> Texts(ScriptingArray* array)
{
    std::vector<std::string> texts;
    const size_t count = array ? Scripting::GetArrayLength(array) : 0;
    for (size_t i = 0; i < count; ++i)
        texts.push_back(Text(reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(array, i))));
    return texts;
}

GcLeaderboardHandle* HandleOf(ScriptingObject* board)
{
    char* address = ManagedFieldAddress(board, kLeaderboardField);
    return address ? *reinterpret_cast<GcLeaderboardHandle**>(address) : nullptr;
}

void SetHandle(ScriptingObject* board, GcLeaderboardHandle* handle)
{
    if (char* address = ManagedFieldAddress(board, kLeaderboardField))
        *reinterpret_cast<GcLeaderboardHandle**>(address) = handle;
}

void GameCenterPlatform_Internal_Authenticate()
{
    State().Players().Authenticate();
}

MonoBoolean GameCenterPlatform_Internal_Authenticated()
{
    return State().Players().Authenticated();
}

ScriptingString* GameCenterPlatform_Internal_UserName()
{
    return Scripting::StringToManaged(State().Players().UserName().c_str());
}

ScriptingString* GameCenterPlatform_Internal_UserID()
{
    return Scripting::StringToManaged(State().Players().UserID().c_str());
}

MonoBoolean GameCenterPlatform_Internal_Underage()
{
    return State().Players().Underage();
}

// Textures cannot be made from code in this engine yet: the player has no image.
ScriptingObject* GameCenterPlatform_Internal_UserImage()
{
    return nullptr;
}

void GameCenterPlatform_Internal_LoadFriends()
{
    State().Players().LoadFriends();
}

void GameCenterPlatform_Internal_LoadAchievementDescriptions()
{
    State().Achievements().LoadAchievementDescriptions();
}

void GameCenterPlatform_Internal_LoadAchievements()
{
    State().Achievements().LoadAchievements();
}

void GameCenterPlatform_Internal_ReportProgress(ScriptingString* identifier, double progress)
{
    State().Achievements().ReportProgress(Text(identifier), progress);
}

void GameCenterPlatform_Internal_ReportScore(int64_t score, ScriptingString* category)
{
    State().Scores().ReportScore(score, Text(category));
}

void GameCenterPlatform_Internal_LoadScores(ScriptingString* category)
{
    State().Scores().LoadScores(Text(category));
}

// GameKit's achievement and leaderboard screens have no stand-in here: the engine's own panel
// ("GameCenterView", drawn over the game until its close is pressed) shows what they would. One panel at
// a time; a second request shows the newer screen in it.
enum OpenView
{
    kNoView = 0,
    kAchievementsPanel = 1,
    kLeaderboardPanel = 2,
};
int s_OpenView = kNoView;
std::string s_OpenCategory;
int s_ViewInstanceID = 0;
// The screen asked for while no panel is alive; the next drain of the plug-in messages shows it.
int s_RequestedView = kNoView;
std::string s_RequestedCategory;

bool PanelExists()
{
    return s_ViewInstanceID != 0 && Object::IDToPointer(s_ViewInstanceID);
}

// The plug-in message drain's call: makes the panel for the newest request, unless one is alive by now.
void MakePanel(const char*)
{
    const int view = s_RequestedView;
    s_RequestedView = kNoView;
    if (view == kNoView)
        return;
    if (PanelExists())
    {
        s_OpenView = view;
        s_OpenCategory = s_RequestedCategory;
        return;
    }
    s_ViewInstanceID = 0;
    // Without a panel on screen nothing is open: the game keeps its touches.
    s_OpenView = kNoView;
    ScriptingClass* viewClass = Scripting::GetEngineClass("GameCenterView", true);
    if (!viewClass)
        return;
    // Hidden from scene saving (hide flags 1), as the engine's own dialogs are.
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectWithHideFlags("", true, 1, "Transform", nullptr);
    if (!gameObject)
        return;
    s_OpenView = view;
    s_OpenCategory = s_RequestedCategory;
    if (!Norvo::AddComponent(*gameObject, MonoBehaviour::kClassID, viewClass))
    {
        s_OpenView = kNoView;
        s_OpenCategory.clear();
        DestroyObjectWithChecks(gameObject);
        return;
    }
    DontDestroyOnLoad(gameObject);
    s_ViewInstanceID = gameObject->GetInstanceID();
}

void PresentView(int view, const std::string& category)
{
    // A panel on screen shows the newer screen at once.
    if (PanelExists())
    {
        s_OpenView = view;
        s_OpenCategory = category;
        return;
    }
    // The request comes from a script's call, in the middle of that script's frame and its event: the
    // panel is made where the frame delivers plug-in work, not inside the call. Requests before that
    // drain share one panel, which shows the newest.
    const bool queued = s_RequestedView != kNoView;
    s_RequestedView = view;
    s_RequestedCategory = category;
    if (!queued)
        SendPluginCallback(&MakePanel, "");
}

void GameCenterPlatform_Internal_ShowAchievementsUI()
{
    State().ShowView(GameCenterState::kAchievementsView, std::string(), 0);
    PresentView(kAchievementsPanel, std::string());
}

void GameCenterPlatform_Internal_ShowLeaderboardUI()
{
    State().ShowView(GameCenterState::kLeaderboardView, std::string(), 2);
    PresentView(kLeaderboardPanel, std::string());
}

int GameCenterView_INTERNAL_GetOpenView()
{
    return s_OpenView;
}

ScriptingString* GameCenterView_INTERNAL_GetOpenCategory()
{
    return Scripting::StringToManaged(s_OpenCategory.c_str());
}

void GameCenterView_INTERNAL_CloseView()
{
    s_OpenView = kNoView;
    s_RequestedView = kNoView;
    s_OpenCategory.clear();
}

void GameCenterPlatform_Internal_LoadUsers(ScriptingArray* userIds)
{
    State().Players().LoadUsers(Texts(userIds));
}

void GameCenterPlatform_Internal_ResetAllAchievements()
{
    State().Achievements().ResetAllAchievements();
}

void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(MonoBoolean value)
{
    State().Achievements().ShowDefaultAchievementBanner(value != 0);
}

void GameCenterPlatform_Internal_ShowSpecificLeaderboardUI(ScriptingString* leaderboardID, int timeScope)
{
    State().ShowView(GameCenterState::kLeaderboardView, Text(leaderboardID), timeScope);
    PresentView(kLeaderboardPanel, Text(leaderboardID));
}

// The layer refers to the managed board while it loads: a strong handle keeps the collector from
// taking it before its answer is delivered, when the layer gives the handle back.
void StartLoad(ScriptingObject* self, const GKLeaderboardQuery& query)
{
    if (!self)
        return;
    delete HandleOf(self);
    GcLeaderboardHandle* handle = new GcLeaderboardHandle();
    SetHandle(self, handle);
    handle->request = State().Scores().LoadLeaderboard(Scripting::NewGCHandle(self), query);
}

void GcLeaderboard_Internal_LoadScores(ScriptingObject* self, ScriptingString* category, int from, int count,
                                       int playerScope, int timeScope)
{
    GKLeaderboardQuery query;
    query.category = Text(category);
    query.timeScope = timeScope;
    query.playerScope = playerScope;
    query.rangeStart = from;
    query.rangeLength = count;
    StartLoad(self, query);
}

void GcLeaderboard_Internal_LoadScoresWithUsers(ScriptingObject* self, ScriptingString* category, int timeScope,
                                                ScriptingArray* userIds)
{
    GKLeaderboardQuery query;
    query.category = Text(category);
    query.timeScope = timeScope;
    query.playerScope = 0;
    query.rangeStart = 1;
    query.rangeLength = 10;
    query.playerIDs = Texts(userIds);
    StartLoad(self, query);
}

MonoBoolean GcLeaderboard_Loading(ScriptingObject* self)
{
    GcLeaderboardHandle* handle = HandleOf(self);
    return handle && handle->request && handle->request->IsLoading();
}

void GcLeaderboard_Dispose(ScriptingObject* self)
{
    delete HandleOf(self);
    SetHandle(self, nullptr);
}

#define NORVO_GC_PLATFORM(name)                                                                                        \
    {                                                                                                                  \
        "NorvoEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #name, NORVO_BINDING(GameCenterPlatform_##name)  \
    }
#define NORVO_GC_BOARD(name)                                                                                           \
    {                                                                                                                  \
        "NorvoEngine.SocialPlatforms.GameCenter.GcLeaderboard::" #name, NORVO_BINDING(GcLeaderboard_##name)            \
    }

const InternalCall kGameCenterCalls[] = {
    NORVO_GC_PLATFORM(Internal_Authenticate),
    NORVO_GC_PLATFORM(Internal_Authenticated),
    NORVO_GC_PLATFORM(Internal_UserName),
    NORVO_GC_PLATFORM(Internal_UserID),
    NORVO_GC_PLATFORM(Internal_Underage),
    NORVO_GC_PLATFORM(Internal_UserImage),
    NORVO_GC_PLATFORM(Internal_LoadFriends),
    NORVO_GC_PLATFORM(Internal_LoadAchievementDescriptions),
    NORVO_GC_PLATFORM(Internal_LoadAchievements),
    NORVO_GC_PLATFORM(Internal_ReportProgress),
    NORVO_GC_PLATFORM(Internal_ReportScore),
    NORVO_GC_PLATFORM(Internal_LoadScores),
    NORVO_GC_PLATFORM(Internal_ShowAchievementsUI),
    NORVO_GC_PLATFORM(Internal_ShowLeaderboardUI),
    NORVO_GC_PLATFORM(Internal_LoadUsers),
    NORVO_GC_PLATFORM(Internal_ResetAllAchievements),
    NORVO_GC_PLATFORM(Internal_ShowDefaultAchievementBanner),
    NORVO_GC_PLATFORM(Internal_ShowSpecificLeaderboardUI),
    NORVO_GC_BOARD(Internal_LoadScores),
    NORVO_GC_BOARD(Internal_LoadScoresWithUsers),
    NORVO_GC_BOARD(Loading),
    NORVO_GC_BOARD(Dispose),
    {"NorvoEngine.GameCenterView::INTERNAL_GetOpenView", NORVO_BINDING(GameCenterView_INTERNAL_GetOpenView)},
    {"NorvoEngine.GameCenterView::INTERNAL_GetOpenCategory", NORVO_BINDING(GameCenterView_INTERNAL_GetOpenCategory)},
    {"NorvoEngine.GameCenterView::INTERNAL_CloseView", NORVO_BINDING(GameCenterView_INTERNAL_CloseView)},
};
} // namespace

bool IsGameCenterPanelOpen()
{
    return s_OpenView != kNoView && s_ViewInstanceID != 0 && Object::IDToPointer(s_ViewInstanceID);
}

void RegisterGameCenterBindings()
{
    GameCenterState::SetManagedCallsFactory(&MakeGameCenterScriptingCalls);
    RegisterInternalCalls(kGameCenterCalls);
}

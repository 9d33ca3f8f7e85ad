#include "Runtime/PlatformIOS/GameCenter/GameCenterState.h"

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"

namespace
{
GameCenterState* s_State = nullptr;
std::unique_ptr<GameCenterManagedCalls> (*s_MakeManaged)() = nullptr;

// Stands in for the managed side before the bindings name one: every call is dropped.
class DroppedManagedCalls : public GameCenterManagedCalls
{
  public:
    void Call(const char*) override {}
    void Call(const char*, int32_t) override {}
    void CallWithUser(const char*, const GKPlayerInfo&, int32_t) override {}
    void CallWithImage(const char*, const GameCenterImage&, int32_t) override {}
    void CallWithDescription(const char*, const GKAchievementDescriptionInfo&, int32_t) override {}
    void CallWithAchievements(const char*, const std::vector<GKAchievementInfo>&) override {}
    void CallWithScores(const char*, const std::vector<GKScoreInfo>&) override {}
    void FillLeaderboard(GameCenterLeaderboardRef, const GKLeaderboardResult&) override {}
    void ReleaseLeaderboard(GameCenterLeaderboardRef) override {}
};

GameCenterContext MakeContext(LocalGameCenter* gameKit, PendingGameCenterCallbacks* queue,
                              GameCenterManagedCalls* managed)
{
    return GameCenterContext{gameKit, queue, managed};
}
} // namespace

GameCenterState::GameCenterState(const LocalGameCenter::Setup& setup, std::unique_ptr<GameCenterManagedCalls> managed)
    : m_Managed(managed ? std::move(managed) : std::unique_ptr<GameCenterManagedCalls>(new DroppedManagedCalls())),
      m_GameKit(new LocalGameCenter(GetPersistentDataPath(), setup)),
      m_Players(MakeContext(m_GameKit.get(), &m_Queue, m_Managed.get())),
      m_Achievements(MakeContext(m_GameKit.get(), &m_Queue, m_Managed.get())),
      m_Scores(MakeContext(m_GameKit.get(), &m_Queue, m_Managed.get()))
{
}

GameCenterState::~GameCenterState()
{
    // Completions still running hand work to the queue: they end before it goes.
    m_GameKit->Drain();
    m_Queue.Clear();
}

GameCenterState& LoadGameKit()
{
    if (!GameCenterState::GetIfExists())
        GameCenterState::Install(LocalGameCenter::Setup());
    return *GameCenterState::GetIfExists();
}

void GameCenterState::Install(const LocalGameCenter::Setup& setup)
{
    Destroy();
    s_State = new GameCenterState(setup, s_MakeManaged ? s_MakeManaged() : nullptr);
}

GameCenterState* GameCenterState::GetIfExists()
{
    return s_State;
}

void GameCenterState::SetManagedCallsFactory(std::unique_ptr<GameCenterManagedCalls> (*makeManaged)())
{
    s_MakeManaged = makeManaged;
}

void GameCenterState::Destroy()
{
    delete s_State;
    s_State = nullptr;
}

void GameCenterState::Deliver()
{
    m_Queue.Deliver(*m_Managed);
}

void GameCenterState::ShowView(View view, const std::string& category, int timeScope)
{
    ++m_ShownViews;
    if (view == kAchievementsView)
        ConsolePrintf("Game Center: showing the achievements\n");
    else
        ConsolePrintf("Game Center: showing the leaderboard '%s' (time scope %d)\n", category.c_str(), timeScope);
}

void DeliverPendingGameCenterCallback()
{
    if (GameCenterState* state = GameCenterState::GetIfExists())
        state->Deliver();
}

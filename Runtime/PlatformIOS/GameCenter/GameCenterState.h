#pragma once
// The Game Center layer's one instance: the local Game Center (kept under the application's
// Documents), the queue back to the main thread, the managed side the bindings provide, and the
// operations over them. Made on first use by a binding; the player's frame delivers its queue.
// Main thread, except that completions hand work to the queue from the service's worker.
#include <memory>

#include "Platform/GameKit/LocalGameCenter.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterAchievements.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterPlayers.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterScores.h"
#include "Runtime/PlatformIOS/GameCenter/PendingGameCenterCallbacks.h"

class GameCenterManagedCalls;

class GameCenterState
{
  public:
    // `managed` is owned by the state from here on.
    GameCenterState(const LocalGameCenter::Setup& setup, std::unique_ptr<GameCenterManagedCalls> managed);
    ~GameCenterState(); // waits for the service's completions, then drops what they handed over

    // Null until something made it.
    static GameCenterState* GetIfExists();
    // Who speaks for the managed side when LoadGameKit makes the instance; the bindings set it.
    static void SetManagedCallsFactory(std::unique_ptr<GameCenterManagedCalls> (*makeManaged)());
    // Replaces the instance with one over a local Game Center of that set-up (a test, a demo).
    static void Install(const LocalGameCenter::Setup& setup);
    // Destroys the instance (the engine-wide reset, a test).
    static void Destroy();

    // Runs the handed-over work and the oldest queued callback; once per frame.
    void Deliver();

    GameCenterPlayers& Players() { return m_Players; }
    GameCenterAchievements& Achievements() { return m_Achievements; }
    GameCenterScores& Scores() { return m_Scores; }
    LocalGameCenter& GameKit() { return *m_GameKit; }
    GameCenterManagedCalls& Managed() { return *m_Managed; }

    // The system views have no stand-in: their requests are counted and printed.
    enum View
    {
        kAchievementsView,
        kLeaderboardView,
    };
    void ShowView(View view, const std::string& category, int timeScope);
    int ShownViewCount() const { return m_ShownViews; }

  private:
    std::unique_ptr<GameCenterManagedCalls> m_Managed;
    PendingGameCenterCallbacks m_Queue;
    std::unique_ptr<LocalGameCenter> m_GameKit;
    GameCenterPlayers m_Players;
    GameCenterAchievements m_Achievements;
    GameCenterScores m_Scores;
    int m_ShownViews = 0;
};

// The instance with its local Game Center, loaded with the default set-up and the managed-calls
// factory's answer on first use.
GameCenterState& LoadGameKit();

// The per-frame delivery, when the layer exists.
void DeliverPendingGameCenterCallback();

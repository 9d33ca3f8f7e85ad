#pragma once
// Reporting scores and loading them: by category for the platform (the top entry over all time), or
// for one managed leaderboard object, which receives the entries, its local player's entry, its
// size and its title before its callback is queued.
#include <atomic>
#include <memory>
#include <string>

#include "Platform/GameKit/GameKitTypes.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterContext.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"

// The native side of one managed GcLeaderboard's load. Owned by the managed object's handle; the
// managed board is released once its answer has been delivered.
class GameCenterLeaderboardRequest
{
  public:
    bool IsLoading() const { return m_Loading->load(); }

  private:
    friend class GameCenterScores;
    std::shared_ptr<std::atomic<bool>> m_Loading = std::make_shared<std::atomic<bool>>(true);
};

class GameCenterScores
{
  public:
    explicit GameCenterScores(const GameCenterContext& context) : m_Context(context) {}

    void ReportScore(int64_t value, const std::string& category);
    void LoadScores(const std::string& category);
    std::unique_ptr<GameCenterLeaderboardRequest> LoadLeaderboard(GameCenterLeaderboardRef board,
                                                                  const GKLeaderboardQuery& query);

  private:
    GameCenterContext m_Context;
};

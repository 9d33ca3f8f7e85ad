#include "Runtime/PlatformIOS/GameCenter/GameCenterScores.h"

#include <vector>

#include "Platform/GameKit/LocalGameCenter.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/PlatformIOS/GameCenter/PendingGameCenterCallbacks.h"

namespace
{
void LogScores(const std::vector<GKScoreInfo>& scores)
{
    for (size_t i = 0; i < scores.size(); ++i)
        ConsolePrintf("Nr %d: %s - %s - %.0f\n", static_cast<int>(i), scores[i].playerID.c_str(),
                      scores[i].formattedValue.c_str(), scores[i].date);
}
} // namespace

void GameCenterScores::ReportScore(int64_t value, const std::string& category)
{
    if (m_Context.gameKit == nullptr)
        return;
    PendingGameCenterCallbacks* queue = m_Context.queue;
    m_Context.gameKit->ReportScore(category, value,
                                   [queue](bool error)
                                   { queue->QueueGameCenterCallback("ScoreCallbackWrapper", error ? 0 : 1); });
}

void GameCenterScores::LoadScores(const std::string& category)
{
    if (m_Context.gameKit == nullptr)
        return;
    GKLeaderboardQuery query;
    query.category = category;
    query.timeScope = 2;
    query.rangeStart = 1;
    query.rangeLength = 1;
    GameCenterContext context = m_Context;
    context.gameKit->LoadScores(
        query,
        [context](GKLeaderboardResult result, bool error)
        {
            if (error)
            {
                ConsolePrintf("Failed to load scores %s\n", "The request could not be completed.");
                result.scores.clear();
            }
            else
                LogScores(result.scores);
            context.queue->HandOver([context, result]
                                    { context.managed->CallWithScores("ScoreLoaderCallbackWrapper", result.scores); });
        });
}

std::unique_ptr<GameCenterLeaderboardRequest> GameCenterScores::LoadLeaderboard(GameCenterLeaderboardRef board,
                                                                                const GKLeaderboardQuery& query)
{
    std::unique_ptr<GameCenterLeaderboardRequest> request(new GameCenterLeaderboardRequest());
    if (m_Context.gameKit == nullptr)
    {
        request->m_Loading->store(false);
        return request;
    }
    GameCenterContext context = m_Context;
    std::shared_ptr<std::atomic<bool>> loading = request->m_Loading;
    context.gameKit->LoadScores(
        query,
        [context, board, loading](GKLeaderboardResult result, bool error)
        {
            if (error)
                ConsolePrintf("Failed to load scores %s\n", "The request could not be completed.");
            else
                LogScores(result.scores);
            // The board is filled on the main thread, where scripts read it.
            context.queue->HandOver(
                [context, board, loading, result, error]
                {
                    if (!error)
                        context.managed->FillLeaderboard(board, result);
                    loading->store(false);
                    context.queue->QueueGameCenterCallback("LeaderboardCallbackWrapper", error ? 0 : 1);
                    context.managed->ReleaseLeaderboard(board);
                });
        });
    return request;
}

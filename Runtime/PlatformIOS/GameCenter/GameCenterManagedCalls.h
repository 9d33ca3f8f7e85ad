#pragma once
// How the Game Center layer reaches the managed GameCenterPlatform: static methods called by name
// ("AuthenticateCallbackWrapper", "SetUser", ...) with no argument, an integer, a record and its
// index, or an array of records. The scripting bindings implement it over the runtime; tests record.
// Every call is made on the main thread (the layer hands platform completions over first).
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/GameKit/GameKitTypes.h"

// A player photo or achievement image handed to managed code as a texture; a placeholder is the
// 76 x 76 empty texture made for a photo that failed to load.
struct GameCenterImage
{
    bool placeholder = true;
    int width = 76;
    int height = 76;
};

// A managed GcLeaderboard, kept alive by a strong handle the bindings took when the load started.
typedef uint32_t GameCenterLeaderboardRef;

class GameCenterManagedCalls
{
  public:
    virtual ~GameCenterManagedCalls() = default;

    virtual void Call(const char* method) = 0;
    virtual void Call(const char* method, int32_t value) = 0;
    virtual void CallWithUser(const char* method, const GKPlayerInfo& player, int32_t index) = 0;
    virtual void CallWithImage(const char* method, const GameCenterImage& image, int32_t index) = 0;
    virtual void CallWithDescription(const char* method, const GKAchievementDescriptionInfo& description,
                                     int32_t index) = 0;
    virtual void CallWithAchievements(const char* method, const std::vector<GKAchievementInfo>& achievements) = 0;
    virtual void CallWithScores(const char* method, const std::vector<GKScoreInfo>& scores) = 0;

    // "SetScores", "SetLocalScore" (only when there is one), "SetMaxRange" and "SetTitle" on the board.
    virtual void FillLeaderboard(GameCenterLeaderboardRef board, const GKLeaderboardResult& result) = 0;
    // The board's answer has been delivered: its strong handle may go.
    virtual void ReleaseLeaderboard(GameCenterLeaderboardRef board) = 0;
};

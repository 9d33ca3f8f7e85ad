#pragma once
// Plain records the local Game Center answers with. Dates are seconds since 1970-01-01 UTC.
#include <cstdint>
#include <string>
#include <vector>

struct GKPlayerInfo
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
    bool hasPhoto = true; // false: the photo load fails without a photo
};

struct GKAchievementInfo
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    bool showsCompletionBanner = false;
    double lastReportedDate = 0.0;
};

struct GKAchievementDescriptionInfo
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};

struct GKScoreInfo
{
    std::string category;
    int64_t value = 0;
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

// One leaderboard request: a category, a time scope (2 all time), a player scope (0 all players),
// a range of ranks counted from 1, or an explicit list of players.
struct GKLeaderboardQuery
{
    std::string category;
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    int32_t rangeStart = 1;
    int32_t rangeLength = 10;
    std::vector<std::string> playerIDs;
};

struct GKLeaderboardResult
{
    std::vector<GKScoreInfo> scores;
    bool hasLocalPlayerScore = false;
    GKScoreInfo localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

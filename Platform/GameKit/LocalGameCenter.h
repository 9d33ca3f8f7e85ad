#pragma once
// The local Game Center: one local player, the other players and friends it knows, achievement
// descriptions, reported achievements and scores. Achievements and scores are kept in the file
// "GameCenter.dat" of the folder given at construction (the application's Documents), so they
// outlive the process.
//
// Every request returns at once; its completion runs later on the service's worker thread, as
// GameKit's do. Queries of the local player's state may come from any thread. Tests shape the
// service through its Setup and wait for the worker with Drain.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/GameKit/GameKitTypes.h"

class SerialWorker;

class LocalGameCenter
{
  public:
    struct Setup
    {
        bool available = true; // false: a device without Game Center
        bool authenticationSucceeds = true;
        bool offline = false; // every request ends with an error
        bool underage = false;
        GKPlayerInfo localPlayer{"G:1000", "Me", false, true};
        std::vector<GKPlayerInfo> players; // everyone the service knows, friends among them
        std::vector<GKAchievementDescriptionInfo> descriptions;
        std::map<std::string, std::string> leaderboardTitles; // category -> title
    };

    LocalGameCenter(const std::string& folder, const Setup& setup);
    ~LocalGameCenter(); // waits for the completions still queued
    LocalGameCenter(const LocalGameCenter&) = delete;
    LocalGameCenter& operator=(const LocalGameCenter&) = delete;

    bool IsAvailable() const { return m_Setup.available; }
    bool IsAuthenticated() const;
    std::string LocalAlias() const;    // "" until authenticated
    std::string LocalPlayerID() const; // "" until authenticated
    bool IsUnderage() const;
    void SetOffline(bool offline);

    void Authenticate(std::function<void(bool error)> completion);
    void LoadFriends(std::function<void(std::vector<std::string> ids, bool error)> completion);
    void LoadPlayers(const std::vector<std::string>& ids,
                     std::function<void(std::vector<GKPlayerInfo> players, bool error)> completion);
    void LoadPhoto(const std::string& playerID, std::function<void(bool hasPhoto, bool error)> completion);

    void LoadAchievementDescriptions(
        std::function<void(std::vector<GKAchievementDescriptionInfo> descriptions, bool error)> completion);
    void LoadDescriptionImage(const std::string& identifier, std::function<void(bool error)> completion);
    void LoadAchievements(std::function<void(std::vector<GKAchievementInfo> achievements, bool error)> completion);
    void ReportAchievement(const GKAchievementInfo& achievement, std::function<void(bool error)> completion);
    void ResetAchievements(std::function<void(bool error)> completion);

    void ReportScore(const std::string& category, int64_t value, std::function<void(bool error)> completion);
    // Ranks count from 1 by value, largest first, within the query's players and time scope.
    void LoadScores(const GKLeaderboardQuery& query,
                    std::function<void(GKLeaderboardResult result, bool error)> completion);

    void Drain();

  private:
    bool RequestFails() const;
    void Save() const; // under m_Mutex
    void Load();

    Setup m_Setup;
    std::string m_Path;
    mutable std::mutex m_Mutex;
    bool m_Authenticated = false;
    std::map<std::string, GKAchievementInfo> m_Achievements;
    std::vector<GKScoreInfo> m_Scores;
    std::unique_ptr<SerialWorker> m_Worker;
};

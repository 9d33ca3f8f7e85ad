#pragma once
// Achievement descriptions, achievements and progress reports. Reports go through a cache of the
// achievements known to the service, filled by a load or by the first report, so that a report that
// would not raise the progress is never sent. The cache is shared by main-thread requests and
// platform completions and is guarded by its own mutex.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/GameKit/GameKitTypes.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterContext.h"

class GameCenterAchievements
{
  public:
    explicit GameCenterAchievements(const GameCenterContext& context);

    void LoadAchievementDescriptions();
    void LoadAchievements();
    void ReportProgress(const std::string& identifier, double percent);
    void ResetAllAchievements();
    void ShowDefaultAchievementBanner(bool show);

    // The cached progress of an achievement; false when the cache or the entry is missing.
    bool CachedProgress(const std::string& identifier, double& percent);

  private:
    struct Cache
    {
        std::mutex mutex;
        bool exists = false;
        std::map<std::string, GKAchievementInfo> achievements;
        bool showBanner = false;
    };

    static void ReportWithCache(const GameCenterContext& context, const std::shared_ptr<Cache>& cache,
                                const std::string& identifier, double percent);

    GameCenterContext m_Context;
    std::shared_ptr<Cache> m_Cache;
};

/*
 * Sends achievement requests to the game service and brings the answers back to managed code
 * through the callback queue. Service completions don't touch managed code directly: they queue a
 * named callback or hand over a function that makes the calls. Progress reports are first compared
 * with a mutex-guarded cache, which is loaded on demand. Completions capture copies of the context
 * and share ownership of the cache instead of using the object itself, so they don't depend on its
 * lifetime.
 */
#include "Runtime/PlatformIOS/GameCenter/GameCenterAchievements.h"

#include <vector>

#include "Platform/GameKit/LocalGameCenter.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"
#include "Runtime/PlatformIOS/GameCenter/PendingGameCenterCallbacks.h"

GameCenterAchievements::GameCenterAchievements(const GameCenterContext& context)
    : m_Context(context), m_Cache(std::make_shared<Cache>())
{
}

void GameCenterAchievements::LoadAchievementDescriptions()
{
    GameCenterContext context = m_Context;
    // Without a service the request ends silently: no callback is queued. The other requests do
    // the same.
    if (context.gameKit == nullptr)
        return;
    context.gameKit->LoadAchievementDescriptions(
        [context](std::vector<GKAchievementDescriptionInfo> descriptions, bool error)
        {
            if (error)
            {
                ConsolePrintf("Failed to load achievement descriptions %s\n", "The request could not be completed.");
                // A failed load still clears the managed list and fires the final callback, so a
                // script waiting for the load is released with no descriptions.
                context.queue->QueueGameCenterCallback("ClearAchievementDescriptions", 0);
                context.queue->QueueGameCenterCallbackNoArgument("TriggerAchievementDescriptionCallback");
                return;
            }
            // The descriptions are handed over before any image is requested, since an image
            // refers to its description by index.
            context.queue->HandOver(
                [context, descriptions]
                {
                    context.managed->Call("ClearAchievementDescriptions", static_cast<int32_t>(descriptions.size()));
                    for (size_t i = 0; i < descriptions.size(); ++i)
                        context.managed->CallWithDescription("SetAchievementDescription", descriptions[i],
                                                             static_cast<int32_t>(i));
                    // With no descriptions there are no images whose completion could fire the
                    // final callback, so it is queued here.
                    if (descriptions.empty())
                        context.queue->QueueGameCenterCallbackNoArgument("TriggerAchievementDescriptionCallback");
                });
            // Counted per load, on the main thread, like the player photos.
            auto finished = std::make_shared<size_t>(0);
            size_t total = descriptions.size();
            for (size_t i = 0; i < descriptions.size(); ++i)
            {
                // The index and the total are captured by value; images may finish in any order
                // and still reach the right description.
                context.gameKit->LoadDescriptionImage(descriptions[i].identifier,
                                                      [context, finished, total, i](bool failed)
                                                      {
                                                          context.queue->HandOver(
                                                              [context, finished, total, i, failed]
                                                              {
                                                                  if (!failed)
                                                                      context.managed->CallWithImage(
                                                                          "SetAchievementDescriptionImage",
                                                                          GameCenterImage{false, 76, 76},
                                                                          static_cast<int32_t>(i));
                                                                  // Failed images count too. With three descriptions
                                                                  // and one failed image the counter still reaches 3,
                                                                  // and the callback fires once, after the last. The
                                                                  // plain counter needs no lock as long as it is
                                                                  // touched only in handed-over functions.
                                                                  if (++*finished == total)
                                                                      context.queue->QueueGameCenterCallbackNoArgument(
                                                                          "TriggerAchievementDescriptionCallback");
                                                              });
                                                      });
            }
        });
}

void GameCenterAchievements::LoadAchievements()
{
    GameCenterContext context = m_Context;
    if (context.gameKit == nullptr)
        return;
    std::shared_ptr<Cache> cache = m_Cache;
    context.gameKit->LoadAchievements(
        [context, cache](std::vector<GKAchievementInfo> achievements, bool error)
        {
            if (error)
            {
                ConsolePrintf("Failed to load achievements %s\n", "The request could not be completed.");
                // Scripts get an empty list on failure, while the cache keeps what it held before.
                achievements.clear();
            }
            else
            {
                {
                    std::lock_guard<std::mutex> lock(cache->mutex);
                    // The service's list replaces the cache as a whole, including progress raised
                    // locally by earlier reports. An empty list still marks the cache as existing,
                    // so later reports don't load again.
                    cache->achievements.clear();
                    cache->exists = true;
                    for (const GKAchievementInfo& achievement : achievements)
                        cache->achievements[achievement.identifier] = achievement;
                }
                // Logs from the completion's own list, after the lock is released.
                for (size_t i = 0; i < achievements.size(); ++i)
                    ConsolePrintf("Nr %d: %s - %d - %.0f\n", static_cast<int>(i), achievements[i].identifier.c_str(),
                                  achievements[i].completed ? 1 : 0, achievements[i].lastReportedDate);
            }
            context.queue->HandOver(
                [context, achievements]
                { context.managed->CallWithAchievements("AchievementCallbackWrapper", achievements); });
        });
}

// The cache's lock is held only while the cache is read or written, never across a call into the
// service or the callback queue: main-thread scripts report from inside delivered callbacks while
// completions on the service's thread report and queue.
void GameCenterAchievements::ReportProgress(const std::string& identifier, double percent)
{
    GameCenterContext context = m_Context;
    if (context.gameKit == nullptr)
        return;
    std::shared_ptr<Cache> cache = m_Cache;
    bool cached;
    {
        // Only the flag is read under the lock; ReportWithCache takes the same non-recursive mutex
        // again, so it must be called with the lock released.
        std::lock_guard<std::mutex> lock(cache->mutex);
        cached = cache->exists;
    }
    if (cached)
    {
        ReportWithCache(context, cache, identifier, percent);
        return;
    }
    // Without a cache the service's achievements are loaded first; a failed load drops the report.
    context.gameKit->LoadAchievements(
        [context, cache, identifier, percent](std::vector<GKAchievementInfo> achievements, bool error)
        {
            // No progress callback is queued on this path.
            if (error)
                return;
            {
                std::lock_guard<std::mutex> lock(cache->mutex);
                // Another load may have filled the cache while this one was under way. Its entries
                // are kept, because they may already hold progress raised by a report, which this
                // older answer would lower again.
                if (!cache->exists)
                {
                    cache->exists = true;
                    for (const GKAchievementInfo& achievement : achievements)
                        cache->achievements[achievement.identifier] = achievement;
                }
            }
            ReportWithCache(context, cache, identifier, percent);
        });
}

// Decides under the lock whether the report raises the progress, then calls the service or the
// queue with the lock released. Both callers make sure that the cache exists first; otherwise a
// known achievement would be taken for a new one.
void GameCenterAchievements::ReportWithCache(const GameCenterContext& context, const std::shared_ptr<Cache>& cache,
                                             const std::string& identifier, double percent)
{
    GKAchievementInfo report;
    bool raises = true;
    {
        std::lock_guard<std::mutex> lock(cache->mutex);
        auto found = cache->achievements.find(identifier);
        if (found != cache->achievements.end())
        {
            GKAchievementInfo& cached = found->second;
            // With 50 cached, a report of 50 or 40 is dropped and 60 is sent; from 100 on nothing
            // more is sent. The negated comparison also drops a percent that is not a number.
            if (cached.percentComplete >= 100.0 || !(cached.percentComplete < percent))
                raises = false;
            else
            {
                // Raised before the service answers, so a second report of the same value made
                // meanwhile is not sent. The copy taken here lets the report be sent without the
                // lock.
                cached.percentComplete = percent;
                report = cached;
            }
        }
        else
        {
            // An achievement missing from the cache is sent whatever its percent, even 0. The
            // banner setting is taken at this moment; a later change affects only entries created
            // after it.
            report.identifier = identifier;
            report.percentComplete = percent;
            report.showsCompletionBanner = cache->showBanner;
            cache->achievements[identifier] = report;
        }
    }
    PendingGameCenterCallbacks* queue = context.queue;
    if (!raises)
    {
        // A report that isn't sent answers 0, the same value as a failed one, so the script gets
        // its callback either way.
        queue->QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        return;
    }
    // The completion holds a plain pointer to the queue, so the queue must outlive the request.
    context.gameKit->ReportAchievement(report, [queue](bool error)
                                       { queue->QueueGameCenterCallback("ProgressCallbackWrapper", error ? 0 : 1); });
}

void GameCenterAchievements::ResetAllAchievements()
{
    if (m_Context.gameKit == nullptr)
        return;
    PendingGameCenterCallbacks* queue = m_Context.queue;
    // Only the service is asked to reset; the cached progress stays as it is until
    // LoadAchievements replaces it.
    m_Context.gameKit->ResetAchievements(
        [queue](bool error) { queue->QueueGameCenterCallback("TriggerResetAchievementCallback", error ? 0 : 1); });
}

void GameCenterAchievements::ShowDefaultAchievementBanner(bool show)
{
    std::lock_guard<std::mutex> lock(m_Cache->mutex);
    m_Cache->showBanner = show;
}

bool GameCenterAchievements::CachedProgress(const std::string& identifier, double& percent)
{
    std::lock_guard<std::mutex> lock(m_Cache->mutex);
    auto found = m_Cache->achievements.find(identifier);
    // When this returns false, percent is left untouched.
    if (!m_Cache->exists || found == m_Cache->achievements.end())
        return false;
    percent = found->second.percentComplete;
    return true;
}

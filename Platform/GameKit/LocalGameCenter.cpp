/*
 * Answers Game Center requests from memory and a small text file. A request copies its arguments
 * into a job for one serial worker; the job checks for failure and sign-in where needed, does its
 * work and calls the completion on that thread. m_Mutex guards the sign-in flag, the offline
 * switch, the achievements and the scores, while the rest of m_Setup does not change after
 * construction and is read without it. The mutex is not recursive, so jobs call RequestFails and
 * IsAuthenticated before taking it themselves, and call the completion after letting it go. Each
 * change to achievements or scores rewrites the whole file.
 */
#include "Platform/GameKit/LocalGameCenter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/SerialWorker.h"

namespace
{
const char* const kStoreFileName = "GameCenter.dat";
const int32_t kTimeScopeToday = 0, kTimeScopeWeek = 1;
const int32_t kPlayerScopeFriends = 1;

// Fractional seconds of the system clock, the unit in which dates are stored and time scopes are
// compared.
double Now()
{
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

// The store is one record a line, fields split by tabs.
bool StorableText(const std::string& text)
{
    // A tab inside a text would add a field and a line break would split the record, so Load would
    // no longer recognise the line.
    return !text.empty() && text.find_first_of("\t\n\r") == std::string::npos;
}
} // namespace

// Load needs no lock: no job can have been posted before the constructor returns.
LocalGameCenter::LocalGameCenter(const std::string& folder, const Setup& setup)
    : m_Setup(setup), m_Path(folder + "/" + kStoreFileName), m_Worker(new SerialWorker())
{
    Load();
}

LocalGameCenter::~LocalGameCenter()
{
    // Jobs still queued use the mutex, the records and the setup through this, so the worker has
    // to finish before those members are destroyed.
    m_Worker.reset();
}

bool LocalGameCenter::IsAuthenticated() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated;
}

std::string LocalGameCenter::LocalAlias() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Sign-in flag and alias are read under one lock; a player who is not signed in looks like one
    // without a name.
    return m_Authenticated ? m_Setup.localPlayer.alias : std::string();
}

std::string LocalGameCenter::LocalPlayerID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated ? m_Setup.localPlayer.playerID : std::string();
}

bool LocalGameCenter::IsUnderage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated && m_Setup.underage;
}

// Takes effect for jobs that have not yet made their check, including those already queued,
// because a job asks RequestFails when it runs and not when it is posted.
void LocalGameCenter::SetOffline(bool offline)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Setup.offline = offline;
}

// Takes m_Mutex itself, so calling it with the mutex held would deadlock.
bool LocalGameCenter::RequestFails() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Setup.available || m_Setup.offline;
}

// A success sets the flag for the life of the object; a later failed attempt reports an error but
// does not sign the player out. As in the other requests, the completion is called without a test,
// and an empty std::function would throw on the worker.
void LocalGameCenter::Authenticate(std::function<void(bool)> completion)
{
    m_Worker->Post(
        [this, completion]
        {
            bool error = RequestFails() || !m_Setup.authenticationSucceeds;
            if (!error)
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Authenticated = true;
            }
            completion(error);
        });
}

void LocalGameCenter::LoadFriends(std::function<void(std::vector<std::string>, bool)> completion)
{
    m_Worker->Post(
        [this, completion]
        {
            std::vector<std::string> ids;
            bool error = RequestFails() || !IsAuthenticated();
            if (!error)
                for (const GKPlayerInfo& player : m_Setup.players)
                    if (player.isFriend)
                        ids.push_back(player.playerID);
            completion(ids, error);
        });
}

// Needs no sign-in. The answer follows the order of the ids asked for: an unknown id is left out
// without an error, and an id given twice is answered twice. The local player is found only if
// listed among the players as well.
void LocalGameCenter::LoadPlayers(const std::vector<std::string>& ids,
                                  std::function<void(std::vector<GKPlayerInfo>, bool)> completion)
{
    m_Worker->Post(
        [this, ids, completion]
        {
            std::vector<GKPlayerInfo> found;
            bool error = RequestFails();
            if (!error)
                for (const std::string& id : ids)
                    for (const GKPlayerInfo& player : m_Setup.players)
                        if (player.playerID == id)
                            found.push_back(player);
            completion(found, error);
        });
}

// Having no photo, being unknown and a failing request all end the same way, with hasPhoto false
// and error true.
void LocalGameCenter::LoadPhoto(const std::string& playerID, std::function<void(bool, bool)> completion)
{
    m_Worker->Post(
        [this, playerID, completion]
        {
            bool hasPhoto = false;
            if (!RequestFails())
            {
                if (playerID == m_Setup.localPlayer.playerID)
                    hasPhoto = m_Setup.localPlayer.hasPhoto;
                // Runs after the local player's check, so an entry in the list with the same id
                // overrides it.
                for (const GKPlayerInfo& player : m_Setup.players)
                    if (player.playerID == playerID)
                        hasPhoto = player.hasPhoto;
            }
            completion(hasPhoto, !hasPhoto);
        });
}

void LocalGameCenter::LoadAchievementDescriptions(
    std::function<void(std::vector<GKAchievementDescriptionInfo>, bool)> completion)
{
    m_Worker->Post(
        [this, completion]
        {
            bool error = RequestFails() || !IsAuthenticated();
            completion(error ? std::vector<GKAchievementDescriptionInfo>() : m_Setup.descriptions, error);
        });
}

// Only the request's general failure is checked; the identifier is not looked up and sign-in is
// not required.
void LocalGameCenter::LoadDescriptionImage(const std::string& identifier, std::function<void(bool)> completion)
{
    m_Worker->Post([this, identifier, completion] { completion(RequestFails()); });
}

void LocalGameCenter::LoadAchievements(std::function<void(std::vector<GKAchievementInfo>, bool)> completion)
{
    m_Worker->Post(
        [this, completion]
        {
            std::vector<GKAchievementInfo> achievements;
            bool error = RequestFails() || !IsAuthenticated();
            if (!error)
            {
                // Copied under the lock, so the completion can take its time, or call
                // IsAuthenticated, without holding the mutex.
                std::lock_guard<std::mutex> lock(m_Mutex);
                for (const auto& entry : m_Achievements)
                    achievements.push_back(entry.second);
            }
            completion(achievements, error);
        });
}

// Takes only the identifier and the percentage from the caller. Completion is derived from the
// percentage, 99.9 being open and 100 complete, and the date is the time the job runs. A lower
// percentage replaces a higher one.
void LocalGameCenter::ReportAchievement(const GKAchievementInfo& achievement, std::function<void(bool)> completion)
{
    m_Worker->Post(
        [this, achievement, completion]
        {
            bool error = RequestFails() || !IsAuthenticated();
            if (!error && !StorableText(achievement.identifier))
            {
                NORVO_ERROR(
                    "Game Center: an achievement identifier must be a non-empty text without tabs or line breaks");
                error = true;
            }
            if (!error)
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                // Creates the record at the first report; at later ones the fields not set below,
                // such as hidden, keep their stored values.
                GKAchievementInfo& stored = m_Achievements[achievement.identifier];
                stored.identifier = achievement.identifier;
                stored.percentComplete = achievement.percentComplete;
                stored.completed = achievement.percentComplete >= 100.0;
                stored.lastReportedDate = Now();
                Save();
            }
            completion(error);
        });
}

void LocalGameCenter::ResetAchievements(std::function<void(bool)> completion)
{
    m_Worker->Post(
        [this, completion]
        {
            bool error = RequestFails() || !IsAuthenticated();
            if (!error)
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Achievements.clear();
                Save();
            }
            completion(error);
        });
}

// Adds a record for each report instead of replacing the player's earlier one, since a time scope
// may need an older or lower score. LoadScores picks the best of them.
void LocalGameCenter::ReportScore(const std::string& category, int64_t value, std::function<void(bool)> completion)
{
    m_Worker->Post(
        [this, category, value, completion]
        {
            bool error = RequestFails() || !IsAuthenticated();
            if (!error && !StorableText(category))
            {
                NORVO_ERROR("Game Center: a leaderboard category must be a non-empty text without tabs or line breaks");
                error = true;
            }
            if (!error)
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                GKScoreInfo score;
                score.category = category;
                score.value = value;
                score.date = Now();
                score.playerID = m_Setup.localPlayer.playerID;
                m_Scores.push_back(score);
                Save();
            }
            completion(error);
        });
}

// Filters the scores, sorts them, keeps one per player, ranks them and cuts out the requested
// range, in that order: ranks must be given before the cut so that they count from the top of the
// whole board.
void LocalGameCenter::LoadScores(const GKLeaderboardQuery& query,
                                 std::function<void(GKLeaderboardResult, bool)> completion)
{
    m_Worker->Post(
        [this, query, completion]
        {
            GKLeaderboardResult result;
            // A category without a title counts as unknown and is an error, even if scores were
            // reported for it.
            bool error = RequestFails() || !IsAuthenticated() || !m_Setup.leaderboardTitles.count(query.category);
            if (error)
            {
                completion(result, true);
                return;
            }
            // The scopes are sliding windows, the last 24 hours or the last 7 days, not calendar
            // days or weeks. Any other scope gives -1, which lies before every date taken from
            // 1970 on.
            double since = query.timeScope == kTimeScopeToday  ? Now() - 86400.0
                           : query.timeScope == kTimeScopeWeek ? Now() - 7 * 86400.0
                                                               : -1.0;
            std::vector<GKScoreInfo> ranked;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                for (const GKScoreInfo& score : m_Scores)
                {
                    if (score.category != query.category || score.date < since)
                        continue;
                    // An explicit list of players takes the place of the player scope: the friends
                    // filter below applies only when the list is empty.
                    bool wanted = query.playerIDs.empty() || std::find(query.playerIDs.begin(), query.playerIDs.end(),
                                                                       score.playerID) != query.playerIDs.end();
                    if (wanted && query.playerIDs.empty() && query.playerScope == kPlayerScopeFriends)
                    {
                        // The friends scope includes the local player, who need not be marked as a
                        // friend.
                        wanted = score.playerID == m_Setup.localPlayer.playerID;
                        for (const GKPlayerInfo& player : m_Setup.players)
                            wanted = wanted || (player.isFriend && player.playerID == score.playerID);
                    }
                    if (wanted)
                        ranked.push_back(score);
                }
            }
            // A player's best score stands for the player.
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const GKScoreInfo& a, const GKScoreInfo& b) { return a.value > b.value; });
            std::vector<GKScoreInfo> best;
            // The list is sorted from the largest value down, so the first score met for a player
            // is the best one. With A 300, B 200 and A 100, A keeps 300 and B keeps 200. The sort
            // is stable, so between equal scores the one reported first stays ahead.
            for (const GKScoreInfo& score : ranked)
            {
                bool seen = false;
                for (const GKScoreInfo& kept : best)
                    seen = seen || kept.playerID == score.playerID;
                if (!seen)
                    best.push_back(score);
            }
            for (size_t i = 0; i < best.size(); ++i)
            {
                // Equal values still get different ranks: two players with 500 points become 1 and
                // 2.
                best[i].rank = static_cast<int32_t>(i + 1);
                best[i].formattedValue = std::to_string(best[i].value);
                if (best[i].playerID == m_Setup.localPlayer.playerID)
                {
                    // Set here, before the range is cut, so the local player's score is returned
                    // even when its rank lies outside the requested range.
                    result.hasLocalPlayerScore = true;
                    result.localPlayerScore = best[i];
                }
            }
            // Ranks count from 1 and indexes from 0: start 11 with length 10 gives indexes 10 to
            // 19. A start below 1 is taken as 1 and a negative length as 0. With an explicit list
            // of players the range is ignored and all their scores are returned.
            size_t first = query.playerIDs.empty() ? static_cast<size_t>(std::max(query.rangeStart, 1) - 1) : 0;
            size_t count = query.playerIDs.empty() ? static_cast<size_t>(std::max(query.rangeLength, 0)) : best.size();
            for (size_t i = first; i < best.size() && i < first + count; ++i)
                result.scores.push_back(best[i]);
            // The number of ranked players, which can be larger than the number of scores
            // returned.
            result.maxRange = static_cast<uint32_t>(best.size());
            // The lookup cannot throw, because the category was checked at the start of the job.
            result.title = m_Setup.leaderboardTitles.at(query.category);
            completion(result, false);
        });
}

void LocalGameCenter::Drain()
{
    m_Worker->Drain();
}

// The caller must hold m_Mutex; it is not taken here because locking it twice would deadlock. A
// failed write or replacement is only logged, and the records in memory stay as they are.
void LocalGameCenter::Save() const
{
    std::string temporary = m_Path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        // 17 significant digits bring a double back exactly when the text is read again.
        out.precision(17);
        for (const auto& entry : m_Achievements)
        {
            const GKAchievementInfo& a = entry.second;
            out << "A\t" << a.identifier << '\t' << a.percentComplete << '\t' << a.completed << '\t' << a.hidden << '\t'
                << a.lastReportedDate << '\n';
        }
        for (const GKScoreInfo& s : m_Scores)
            out << "S\t" << s.category << '\t' << s.value << '\t' << s.date << '\t' << s.playerID << '\n';
        // Flushing shows write errors before the old store is touched; the end of this block
        // closes the file before the rename.
        if (!out.flush())
        {
            NORVO_ERROR("Game Center: could not write " + temporary);
            return;
        }
    }
    // Replaced in one step, so a crash while writing never leaves half a store.
    if (std::rename(temporary.c_str(), m_Path.c_str()) != 0)
        NORVO_ERROR("Game Center: could not replace " + m_Path);
}

// A missing or unreadable file leaves the records empty. A line is accepted by its tag and its
// number of fields, 6 for an achievement and 5 for a score; if an identifier appears twice, the
// later line wins.
void LocalGameCenter::Load()
{
    std::ifstream in(m_Path);
    if (!in)
        return;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line))
    {
        ++lineNumber;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // The number conversions throw on text that is no number or is out of range. The empty
        // catch lets such a line fall through to the error below, like a line of the wrong shape,
        // and reading goes on. The next Save leaves the line out, since it writes only what is in
        // memory.
        try
        {
            if (fields.size() == 6 && fields[0] == "A" && StorableText(fields[1]))
            {
                GKAchievementInfo a;
                a.identifier = fields[1];
                a.percentComplete = std::stod(fields[2]);
                a.completed = fields[3] == "1";
                a.hidden = fields[4] == "1";
                a.lastReportedDate = std::stod(fields[5]);
                m_Achievements[a.identifier] = a;
                continue;
            }
            if (fields.size() == 5 && fields[0] == "S" && StorableText(fields[1]))
            {
                GKScoreInfo s;
                s.category = fields[1];
                s.value = std::stoll(fields[2]);
                s.date = std::stod(fields[3]);
                s.playerID = fields[4];
                m_Scores.push_back(s);
                continue;
            }
        }
        catch (const std::exception&)
        {
        }
        NORVO_ERROR("Game Center: " + m_Path + " line " + std::to_string(lineNumber) + " is damaged and was skipped");
    }
}

// A social platform with no service behind it: fixed sample data, every answer on the calling thread.
using System;
using System.Collections.Generic;
using NorvoEngine.SocialPlatforms.Impl;

namespace NorvoEngine.SocialPlatforms
{
    public class LocalPlatform : ISocialPlatform
    {
        const string kNotAuthenticated = "You need to authenticate the local user first";
        const string kSampleBoardID = "Leaderboard01";

        static LocalUser m_LocalUser;
        static Comparison<Score> s_SortByValue;

        List<UserProfile> m_Friends = new List<UserProfile>();
        List<UserProfile> m_Users = new List<UserProfile>();
        List<AchievementDescription> m_AchievementDescriptions = new List<AchievementDescription>();
        List<Achievement> m_Achievements = new List<Achievement>();
        List<Leaderboard> m_Leaderboards = new List<Leaderboard>();
        // The sample objects' picture; stays null until the engine API can make textures from code.
        Texture2D m_DefaultTexture;

        public ILocalUser localUser
        {
            get
            {
                if (m_LocalUser == null)
                    m_LocalUser = new LocalUser();
                return m_LocalUser;
            }
        }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            LocalUser local = (LocalUser)user;
            m_DefaultTexture = null;
            PopulateStaticData();
            local.SetAuthenticated(true);
            local.SetUnderage(false);
            local.SetUserID("1000");
            local.SetUserName("Lerpy");
            local.SetImage(m_DefaultTexture);
            if (callback != null)
                callback(true);
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            ((LocalUser)user).SetFriends(m_Friends.ToArray());
            if (callback != null)
                callback(true);
        }

        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback)
        {
            if (!VerifyUser())
                return;
            List<UserProfile> found = new List<UserProfile>();
            foreach (string userID in userIDs)
            {
                foreach (UserProfile user in m_Users)
                    if (user.id == userID)
                        found.Add(user);
                foreach (UserProfile friend in m_Friends)
                    if (friend.id == userID)
                        found.Add(friend);
            }
            // A script may ask without wanting the answer.
            if (callback != null)
                callback(found.ToArray());
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            foreach (Achievement achievement in m_Achievements)
            {
                if (achievement.id == id && achievement.percentCompleted <= progress)
                {
                    if (progress >= 100.0)
                        achievement.SetCompleted(true);
                    achievement.SetHidden(false);
                    achievement.SetLastReportedDate(DateTime.Now);
                    achievement.percentCompleted = progress;
                    if (callback != null)
                        callback(true);
                    return;
                }
            }
            foreach (AchievementDescription description in m_AchievementDescriptions)
            {
                if (description.id == id)
                {
                    m_Achievements.Add(new Achievement(id, progress, progress >= 100.0, false, DateTime.Now));
                    if (callback != null)
                        callback(true);
                    return;
                }
            }
            Debug.LogError("Achievement ID not found");
            if (callback != null)
                callback(false);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (VerifyUser() && callback != null)
                callback(m_AchievementDescriptions.ToArray());
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (VerifyUser() && callback != null)
                callback(m_Achievements.ToArray());
        }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            foreach (Leaderboard leaderboard in m_Leaderboards)
            {
                if (leaderboard.id == board)
                {
                    List<IScore> scores = new List<IScore>(leaderboard.scores);
                    scores.Add(new Score(board, score, localUser.id, DateTime.Now, score + " points", 0));
                    leaderboard.SetScores(scores.ToArray());
                    if (callback != null)
                        callback(true);
                    return;
                }
            }
            Debug.LogError("Leaderboard not found");
            if (callback != null)
                callback(false);
        }

        public void LoadScores(string leaderboardID, Action<IScore[]> callback)
        {
            if (!VerifyUser())
                return;
            foreach (Leaderboard leaderboard in m_Leaderboards)
            {
                if (leaderboard.id == leaderboardID)
                {
                    SortScores(leaderboard);
                    if (callback != null)
                        callback(leaderboard.scores);
                    return;
                }
            }
            Debug.LogError("Leaderboard not found");
            if (callback != null)
                callback(new Score[0]);
        }

        public void LoadScores(ILeaderboard board, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            Leaderboard target = (Leaderboard)board;
            foreach (Leaderboard stored in m_Leaderboards)
            {
                if (stored.id == target.id)
                {
                    target.SetTitle(stored.title);
                    target.SetScores((IScore[])stored.scores.Clone());
                    target.SetMaxRange((uint)stored.scores.Length);
                }
            }
            SortScores(target);
            SetLocalPlayerScore(target);
            if (callback != null)
                callback(true);
        }

        public bool GetLoading(ILeaderboard board)
        {
            if (!VerifyUser())
                return false;
            return ((Leaderboard)board).loadingFlag;
        }

        public void ShowAchievementsUI() { Debug.Log("ShowAchievementsUI not implemented"); }
        public void ShowLeaderboardUI() { Debug.Log("ShowLeaderboardUI not implemented"); }

        public ILeaderboard CreateLeaderboard() { return new Leaderboard(); }
        public IAchievement CreateAchievement() { return new Achievement(); }

        // Ranks follow the values, largest first; the board's array keeps its order.
        void SortScores(Leaderboard board)
        {
            List<Score> sorted = new List<Score>();
            foreach (IScore score in board.scores)
                sorted.Add((Score)score);
            if (s_SortByValue == null)
                s_SortByValue = (a, b) => b.value.CompareTo(a.value);
            sorted.Sort(s_SortByValue);
            for (int i = 0; i < sorted.Count; i++)
                sorted[i].SetRank(i + 1);
        }

        void SetLocalPlayerScore(Leaderboard board)
        {
            foreach (IScore score in board.scores)
            {
                if (score.userID == localUser.id)
                {
                    board.SetLocalUserScore(score);
                    return;
                }
            }
        }

        bool VerifyUser()
        {
            if (localUser.authenticated)
                return true;
            Debug.LogError(kNotAuthenticated);
            return false;
        }

        void PopulateStaticData()
        {
            m_Friends.Add(new UserProfile("Fred", "1001", true, UserState.Online, m_DefaultTexture));
            m_Friends.Add(new UserProfile("Julia", "1002", true, UserState.Online, m_DefaultTexture));
            m_Friends.Add(new UserProfile("Jeff", "1003", true, UserState.Online, m_DefaultTexture));
            m_Users.Add(new UserProfile("Sam", "1004", false, UserState.Offline, m_DefaultTexture));
            m_Users.Add(new UserProfile("Max", "1005", false, UserState.Offline, m_DefaultTexture));
            m_AchievementDescriptions.Add(new AchievementDescription("Achievement01", "First achievement", m_DefaultTexture,
                "Get first achievement", "Received first achievement", false, 10));
            m_AchievementDescriptions.Add(new AchievementDescription("Achievement02", "Second achievement", m_DefaultTexture,
                "Get second achievement", "Received second achievement", false, 20));
            m_AchievementDescriptions.Add(new AchievementDescription("Achievement03", "Third achievement", m_DefaultTexture,
                "Get third achievement", "Received third achievement", false, 15));
            Leaderboard board = new Leaderboard();
            board.SetTitle("High Scores");
            board.id = kSampleBoardID;
            board.SetScores(new IScore[] {
                new Score(kSampleBoardID, 300, "1001", DateTime.Now.AddDays(-1.0), "300 points", 1),
                new Score(kSampleBoardID, 255, "1002", DateTime.Now.AddDays(-1.0), "255 points", 2),
                new Score(kSampleBoardID, 55, "1003", DateTime.Now.AddDays(-1.0), "55 points", 3),
                new Score(kSampleBoardID, 10, "1004", DateTime.Now.AddDays(-1.0), "10 points", 4) });
            m_Leaderboards.Add(board);
        }
    }
}

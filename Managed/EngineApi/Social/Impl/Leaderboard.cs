using System;

namespace NorvoEngine.SocialPlatforms.Impl
{
    public class Leaderboard : ILeaderboard
    {
        internal const string kPlaceholderID = "unknown_leaderboard";

        bool m_Loading;
        IScore m_LocalUserScore;
        uint m_MaxRange;
        IScore[] m_Scores;
        string m_Title;
        string[] m_UserIDs;

        public Leaderboard()
        {
            id = kPlaceholderID;
            range = new Range(1, 10);
            userScope = UserScope.Global;
            timeScope = TimeScope.AllTime;
            m_Loading = false;
            m_LocalUserScore = new Score(kPlaceholderID, 0);
            m_MaxRange = 0;
            m_Scores = new Score[0];
            m_Title = kPlaceholderID;
            m_UserIDs = new string[0];
        }

        public override string ToString()
        {
            return "ID: '" + id + "' Title: '" + m_Title + "' Loading: '" + m_Loading + "' Range: [" + range.from + "," +
                   range.count + "] MaxRange: '" + m_MaxRange + "' Scores: '" + m_Scores.Length + "' UserScope: '" + userScope +
                   "' TimeScope: '" + timeScope + "' UserFilter: '" + m_UserIDs.Length + "'";
        }

        public void SetUserFilter(string[] userIDs) { m_UserIDs = userIDs; }
        public string[] GetUserFilter() { return m_UserIDs; }
        public void LoadScores(Action<bool> callback) { ActivePlatform.Instance.LoadScores(this, callback); }

        public void SetLocalUserScore(IScore score) { m_LocalUserScore = score; }
        public void SetMaxRange(uint maxRange) { m_MaxRange = maxRange; }
        public void SetScores(IScore[] scores) { m_Scores = scores; }
        public void SetTitle(string title) { m_Title = title; }

        // Only the text form shows the stored flag; `loading` asks the platform.
        internal bool loadingFlag { get { return m_Loading; } }

        public bool loading { get { return ActivePlatform.Instance.GetLoading(this); } }
        public string id { get; set; }
        public UserScope userScope { get; set; }
        public Range range { get; set; }
        public TimeScope timeScope { get; set; }
        public IScore localUserScore { get { return m_LocalUserScore; } }
        public uint maxRange { get { return m_MaxRange; } }
        public IScore[] scores { get { return m_Scores; } }
        public string title { get { return m_Title; } }
    }
}

// The social platform of this device. Requests go to the native Game Center layer, which answers by
// calling the static methods below by name; bool results and triggers arrive on the main thread, one
// per frame. One slot per request kind: a newer request of the kind takes over its callback.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine.SocialPlatforms.Impl;

namespace NorvoEngine.SocialPlatforms.GameCenter
{
    public class GameCenterPlatform : ISocialPlatform
    {
        const string kNotAuthenticated = "Not authenticated: the local user has to be authenticated first";

        static Action<bool> s_AuthenticateCallback;
        static Action<bool> s_FriendsCallback;
        static Action<IAchievementDescription[]> s_AchievementDescriptionLoaderCallback;
        static Action<IAchievement[]> s_AchievementLoaderCallback;
        static Action<bool> s_ProgressCallback;
        static Action<bool> s_ScoreCallback;
        static Action<IScore[]> s_ScoreLoaderCallback;
        static Action<bool> s_LeaderboardCallback;
        static Action<IUserProfile[]> s_UsersCallback;
        static AchievementDescription[] s_AchievementDescriptions = new AchievementDescription[0];
        static UserProfile[] s_Friends = new UserProfile[0];
        static UserProfile[] s_Users = new UserProfile[0];
        static Action<bool> s_ResetAchievements;
        static LocalUser m_LocalUser;
        static List<GcLeaderboard> m_GcBoards = new List<GcLeaderboard>();

        public ILocalUser localUser
        {
            get
            {
                if (m_LocalUser == null)
                    m_LocalUser = new LocalUser();
                if (Internal_Authenticated() && string.Equals(m_LocalUser.id, UserProfile.kPlaceholderID, StringComparison.Ordinal))
                    PopulateLocalUser();
                return m_LocalUser;
            }
        }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            s_AuthenticateCallback = callback;
            Internal_Authenticate();
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback)
        {
            s_FriendsCallback = callback;
            Internal_LoadFriends();
        }

        public void LoadUsers(string[] userIds, Action<IUserProfile[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new UserProfile[0]);
                return;
            }
            s_UsersCallback = callback;
            Internal_LoadUsers(userIds);
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(false);
                return;
            }
            s_ProgressCallback = callback;
            Internal_ReportProgress(id, progress);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new AchievementDescription[0]);
                return;
            }
            s_AchievementDescriptionLoaderCallback = callback;
            Internal_LoadAchievementDescriptions();
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new Achievement[0]);
                return;
            }
            s_AchievementLoaderCallback = callback;
            Internal_LoadAchievements();
        }

        public IAchievement CreateAchievement() { return new Achievement(); }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(false);
                return;
            }
            s_ScoreCallback = callback;
            Internal_ReportScore(score, board);
        }

        public void LoadScores(string category, Action<IScore[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new Score[0]);
                return;
            }
            s_ScoreLoaderCallback = callback;
            Internal_LoadScores(category);
        }

        public ILeaderboard CreateLeaderboard() { return new Leaderboard(); }

        public void ShowAchievementsUI() { Internal_ShowAchievementsUI(); }
        public void ShowLeaderboardUI() { Internal_ShowLeaderboardUI(); }

        public void LoadScores(ILeaderboard board, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(false);
                return;
            }
            s_LeaderboardCallback = callback;
            Leaderboard genericBoard = (Leaderboard)board;
            GcLeaderboard gcBoard = new GcLeaderboard(genericBoard);
            m_GcBoards.Add(gcBoard);
            if (genericBoard.GetUserFilter().Length > 0)
                gcBoard.Internal_LoadScoresWithUsers(board.id, (int)board.timeScope, genericBoard.GetUserFilter());
            else
                gcBoard.Internal_LoadScores(board.id, board.range.from, board.range.count, (int)board.userScope, (int)board.timeScope);
        }

        public bool GetLoading(ILeaderboard board)
        {
            if (!VerifyAuthentication())
                return false;
            Leaderboard genericBoard = (Leaderboard)board;
            foreach (GcLeaderboard gcBoard in m_GcBoards)
                if (gcBoard.Contains(genericBoard))
                    return gcBoard.Loading();
            return false;
        }

        public static void ResetAllAchievements(Action<bool> callback)
        {
            s_ResetAchievements = callback;
            Internal_ResetAllAchievements();
        }

        public static void ShowDefaultAchievementCompletionBanner(bool value) { Internal_ShowDefaultAchievementBanner(value); }

        public static void ShowLeaderboardUI(string leaderboardID, TimeScope timeScope)
        {
            Internal_ShowSpecificLeaderboardUI(leaderboardID, (int)timeScope);
        }

        bool VerifyAuthentication()
        {
            if (localUser.authenticated)
                return true;
            Debug.Log(kNotAuthenticated);
            return false;
        }

        static void PopulateLocalUser()
        {
            if (m_LocalUser == null)
                m_LocalUser = new LocalUser();
            m_LocalUser.SetAuthenticated(Internal_Authenticated());
            m_LocalUser.SetUserName(Internal_UserName());
            m_LocalUser.SetUserID(Internal_UserID());
            m_LocalUser.SetUnderage(Internal_Underage());
            m_LocalUser.SetImage(Internal_UserImage());
        }

        // Called by the native layer by name.

        static void AuthenticateCallbackWrapper(int result)
        {
            if (s_AuthenticateCallback == null)
                return;
            PopulateLocalUser();
            s_AuthenticateCallback(result == 1);
        }

        static void ClearFriends(int size) { SafeClearArray(ref s_Friends, size); }
        static void SetFriends(GcUserProfileData data, int number) { AddToArray(s_Friends, data.ToUserProfile(), number); }
        static void SetFriendImage(Texture2D texture, int number) { SafeSetUserImage(s_Friends, texture, number); }

        static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_Friends != null && m_LocalUser != null)
                m_LocalUser.SetFriends(s_Friends);
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        static void ClearUsers(int size) { SafeClearArray(ref s_Users, size); }
        static void SetUser(GcUserProfileData data, int number) { AddToArray(s_Users, data.ToUserProfile(), number); }
        static void SetUserImage(Texture2D texture, int number) { SafeSetUserImage(s_Users, texture, number); }

        static void TriggerUsersCallbackWrapper()
        {
            if (s_UsersCallback != null)
                s_UsersCallback(s_Users);
        }

        static void ClearAchievementDescriptions(int size)
        {
            if (s_AchievementDescriptions == null || s_AchievementDescriptions.Length != size)
                s_AchievementDescriptions = new AchievementDescription[size];
        }

        static void SetAchievementDescription(GcAchievementDescriptionData data, int number)
        {
            // A bad index from the native layer is refused here rather than thrown on its thread.
            if (number < 0 || number >= s_AchievementDescriptions.Length)
            {
                Debug.Log("Achievement description index " + number + " is out of range");
                return;
            }
            s_AchievementDescriptions[number] = data.ToAchievementDescription();
        }

        static void SetAchievementDescriptionImage(Texture2D texture, int number)
        {
            if (number < 0 || number >= s_AchievementDescriptions.Length || s_AchievementDescriptions[number] == null)
            {
                Debug.Log("Achievement description image index " + number + " is out of range");
                return;
            }
            s_AchievementDescriptions[number].SetImage(texture);
        }

        static void TriggerAchievementDescriptionCallback()
        {
            if (s_AchievementDescriptionLoaderCallback == null || s_AchievementDescriptions == null)
                return;
            if (s_AchievementDescriptions.Length == 0)
                Debug.Log("No achievement descriptions returned");
            s_AchievementDescriptionLoaderCallback(s_AchievementDescriptions);
        }

        static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_AchievementLoaderCallback == null)
                return;
            if (result.Length == 0)
                Debug.Log("No achievements returned");
            Achievement[] achievements = new Achievement[result.Length];
            for (int i = 0; i < result.Length; ++i)
                achievements[i] = result[i].ToAchievement();
            s_AchievementLoaderCallback(achievements);
        }

        static void ProgressCallbackWrapper(bool success)
        {
            if (s_ProgressCallback != null)
                s_ProgressCallback(success);
        }

        static void ScoreCallbackWrapper(bool success)
        {
            if (s_ScoreCallback != null)
                s_ScoreCallback(success);
        }

        static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_ScoreLoaderCallback == null)
                return;
            Score[] scores = new Score[result.Length];
            for (int i = 0; i < result.Length; ++i)
                scores[i] = result[i].ToScore();
            s_ScoreLoaderCallback(scores);
        }

        static void LeaderboardCallbackWrapper(bool success)
        {
            if (s_LeaderboardCallback != null)
                s_LeaderboardCallback(success);
            // Finished requests are released so that neither they nor their native requests pile up.
            for (int i = m_GcBoards.Count - 1; i >= 0; --i)
            {
                if (!m_GcBoards[i].Loading())
                {
                    m_GcBoards[i].Dispose();
                    m_GcBoards.RemoveAt(i);
                }
            }
        }

        static void TriggerResetAchievementCallback(bool result)
        {
            if (s_ResetAchievements != null)
                s_ResetAchievements(result);
        }

        static void SafeClearArray(ref UserProfile[] array, int size)
        {
            if (array == null || array.Length != size)
                array = new UserProfile[size];
        }

        static void AddToArray(UserProfile[] array, UserProfile profile, int number)
        {
            if (number >= 0 && number < array.Length)
                array[number] = profile;
            else
                Debug.Log("Index number " + number + " higher than array size " + array.Length);
        }

        static void SafeSetUserImage(UserProfile[] array, Texture2D texture, int number)
        {
            if (number < 0 || number >= array.Length || array[number] == null)
            {
                Debug.Log("Invalid texture index " + number + " for an array of " + array.Length + " profiles");
                Debug.Log("The user image was not set");
                return;
            }
            array[number].SetImage(texture);
        }

        // The native Game Center layer; a device without Game Center answers false, "" or 0 through the callbacks.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Authenticate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_Authenticated();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_UserName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_UserID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_Underage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Texture2D Internal_UserImage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadFriends();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievementDescriptions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportProgress(string id, double progress);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportScore(long score, string category);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadScores(string category);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowAchievementsUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowLeaderboardUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadUsers(string[] userIds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ResetAllAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowDefaultAchievementBanner(bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowSpecificLeaderboardUI(string leaderboardID, int timeScope);
    }
}

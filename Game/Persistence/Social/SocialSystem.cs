using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Persistence.Social
{
    // The game's bridge to Game Center and to its social and legal plug-in: the achievement table, the
    // unlocks kept as preferences (1 = unlocked), the queue of unlock notices shown one at a time, and
    // the legal and store pages. All state is class-wide; the plug-in is called only on iOS. Main thread,
    // except that the events may be subscribed to from any thread.
    public class SocialSystem : MonoBehaviour
    {
        static readonly object eventLock = new object();
        static AchievementData[] achievements = AchievementTable.Build();
        static readonly List<string> pendingNotices = new List<string>();
        static ISocialBackend backend = new SocialBackend();
        static bool termsDialogOpen;

        static Action<bool> achievementsUnavailable;
        static Action<bool> moreGamesUnavailable;
        static Action<bool> authenticationFinished;
        static Action<string> showAchievementNotice;

        public static event Action<bool> AchievementsUnavailable
        {
            add { lock (eventLock) achievementsUnavailable += value; }
            remove { lock (eventLock) achievementsUnavailable -= value; }
        }

        public static event Action<bool> MoreGamesUnavailable
        {
            add { lock (eventLock) moreGamesUnavailable += value; }
            remove { lock (eventLock) moreGamesUnavailable -= value; }
        }

        public static event Action<bool> AuthenticationFinished
        {
            add { lock (eventLock) authenticationFinished += value; }
            remove { lock (eventLock) authenticationFinished -= value; }
        }

        public static event Action<string> ShowAchievementNotice
        {
            add { lock (eventLock) showAchievementNotice += value; }
            remove { lock (eventLock) showAchievementNotice -= value; }
        }

        // A state as in a new process, over the given backend (null: the real one).
        internal static void ResetForTests(ISocialBackend testBackend)
        {
            backend = testBackend ?? new SocialBackend();
            achievements = AchievementTable.Build();
            pendingNotices.Clear();
            termsDialogOpen = false;
            lock (eventLock)
            {
                achievementsUnavailable = null;
                moreGamesUnavailable = null;
                authenticationFinished = null;
                showAchievementNotice = null;
            }
        }

        public static AchievementData GetAchievementData(string name)
        {
            foreach (AchievementData data in achievements)
                if (string.Equals(data.text0, name, StringComparison.OrdinalIgnoreCase))
                    return data;
            return new AchievementData();
        }

        public static string GetAchievementText0(string name) { return GetAchievementData(name).text0; }
        public static string GetAchievementText1(string name) { return GetAchievementData(name).text1; }
        public static string GetAchievementText2(string name) { return GetAchievementData(name).text2; }
        public static string GetAchievementText3(string name) { return GetAchievementData(name).text3; }
        public static string GetAchievementText4(string name) { return GetAchievementData(name).text4; }

        public static bool IsAchievementUnlocked(string identifier) { return PlayerPrefs.GetInt(identifier, 0) == 1; }

        // Stores and queues an unlock once; reports it to Game Center every time while signed in.
        public static void UnlockAchievement(string identifier)
        {
            if (string.IsNullOrEmpty(identifier))
            {
                Debug.LogError("SocialSystem: an achievement needs an identifier");
                return;
            }
            if (!IsAchievementUnlocked(identifier))
            {
                PlayerPrefs.SetInt(identifier, 1);
                Action<string> notice = showAchievementNotice;
                if (notice != null && !pendingNotices.Contains(identifier))
                {
                    bool showing = pendingNotices.Count > 0;
                    pendingNotices.Add(identifier);
                    if (!showing)
                        notice(identifier);
                }
            }
            if (backend.IsSignedIn)
                backend.ReportProgress(identifier, 100.0);
        }

        public static void ReportAchievementProgress(string identifier, double percent) { backend.ReportProgress(identifier, percent); }

        public static void ReportUnlockedAchievements()
        {
            if (!backend.IsSignedIn)
                return;
            foreach (AchievementData data in achievements)
                if (IsAchievementUnlocked(data.text0))
                    backend.ReportProgress(data.text0, 100.0);
        }

        public static void UnlockAllAchievements()
        {
            foreach (AchievementData data in achievements)
                UnlockAchievement(data.text0);
        }

        public static void ResetAchievements()
        {
            foreach (AchievementData data in achievements)
                PlayerPrefs.SetInt(data.text0, 0);
            backend.ResetAllAchievements(success => Debug.Log("SocialSystem: Game Center achievements reset: " + success));
        }

        public static int PendingNoticeCount { get { return pendingNotices.Count; } }

        // The banner is done with the notice: the next pending one, if any, is shown. True when there was one.
        public static bool FinishNotification(string identifier)
        {
            pendingNotices.Remove(identifier);
            if (pendingNotices.Count == 0)
                return false;
            ShowNextAchievementNotice();
            return true;
        }

        public static void ShowNextAchievementNotice()
        {
            Action<string> notice = showAchievementNotice;
            if (pendingNotices.Count > 0 && notice != null)
                notice(pendingNotices[0]);
        }

        public static bool IsGameCenterAvailable() { return backend.RunsOnIOS && backend.IsGameCenterAvailable(); }

        public static bool IsAuthenticated() { return backend.IsSignedIn; }

        public static void Authenticate()
        {
            if (backend.RunsOnIOS && !backend.IsSignedIn)
                backend.Authenticate(OnAuthenticated);
        }

        public static void OnAuthenticated(bool success)
        {
            if (success)
            {
                backend.ShowDefaultAchievementBanner(true);
                Debug.Log("SocialSystem: signed in to Game Center");
            }
            else
            {
                Debug.Log("SocialSystem: Game Center sign-in failed");
            }
            Action<bool> finished = authenticationFinished;
            if (finished != null)
                finished(success);
        }

        public static void ShowAchievements()
        {
            if (!backend.RunsOnIOS)
                return;
            if (backend.IsSignedIn)
            {
                backend.ShowAchievementsUI();
                return;
            }
            Action<bool> unavailable = achievementsUnavailable;
            if (unavailable != null)
                unavailable(false);
        }

        public static void DisplayTermsDialog()
        {
            if (backend.RunsOnIOS)
                backend.DisplayTermsDialog();
        }

        // Off iOS the plug-in's stand-in shows the dialog too and answers it, so a first launch passes the
        // terms. The dialog counts as open until OnTermsAccepted.
        public static void DisplayTermsDialog(string title, string message, string button1, string button2, string accept)
        {
            termsDialogOpen = true;
            backend.DisplayTermsDialog(title, message, button1, button2, accept);
        }

        // An acceptance counts only while the dialog is open.
        public static bool IsTermsDialogOpen() { return termsDialogOpen; }

        public static void OnTermsAccepted() { termsDialogOpen = false; }

        public static void OpenTermsOfUse() { backend.OpenTermsOfUse(); }
        public static void OpenPrivacyPolicy() { backend.OpenPrivacyPolicy(); }

        public static void DisplayRateThisGame()
        {
            if (!backend.RunsOnIOS)
                return;
            if (backend.HasNetwork)
                backend.DisplayRateThisGame();
            else
                backend.OpenNoInternetAlert();
        }

        public static void DisplayMoreGames()
        {
            if (backend.HasNetwork)
            {
                if (backend.RunsOnIOS)
                    backend.DisplayMoreGames();
                return;
            }
            Action<bool> unavailable = moreGamesUnavailable;
            if (unavailable != null)
                unavailable(false);
        }

        public static void OpenInAppWarning()
        {
            if (backend.RunsOnIOS)
                backend.OpenInAppWarning();
        }
    }
}

using System;

namespace Persistence.Social
{
    // What SocialSystem asks of the platform: Game Center through the engine, the game's social and
    // legal plug-in, and the platform and network tests. SocialBackend is the real one; tests replace it.
    interface ISocialBackend
    {
        bool RunsOnIOS { get; }
        bool HasNetwork { get; }

        bool IsSignedIn { get; }
        void Authenticate(Action<bool> callback);
        void ReportProgress(string identifier, double percent);
        void ResetAllAchievements(Action<bool> callback);
        void ShowDefaultAchievementBanner(bool shown);
        void ShowAchievementsUI();

        bool IsGameCenterAvailable();
        void DisplayTermsDialog();
        void DisplayTermsDialog(string title, string message, string button1, string button2, string accept);
        void OpenTermsOfUse();
        void OpenPrivacyPolicy();
        void DisplayRateThisGame();
        void OpenNoInternetAlert();
        void DisplayMoreGames();
        void OpenInAppWarning();
    }
}

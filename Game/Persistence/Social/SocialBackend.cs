using System;
using System.Runtime.InteropServices;
using NorvoEngine;
using NorvoEngine.SocialPlatforms.GameCenter;

namespace Persistence.Social
{
    // Game Center through the engine's social API, and the plug-in's C functions linked into the program.
    class SocialBackend : ISocialBackend
    {
        const string Program = "__Internal";

        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] static extern bool _IsGameCenterAvailable();
        [DllImport(Program)] static extern void _DisplayTOUPP();
        [DllImport(Program)] static extern void _DisplayTOUPPMessageLocal(string title, string message, string button1, string button2,
                                                                         string accept);
        [DllImport(Program)] static extern void _OpenTermsOfUse();
        [DllImport(Program)] static extern void _OpenPrivacyPolicy();
        [DllImport(Program)] static extern void _DisplayRateThisGame();
        [DllImport(Program)] static extern void _OpenNotInternetAlertView();
        [DllImport(Program)] static extern void _DisplayMorePublisherGames();
        [DllImport(Program)] static extern void _OpenInAppWarning();

        public bool RunsOnIOS { get { return Application.platform == RuntimePlatform.IPhonePlayer; } }
        public bool HasNetwork { get { return Application.internetReachability != NetworkReachability.NotReachable; } }

        public bool IsSignedIn { get { return NorvoEngine.Social.localUser.authenticated; } }
        public void Authenticate(Action<bool> callback) { NorvoEngine.Social.localUser.Authenticate(callback); }
        public void ReportProgress(string identifier, double percent) { NorvoEngine.Social.ReportProgress(identifier, percent, null); }
        public void ResetAllAchievements(Action<bool> callback) { GameCenterPlatform.ResetAllAchievements(callback); }
        public void ShowDefaultAchievementBanner(bool shown) { GameCenterPlatform.ShowDefaultAchievementCompletionBanner(shown); }
        public void ShowAchievementsUI() { NorvoEngine.Social.ShowAchievementsUI(); }

        public bool IsGameCenterAvailable() { return _IsGameCenterAvailable(); }
        public void DisplayTermsDialog() { _DisplayTOUPP(); }

        public void DisplayTermsDialog(string title, string message, string button1, string button2, string accept)
        {
            _DisplayTOUPPMessageLocal(title, message, button1, button2, accept);
        }

        public void OpenTermsOfUse() { _OpenTermsOfUse(); }
        public void OpenPrivacyPolicy() { _OpenPrivacyPolicy(); }
        public void DisplayRateThisGame() { _DisplayRateThisGame(); }
        public void OpenNoInternetAlert() { _OpenNotInternetAlertView(); }
        public void DisplayMoreGames() { _DisplayMorePublisherGames(); }
        public void OpenInAppWarning() { _OpenInAppWarning(); }
    }
}

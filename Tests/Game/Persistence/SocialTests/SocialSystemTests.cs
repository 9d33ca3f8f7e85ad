using System;
using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Social;

namespace NorvoTests
{
    [TestFixture]
    public class SocialSystemTests
    {
        // Records what SocialSystem asks of Game Center and the plug-in.
        class RecordingBackend : ISocialBackend
        {
            public bool ios = true;
            public bool network = true;
            public bool signedIn;
            public readonly List<string> calls = new List<string>();

            public bool RunsOnIOS { get { return ios; } }
            public bool HasNetwork { get { return network; } }
            public bool IsSignedIn { get { return signedIn; } }
            public void Authenticate(Action<bool> callback) { calls.Add("Authenticate"); }
            public void ReportProgress(string identifier, double percent) { calls.Add("Report " + identifier + " " + percent); }
            public void ResetAllAchievements(Action<bool> callback) { calls.Add("ResetAll"); }
            public void ShowDefaultAchievementBanner(bool shown) { calls.Add("Banner " + shown); }
            public void ShowAchievementsUI() { calls.Add("AchievementsUI"); }
            public bool IsGameCenterAvailable() { return true; }
            public void DisplayTermsDialog() { calls.Add("Terms"); }
            public void DisplayTermsDialog(string title, string message, string b1, string b2, string accept) { calls.Add("Terms " + title); }
            public void OpenTermsOfUse() { calls.Add("TermsOfUse"); }
            public void OpenPrivacyPolicy() { calls.Add("Privacy"); }
            public void DisplayRateThisGame() { calls.Add("Rate"); }
            public void OpenNoInternetAlert() { calls.Add("NoInternet"); }
            public void DisplayMoreGames() { calls.Add("MoreGames"); }
            public void OpenInAppWarning() { calls.Add("InAppWarning"); }
        }

        RecordingBackend backend;
        readonly List<string> notices = new List<string>();

        static string Id(int index) { return AchievementTable.Build()[index].text0; }

        [SetUp]
        public void UseRecordingBackend()
        {
            backend = new RecordingBackend();
            SocialSystem.ResetForTests(backend);
            PlayerPrefs.DeleteAll();
            notices.Clear();
        }

        [TearDown]
        public void UseRealBackend()
        {
            SocialSystem.ResetForTests(null);
            PlayerPrefs.DeleteAll();
        }

        [Test]
        public void ADoubleUnlockStoresAndQueuesOnceButReportsTwiceWhenSignedIn()
        {
            SocialSystem.ShowAchievementNotice += notices.Add;
            backend.signedIn = true;
            SocialSystem.UnlockAchievement(Id(0));
            SocialSystem.UnlockAchievement(Id(0));
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(Id(0)));
            Assert.AreEqual(1, SocialSystem.PendingNoticeCount);
            CollectionAssert.AreEqual(new[] { Id(0) }, notices);
            Assert.AreEqual(2, backend.calls.Count(call => call == "Report " + Id(0) + " 100"));
        }

        [Test]
        public void NoticesAreRaisedOneAtATime()
        {
            SocialSystem.ShowAchievementNotice += notices.Add;
            for (int index = 0; index < 3; ++index)
                SocialSystem.UnlockAchievement(Id(index));
            CollectionAssert.AreEqual(new[] { Id(0) }, notices);
            Assert.AreEqual(3, SocialSystem.PendingNoticeCount);
            Assert.IsTrue(SocialSystem.FinishNotification(Id(0)));
            CollectionAssert.AreEqual(new[] { Id(0), Id(1) }, notices);
            Assert.IsTrue(SocialSystem.FinishNotification(Id(1)));
            Assert.IsFalse(SocialSystem.FinishNotification(Id(2)), "the last one leaves nothing pending");
            CollectionAssert.AreEqual(new[] { Id(0), Id(1), Id(2) }, notices);
            Assert.AreEqual(0, backend.calls.Count, "nothing is reported while signed out");
        }

        [Test]
        public void WithoutSubscribersNothingIsQueued()
        {
            SocialSystem.UnlockAchievement(Id(4));
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(Id(4)));
            Assert.AreEqual(0, SocialSystem.PendingNoticeCount);
        }

        [Test]
        public void LookupIgnoresLetterCase()
        {
            AchievementData found = SocialSystem.GetAchievementData(Id(2).ToUpperInvariant());
            Assert.AreEqual(Id(2), found.text0);
            Assert.IsNotNull(SocialSystem.GetAchievementText1(Id(2)));
            Assert.AreEqual("", SocialSystem.GetAchievementText4(Id(2)));
            AchievementData missing = SocialSystem.GetAchievementData("no such achievement");
            Assert.IsNull(missing.text0);
            Assert.IsNull(missing.text3);
        }

        [Test]
        public void AResetZeroesAllFifteenWithoutGameCenter()
        {
            backend.ios = false;
            SocialSystem.UnlockAllAchievements();
            Assert.AreEqual(15, AchievementTable.Build().Length);
            SocialSystem.ResetAchievements();
            foreach (AchievementData data in AchievementTable.Build())
            {
                Assert.IsTrue(PlayerPrefs.HasKey(data.text0));
                Assert.IsFalse(SocialSystem.IsAchievementUnlocked(data.text0));
            }
        }

        [Test]
        public void WithoutANetworkRatingAlertsAndMoreGamesRaisesItsEvent()
        {
            backend.network = false;
            var unavailable = new List<bool>();
            SocialSystem.MoreGamesUnavailable += unavailable.Add;
            SocialSystem.DisplayRateThisGame();
            SocialSystem.DisplayMoreGames();
            CollectionAssert.AreEqual(new[] { "NoInternet" }, backend.calls);
            CollectionAssert.AreEqual(new[] { false }, unavailable);

            backend.network = true;
            SocialSystem.DisplayRateThisGame();
            SocialSystem.DisplayMoreGames();
            CollectionAssert.AreEqual(new[] { "NoInternet", "Rate", "MoreGames" }, backend.calls);
        }

        [Test]
        public void TheAchievementsScreenNeedsASignedInPlayer()
        {
            var unavailable = new List<bool>();
            SocialSystem.AchievementsUnavailable += unavailable.Add;
            SocialSystem.ShowAchievements();
            CollectionAssert.AreEqual(new[] { false }, unavailable);
            backend.signedIn = true;
            SocialSystem.ShowAchievements();
            CollectionAssert.AreEqual(new[] { "AchievementsUI" }, backend.calls);
        }

        [Test]
        public void ASignInTurnsOnTheBannerAndTellsSubscribers()
        {
            var outcomes = new List<bool>();
            SocialSystem.AuthenticationFinished += outcomes.Add;
            SocialSystem.Authenticate();
            SocialSystem.OnAuthenticated(true);
            SocialSystem.OnAuthenticated(false);
            CollectionAssert.AreEqual(new[] { "Authenticate", "Banner True" }, backend.calls);
            CollectionAssert.AreEqual(new[] { true, false }, outcomes);
        }

        [Test]
        public void OffIOSOnlyTheTermsPagesAndTheLocalTermsDialogReachThePlugIn()
        {
            backend.ios = false;
            SocialSystem.DisplayTermsDialog();
            Assert.IsFalse(SocialSystem.IsTermsDialogOpen());
            SocialSystem.DisplayTermsDialog("T", "M", "1", "2", "A");
            Assert.IsTrue(SocialSystem.IsTermsDialogOpen(), "open until accepted");
            SocialSystem.DisplayRateThisGame();
            SocialSystem.OpenInAppWarning();
            SocialSystem.Authenticate();
            SocialSystem.OpenTermsOfUse();
            SocialSystem.OpenPrivacyPolicy();
            Assert.IsFalse(SocialSystem.IsGameCenterAvailable());
            CollectionAssert.AreEqual(new[] { "Terms T", "TermsOfUse", "Privacy" }, backend.calls);
            SocialSystem.OnTermsAccepted();
            Assert.IsFalse(SocialSystem.IsTermsDialogOpen());
        }
    }
}

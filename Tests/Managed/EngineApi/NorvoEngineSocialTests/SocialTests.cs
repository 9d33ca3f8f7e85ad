using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.SocialPlatforms;
using NorvoEngine.SocialPlatforms.GameCenter;
using NorvoEngine.SocialPlatforms.Impl;

namespace NorvoTests
{
    [TestFixture]
    public class LocalPlatformTests
    {
        LocalPlatform m_Platform;
        ISocialPlatform m_Previous;

        [SetUp]
        public void MakePlatform()
        {
            // The platform's local user is static: every test starts signed out.
            typeof(LocalPlatform).GetField("m_LocalUser", BindingFlags.NonPublic | BindingFlags.Static).SetValue(null, null);
            m_Platform = new LocalPlatform();
            m_Previous = Social.Active;
            Social.Active = m_Platform;
        }

        [TearDown]
        public void RestorePlatform() { Social.Active = m_Previous; }

        void SignIn()
        {
            bool answered = false;
            m_Platform.localUser.Authenticate(ok => answered = ok);
            Assert.IsTrue(answered);
        }

        [Test]
        public void RequestsBeforeSignInLogAndNeverCallBack()
        {
            int calls = 0;
            LogCapture.Start();
            m_Platform.LoadScores("Leaderboard01", s => calls++);
            m_Platform.ReportProgress("Achievement01", 10.0, ok => calls++);
            m_Platform.ReportScore(5, "Leaderboard01", ok => calls++);
            m_Platform.LoadUsers(new[] { "1001" }, u => calls++);
            Assert.IsFalse(m_Platform.GetLoading(m_Platform.CreateLeaderboard()));
            StringAssert.Contains("authenticate the local user", LogCapture.Stop());
            Assert.AreEqual(0, calls);
        }

        [Test]
        public void SampleScoresAreRankedAndAReportedHighScoreTakesFirstPlace()
        {
            SignIn();
            ILeaderboard board = Social.CreateLeaderboard();
            board.id = "Leaderboard01";
            bool loaded = false;
            board.LoadScores(ok => loaded = ok);
            Assert.IsTrue(loaded);
            Assert.AreEqual(new long[] { 300, 255, 55, 10 }, Array.ConvertAll(board.scores, s => s.value));
            Assert.AreEqual(new[] { 1, 2, 3, 4 }, Array.ConvertAll(board.scores, s => s.rank));
            Assert.AreEqual(4u, board.maxRange);

            bool reported = false;
            Social.ReportScore(400, "Leaderboard01", ok => reported = ok);
            Assert.IsTrue(reported);
            board.LoadScores(ok => loaded = ok);
            Assert.AreEqual(new long[] { 300, 255, 55, 10, 400 }, Array.ConvertAll(board.scores, s => s.value), "the array keeps its order");
            Assert.AreEqual(new[] { 2, 3, 4, 5, 1 }, Array.ConvertAll(board.scores, s => s.rank));
            Assert.AreEqual(400, board.localUserScore.value, "the signed-in user's entry");
        }

        [Test]
        public void ProgressUpdatesOnlyUpwardsAndUnknownIdsFail()
        {
            SignIn();
            bool ok = false;
            Social.ReportProgress("Achievement01", 50.0, r => ok = r);
            Social.ReportProgress("Achievement01", 100.0, r => ok = r);
            Social.ReportProgress("Achievement02", 100.0, r => ok = r);
            Social.ReportProgress("Achievement02", 50.0, r => ok = r);
            Assert.IsTrue(ok);
            IAchievement[] achievements = null;
            Social.LoadAchievements(a => achievements = a);
            Assert.AreEqual(new[] { "Achievement01", "Achievement02", "Achievement02" }, Array.ConvertAll(achievements, a => a.id));
            Assert.IsTrue(achievements[0].completed);
            Assert.AreEqual(100.0, achievements[0].percentCompleted);
            Assert.AreEqual(50.0, achievements[2].percentCompleted, "a lower report adds a second entry");

            LogCapture.Start();
            Social.ReportProgress("NoSuchAchievement", 1.0, r => ok = r);
            StringAssert.Contains("not found", LogCapture.Stop());
            Assert.IsFalse(ok);
        }

        [Test]
        public void UsersAreFoundByIdAndANullCallbackIsSkipped()
        {
            SignIn();
            IUserProfile[] found = null;
            Social.LoadUsers(new[] { "1004", "1001", "nobody" }, u => found = u);
            Assert.AreEqual(new[] { "Sam", "Fred" }, Array.ConvertAll(found, u => u.userName));
            Assert.DoesNotThrow(() => Social.LoadUsers(new[] { "1001" }, null));
            bool friends = false;
            Social.localUser.LoadFriends(ok => friends = ok);
            Assert.IsTrue(friends);
            Assert.AreEqual(3, Social.localUser.friends.Length);
            Assert.AreEqual(UserState.Online, Social.localUser.friends[0].state);
        }
    }

    [TestFixture]
    public class SocialDataTests
    {
        [Test]
        public void NewObjectsCarryTheirDefaults()
        {
            Leaderboard board = new Leaderboard();
            Assert.AreEqual(1, board.range.from);
            Assert.AreEqual(10, board.range.count);
            Assert.AreEqual(TimeScope.AllTime, board.timeScope);
            Assert.AreEqual(UserScope.Global, board.userScope);
            Assert.AreEqual(0, board.scores.Length);
            Assert.AreEqual(0, board.GetUserFilter().Length);

            Achievement achievement = new Achievement();
            Assert.AreEqual(0.0, achievement.percentCompleted);
            Assert.IsFalse(achievement.completed);
            Assert.AreEqual(DateTime.MinValue, achievement.lastReportedDate);

            Score score = new Score("board", 7);
            Assert.AreEqual(-1, score.rank);
            Assert.AreEqual("", score.formattedValue);

            LocalUser user = new LocalUser();
            Assert.IsFalse(user.authenticated);
            Assert.AreEqual(0, user.friends.Length);
            Assert.AreEqual(UserState.Offline, user.state);
        }

        [Test]
        public void ScoreRecordsKeepTheirLowWordUnsigned()
        {
            var cases = new[] {
                new { low = -1, high = 0, value = 4294967295L },
                new { low = unchecked((int)0x80000000), high = 0, value = 2147483648L },
                new { low = 5, high = 1, value = 4294967301L },
                new { low = -1, high = -1, value = -1L },
            };
            foreach (var c in cases)
            {
                GcScoreData data = new GcScoreData();
                data.m_ValueLow = c.low;
                data.m_ValueHigh = c.high;
                data.m_Category = "board";
                Score score = data.ToScore();
                Assert.AreEqual(c.value, score.value, "low " + c.low + " high " + c.high);
                Assert.AreEqual(new DateTime(1970, 1, 1), score.date);
            }
        }

        [Test]
        public void AchievementRecordsConvertFlagsAndDates()
        {
            GcAchievementData data = new GcAchievementData();
            data.m_Identifier = "a";
            data.m_PercentCompleted = 42.5;
            data.m_Completed = 2;
            data.m_LastReportedDate = 86400;
            Achievement achievement = data.ToAchievement();
            Assert.IsTrue(achievement.completed, "any non-zero value");
            Assert.IsFalse(achievement.hidden);
            Assert.AreEqual(new DateTime(1970, 1, 2), achievement.lastReportedDate);
            GcUserProfileData profile = new GcUserProfileData();
            profile.isFriend = 2;
            Assert.IsFalse(profile.ToUserProfile().isFriend, "only 1 is a friend");
        }
    }
}

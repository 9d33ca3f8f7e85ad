using System;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.SocialPlatforms;
using NorvoEngine.SocialPlatforms.GameCenter;

namespace NorvoTests
{
    // The managed Game Center platform over the native layer and the local Game Center, whose answers
    // come from a worker thread and reach scripts one callback a frame.
    [TestFixture]
    public class GameCenterPlatformTests
    {
        static void RunFramesUntil(Func<bool> done)
        {
            for (int frame = 0; frame < 600 && !done(); ++frame)
            {
                Frames.Run(1);
                Thread.Sleep(2);
            }
            Assert.IsTrue(done(), "no answer within 600 frames");
        }

        static GameCenterPlatform SignedIn()
        {
            var platform = new GameCenterPlatform();
            bool? signedIn = null;
            platform.Authenticate(platform.localUser, ok => signedIn = ok);
            RunFramesUntil(() => signedIn.HasValue);
            Assert.IsTrue(signedIn.Value);
            return platform;
        }

        [Test]
        public void SigningInFillsTheLocalUserAndASecondSignInAnswersAtOnce()
        {
            GameCenterPlatform platform = SignedIn();
            Assert.IsTrue(platform.localUser.authenticated);
            Assert.AreEqual("Me", platform.localUser.userName);
            Assert.AreEqual("G:1000", platform.localUser.id);

            bool? again = null;
            platform.Authenticate(platform.localUser, ok => again = ok);
            Assert.AreEqual(true, again, "already signed in: answered before returning");
        }

        [Test]
        public void AReportedScoreIsLoadedIntoALeaderboardWithItsFullValue()
        {
            string category = "board" + Guid.NewGuid().ToString("N");
            GameCenterSetup.UseBoards(new[] { category });
            GameCenterPlatform platform = SignedIn();
            bool? reported = null;
            platform.ReportScore(4294967295L, category, ok => reported = ok);
            RunFramesUntil(() => reported.HasValue);
            Assert.IsTrue(reported.Value);

            ILeaderboard board = platform.CreateLeaderboard();
            board.id = category;
            bool? loaded = null;
            platform.LoadScores(board, ok => loaded = ok);
            RunFramesUntil(() => loaded.HasValue);
            Assert.IsTrue(loaded.Value);
            Assert.IsFalse(platform.GetLoading(board));
            Assert.AreEqual(1, board.scores.Length);
            Assert.AreEqual(4294967295L, board.scores[0].value);
            Assert.AreEqual(1, board.scores[0].rank);
            Assert.AreEqual("G:1000", board.scores[0].userID);
        }
    }
}

using System;
using System.Reflection;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.SocialPlatforms;
using NorvoEngine.SocialPlatforms.GameCenter;
using NorvoEngine.SocialPlatforms.Impl;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Runs an action once, in the painting pass of the next GUI event: added after the views, it is
    // painted before them, so what it changes lands between a view's layout and its repaint.
    public class BetweenPassesScript : MonoBehaviour
    {
        public Action onRepaint;

        void OnGUI()
        {
            if (Event.current.type != EventType.Repaint || onRepaint == null)
                return;
            Action action = onRepaint;
            onRepaint = null;
            action();
        }
    }

    // A platform whose achievements arrive when the test delivers them.
    sealed class HeldPlatform : ISocialPlatform
    {
        public Action<IAchievement[]> pendingAchievements;

        public ILocalUser localUser { get { return null; } }
        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback) { callback(new IAchievementDescription[0]); }
        public void LoadAchievements(Action<IAchievement[]> callback) { pendingAchievements = callback; }
        public void LoadScores(string leaderboardID, Action<IScore[]> callback) { callback(new IScore[0]); }
        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback) { throw new NotSupportedException(); }
        public void ReportProgress(string achievementID, double progress, Action<bool> callback) { throw new NotSupportedException(); }
        public IAchievement CreateAchievement() { throw new NotSupportedException(); }
        public void ReportScore(long score, string board, Action<bool> callback) { throw new NotSupportedException(); }
        public ILeaderboard CreateLeaderboard() { throw new NotSupportedException(); }
        public void ShowAchievementsUI() { throw new NotSupportedException(); }
        public void ShowLeaderboardUI() { throw new NotSupportedException(); }
        public void Authenticate(ILocalUser user, Action<bool> callback) { throw new NotSupportedException(); }
        public void LoadFriends(ILocalUser user, Action<bool> callback) { throw new NotSupportedException(); }
        public void LoadScores(ILeaderboard board, Action<bool> callback) { throw new NotSupportedException(); }
        public bool GetLoading(ILeaderboard board) { throw new NotSupportedException(); }
    }

    // The shell's alert view and the achievements panel draw, in every pass of one GUI event, the controls
    // that event's layout placed, whatever changes between the passes.
    [TestFixture]
    public class SocialViewTests
    {
        const BindingFlags Static = BindingFlags.NonPublic | BindingFlags.Static;
        const BindingFlags AnyInstance = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance;
        const int AlertWindow = 0x51A7;
        const int PanelWindow = 0x51A8;
        static readonly Type AlertViewType = typeof(GUI).Assembly.GetType("NorvoEngine.PlatformAlertView");
        static readonly Type PanelType = typeof(GUI).Assembly.GetType("NorvoEngine.GameCenterView");

        [DllImport("__Internal")]
        static extern void _DisplayAchievementsUnavailable();
        [DllImport("__Internal")]
        static extern void _DisplayTOUPPMessageLocal(string title, string message, string termsButton,
                                                     string privacyButton, string acceptButton);

        ISocialPlatform m_Previous;
        HeldPlatform m_Platform;
        GameObject m_Helper;

        static int ShownAlert() { return (int)AlertViewType.GetMethod("INTERNAL_GetShownAlert", Static).Invoke(null, null); }

        static int ButtonCount(int alert)
        {
            return (int)AlertViewType.GetMethod("INTERNAL_GetAlertButtonCount", Static).Invoke(null, new object[] { alert });
        }

        static void Press(int alert, int button)
        {
            Assert.IsTrue((bool)AlertViewType.GetMethod("INTERNAL_PressAlert", Static).Invoke(null, new object[] { alert, button }));
        }

        static System.Collections.IDictionary StoredWindowLayouts()
        {
            return (System.Collections.IDictionary)typeof(GUILayoutUtility).GetField("storedWindows", Static).GetValue(null);
        }

        // The entries the GUI layout laid out for a window in its last layout pass (0 without any).
        static int LaidOutEntries(int windowID)
        {
            System.Collections.IDictionary windows = StoredWindowLayouts();
            if (!windows.Contains(windowID))
                return 0;
            object cache = windows[windowID];
            object root = cache.GetType().GetField("topLevel", AnyInstance).GetValue(cache);
            var entries = (System.Collections.IList)root.GetType().GetField("entries", AnyInstance).GetValue(root);
            return entries.Count;
        }

        BetweenPassesScript Helper(Action onRepaint)
        {
            m_Helper = new GameObject("BetweenPasses");
            BetweenPassesScript helper = m_Helper.AddComponent<BetweenPassesScript>();
            helper.onRepaint = onRepaint;
            return helper;
        }

        // One frame's GUI events; answers the log they wrote.
        static string RunFrameLogged()
        {
            LogCapture.Start();
            Frames.Run(1);
            return LogCapture.Stop();
        }

        static void AssertNoLayoutMismatch(string log)
        {
            StringAssert.DoesNotContain("position in a group", log);
            StringAssert.DoesNotContain("Exception", log);
        }

        [SetUp]
        public void StartClean()
        {
            // Layouts of the views' windows from earlier tests go.
            StoredWindowLayouts().Remove(AlertWindow);
            StoredWindowLayouts().Remove(PanelWindow);
            m_Previous = Social.Active;
            m_Platform = new HeldPlatform();
            Social.Active = m_Platform;
        }

        [TearDown]
        public void EndClean()
        {
            if (m_Helper != null)
                Object.DestroyImmediate(m_Helper);
            // Every alert left is dismissed with its last button (OK, or Accept on the terms).
            for (int alert = ShownAlert(), guard = 0; alert != 0 && guard < 10; alert = ShownAlert(), ++guard)
                Press(alert, ButtonCount(alert) - 1);
            PanelType.GetMethod("INTERNAL_CloseView", Static).Invoke(null, null);
            Frames.Run(2);
            Social.Active = m_Previous;
        }

        // A plug-in call shows its alert at once; the view that draws it is made where the next frame
        // delivers plug-in work, not inside the script's call.
        [Test]
        public void AnAlertFromAPlugInCallGetsItsViewInTheNextFrameNotInTheCall()
        {
            Assert.IsNull(Object.FindObjectOfType(AlertViewType), "no view is left from before");
            _DisplayAchievementsUnavailable();
            Assert.AreNotEqual(0, ShownAlert());
            Assert.IsNull(Object.FindObjectOfType(AlertViewType), "the view was made inside the call");
            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.IsNotNull(Object.FindObjectOfType(AlertViewType), "the next frame made the view");
        }

        // Likewise the achievements panel: the call asks for it, the next frame makes one panel for every
        // request made before it, showing the newest screen.
        [Test]
        public void ThePanelIsMadeInTheNextFrameNotInTheCallAndOnceForRepeatedRequests()
        {
            Assert.IsNull(Object.FindObjectOfType(PanelType), "no panel is left from before");
            var platform = new GameCenterPlatform();
            platform.ShowAchievementsUI();
            platform.ShowAchievementsUI();
            Assert.IsNull(Object.FindObjectOfType(PanelType), "the panel was made inside the call");
            platform.ShowLeaderboardUI();
            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.AreEqual(1, Object.FindObjectsOfType(PanelType).Length, "the next frame made one panel");
            Assert.AreEqual(2, (int)PanelType.GetMethod("INTERNAL_GetOpenView", Static).Invoke(null, null),
                            "the panel shows the newest screen asked for");
        }

        // A close before the frame that would make the panel drops the request.
        [Test]
        public void APanelClosedBeforeItsFrameIsNeverMade()
        {
            new GameCenterPlatform().ShowAchievementsUI();
            PanelType.GetMethod("INTERNAL_CloseView", Static).Invoke(null, null);
            Frames.Run(2);
            Assert.IsNull(Object.FindObjectOfType(PanelType));
        }

        [Test]
        public void AnAlertWithMoreButtonsShownBetweenThePassesWaitsForTheNextEvent()
        {
            _DisplayAchievementsUnavailable();
            Frames.Run(2);
            int information = ShownAlert();
            Assert.AreEqual(1, ButtonCount(information));

            BetweenPassesScript helper = Helper(() => _DisplayTOUPPMessageLocal(
                "Terms", "By using this game you agree to the terms.", "Terms of Use", "Privacy Policy", "Accept"));
            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.IsNull(helper.onRepaint, "the terms were shown inside a painting pass");
            int terms = ShownAlert();
            Assert.AreNotEqual(information, terms);
            Assert.AreEqual(3, ButtonCount(terms));

            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.IsNotNull(Object.FindObjectOfType(AlertViewType), "the view stays for the newer alert");
        }

        [Test]
        public void AchievementsArrivingBetweenThePassesShowFromTheNextEvent()
        {
            new GameCenterPlatform().ShowAchievementsUI();
            Frames.Run(2);
            Assert.IsNotNull(m_Platform.pendingAchievements, "the panel asked for the achievements");

            Action<IAchievement[]> deliver = m_Platform.pendingAchievements;
            BetweenPassesScript helper = Helper(() => deliver(new IAchievement[] {
                new Achievement("first", 100.0, true, false, DateTime.Now), new Achievement("second", 40.0),
                new Achievement("third", 0.0) }));
            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.IsNull(helper.onRepaint, "the achievements arrived inside a painting pass");
            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.Greater(LaidOutEntries(PanelWindow), 0, "the panel is laid out with its lines");
        }

        // The panel opened behind an alert cannot be modal while the alert is; the event whose layout drops
        // the dismissed alert gives the panel its window only in the painting pass.
        [Test]
        public void ThePanelBehindADismissedAlertComesForwardWithoutALayoutMismatch()
        {
            _DisplayAchievementsUnavailable();
            Frames.Run(2);
            new GameCenterPlatform().ShowAchievementsUI();
            Frames.Run(2);
            Assert.AreEqual(0, LaidOutEntries(PanelWindow), "the alert is the one modal window");

            Press(ShownAlert(), 0);
            AssertNoLayoutMismatch(RunFrameLogged());
            AssertNoLayoutMismatch(RunFrameLogged());
            Assert.Greater(LaidOutEntries(PanelWindow), 0, "the panel has come forward");
            Assert.AreEqual(0, ShownAlert());
        }
    }
}

using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Social;
using SpriteToolkit;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The title scene of three pages, started on the main page (1), with a walker a page's width from the
    // popup spot, both music loops in the audio manager's table and the level chooser on its own object.
    [TestFixture]
    public class TitleScreenTests : TitleFixture
    {
        const float kIntroSeconds = 2.5f; // the overlay's delay and fade, and a little
        SwipePager pager;
        TitleScreenController title;
        PopupPanel popup;
        CompAnimationController walker;
        SoundManager sound;

        void MakeTitle(bool termsAccepted, bool firstShowing = true, sp2dSprite returnOverlay = null)
        {
            if (termsAccepted)
                PlayerPrefs.SetInt(TitleScreenController.kTermsKey, 1);
            TitleScreenController.introPending = firstShowing;
            sound = SoundManager.GetInstance();
            foreach (string clip in new[] { TitleScreenController.kTitleLoopClip, TitleScreenController.kFirstPageLoopClip })
                sound.AddClip(AudioClip.Create(clip, 44100, 1, 44100, false, false), clip);
            pager = MakePager(3, TitleScreenController.mainPage);
            GameObject popupObject = Make("Level chooser");
            popupObject.SetActive(false);
            popup = popupObject.AddComponent<PopupPanel>();
            GameObject walkerObject = Make("Walker");
            walker = walkerObject.AddComponent<CompAnimationController>();
            walkerObject.transform.position = new Vector3(600f, 0f, 0f);
            GameObject titleObject = Make("TitleScreenController");
            titleObject.SetActive(false);
            title = titleObject.AddComponent<TitleScreenController>();
            title.pager = pager;
            title.popup = popup;
            title.popupHost = titleObject.AddComponent<TitlePopupHost>();
            title.walker = walker;
            title.walkerFacing = walkerObject.AddComponent<CharacterFacing>();
            title.mainSpot = new Vector3(600f, 0f, 0f);
            title.popupSpot = new Vector3(1736f, 0f, 0f);
            title.returnOverlay = returnOverlay;
            titleObject.SetActive(true);
            Step(Mathf.CeilToInt(kIntroSeconds / kFrame));
        }

        [TearDown]
        public void StopSounds()
        {
            foreach (string key in new[] { TitleScreenController.kTitleLoopKey, TitleScreenController.kFirstPageLoopKey })
                sound.StopKeyed(key);
            foreach (string clip in new[] { TitleScreenController.kTitleLoopClip, TitleScreenController.kFirstPageLoopClip })
                sound.RemoveClip(clip);
        }

        float Volume(string key) { return sound.GetKeyedSource(key).volume; }

        void Swipe(float dx)
        {
            Press();
            DragBy(dx, 0f, 4);
            Release();
        }

        [Test]
        public void AFirstLaunchIgnoresSwipesUntilThePlugInAccepts()
        {
            MakeTitle(false);
            CollectionAssert.AreEqual(new[] { "Terms" }, social.calls, "the dialog was asked for");
            Swipe(-40f);
            Step(30);
            Assert.AreEqual(TitleScreenController.mainPage, pager.GetCurrentPage(), "the pager stays still");
            title.SendMessage("AcceptedTerms", "didAccept");
            Assert.AreEqual(1, PlayerPrefs.GetInt(TitleScreenController.kTermsKey));
            Assert.IsTrue(pager.IsInputEnabled());
            CollectionAssert.Contains(marketing.placements, TitleScreenController.kStartPlacement);
            Swipe(-40f);
            Step(30);
            Assert.AreEqual(TitleScreenController.popupPage, pager.GetCurrentPage());
        }

        // Only the plug-in's acceptance text, and only while the bridge has the dialog open, is consent.
        [TestCase("didDecline", true)]
        [TestCase("", true)]
        [TestCase("didAccept", false)]
        public void AnyOtherAnswerIsNoConsent(string text, bool dialogOpen)
        {
            MakeTitle(false);
            if (!dialogOpen)
                SocialSystem.OnTermsAccepted();
            LogCapture.Start();
            title.SendMessage("AcceptedTerms", text);
            StringAssert.Contains("is no acceptance", LogCapture.Stop());
            Assert.AreEqual(0, PlayerPrefs.GetInt(TitleScreenController.kTermsKey));
            Assert.IsFalse(pager.IsInputEnabled());
        }

        [Test]
        public void TheProgramsOwnDialogWaitsForAPressOnAccept()
        {
            SocialSystem.ResetForTests(null); // the program's own bridge and its plug-in
            MakeTitle(false);
            Step(Mathf.CeilToInt(kIntroSeconds / kFrame) + 2); // past the intro and a delivered message
            Assert.IsTrue(SocialSystem.IsTermsDialogOpen());
            Assert.AreEqual(0, PlayerPrefs.GetInt(TitleScreenController.kTermsKey));
            Assert.IsFalse(pager.IsInputEnabled());
        }

        [Test]
        public void SwipingBackToTheStartPageChangesNothing()
        {
            MakeTitle(true);
            float titleVolume = Volume(TitleScreenController.kTitleLoopKey);
            Assert.AreEqual(1f, titleVolume, 1e-3f, "the intro's fade-in is over");
            Press();
            DragBy(-6f, 0f, 4); // slow and short: back to the main page
            Release();
            Step(30);
            Assert.AreEqual(TitleScreenController.mainPage, pager.GetCurrentPage());
            Assert.IsFalse(title.IsWalking());
            Assert.AreEqual(600f, walker.transform.position.x, 1e-3f);
            Assert.AreEqual(titleVolume, Volume(TitleScreenController.kTitleLoopKey), 1e-4f);
            Assert.AreEqual(0f, Volume(TitleScreenController.kFirstPageLoopKey), 1e-4f);
        }

        [Test]
        public void ReachingTheFirstPageCrossFadesTheLoopsAndRequestsItsPlacementOnce()
        {
            MakeTitle(true);
            marketing.placements.Clear();
            Swipe(40f);
            Step(30);
            Assert.AreEqual(TitleScreenController.firstPage, pager.GetCurrentPage());
            Assert.AreEqual(1f, Volume(TitleScreenController.kFirstPageLoopKey), 1e-3f);
            Assert.AreEqual(0.15f, Volume(TitleScreenController.kTitleLoopKey), 1e-3f);
            Press();
            DragBy(-6f, 0f, 4); // settles on the first page again
            Release();
            Step(30);
            CollectionAssert.AreEqual(new[] { TitleScreenController.kFirstPagePlacement }, marketing.placements);
        }

        [Test]
        public void ThePopupPageOpensTheChooserWhileTheWalkerStillWalks()
        {
            MakeTitle(true);
            Swipe(-40f);
            Step(35); // settled, while the walk of 1136 units at 400 a second goes on
            Assert.AreEqual(TitleScreenController.popupPage, pager.GetCurrentPage());
            Assert.IsTrue(popup.gameObject.activeSelf, "the chooser is open");
            Assert.IsTrue(title.popupHost.IsOpen());
            Assert.IsTrue(title.IsWalking());
            Step(Mathf.CeilToInt(3f / kFrame));
            Assert.IsFalse(title.IsWalking());
            Assert.AreEqual(1736f, walker.transform.position.x, 1e-2f);
            Assert.AreEqual(Direction.Right, title.walkerFacing.direction, "faces right at the end");
        }

        [Test]
        public void ChoosingALevelStartsTheGameThroughTheLoadingScene()
        {
            MakeTitle(true);
            // As the title's scene holds it: clear and off, so it is not drawn until the game starts.
            title.startOverlay = MakeSprite("Start overlay");
            title.startOverlay.SetColor(new Color(1f, 1f, 1f, 0f));
            title.startOverlay.gameObject.SetActive(false);
            LevelRegistry registry = ScriptableObject.CreateInstance<LevelRegistry>();
            Level level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = GameProgress.kFirstLevelId;
            registry.Add(level);
            var loaded = new System.Collections.Generic.List<string>();
            var original = SceneLoader.loadLoadingScene;
            SceneLoader.loadLoadingScene = loaded.Add;
            try
            {
                Swipe(-40f);
                Step(35);
                Assert.IsTrue(popup.gameObject.activeSelf);
                popup.OnPageLevelChosen(level);
                Assert.IsFalse(pager.IsInputEnabled());
                Assert.AreSame(level, GameProgress.GetInstance().GetCurrentLevel());
                CollectionAssert.Contains(marketing.placements, TitleScreenController.kStartGamePlacement);
                Step(Mathf.CeilToInt(1.9f / kFrame));
                CollectionAssert.IsEmpty(loaded, "the overlay still fades to white");
                Assert.IsFalse(popup.gameObject.activeSelf, "the chooser closed");
                Step(Mathf.CeilToInt(0.3f / kFrame));
                CollectionAssert.AreEqual(new[] { SceneLoader.kLoadingScene }, loaded);
                Assert.AreEqual(Color.white, title.startOverlay.GetColor());
                Assert.IsTrue(title.startOverlay.gameObject.activeSelf, "the white covers the screen");
                Assert.AreEqual(level.levelKey, SceneLoader.nextScene);
            }
            finally
            {
                SceneLoader.loadLoadingScene = original;
                SceneLoader.ResetForTests();
                Object.DestroyImmediate(registry);
                Object.DestroyImmediate(level);
            }
        }

        // Back from a level the title opens on the chooser, and a swipe still leads back to the main page
        // (with its buttons): the chooser closes and the walker walks back.
        [Test]
        public void BackFromALevelTheTitleOpensOnTheChooserAndASwipeLeadsBackToTheMainPage()
        {
            MakeTitle(true, false);
            CollectionAssert.IsEmpty(social.calls, "no terms dialog on a later showing");
            Assert.AreEqual(TitleScreenController.popupPage, pager.GetCurrentPage());
            Assert.AreEqual(1736f, walker.transform.position.x, 1e-3f, "the walker waits at the chooser");
            Assert.IsTrue(popup.gameObject.activeSelf);
            Swipe(40f);
            Step(35);
            Assert.AreEqual(TitleScreenController.mainPage, pager.GetCurrentPage());
            Assert.IsTrue(title.IsWalking(), "the walker goes back to the main page");
            Assert.IsFalse(popup.gameObject.activeSelf, "the chooser closed");
        }

        // The chooser closed by its own button on its page leaves the pager free to go back.
        [Test]
        public void TheChooserClosedOnItsPageLeavesSwipesOn()
        {
            MakeTitle(true, false);
            pager.SetInputEnabled(false);
            popup.Close(true);
            Assert.IsTrue(pager.IsInputEnabled());
        }

        // Before the terms are accepted, Play opens nothing behind the dialog; it asks for the dialog only
        // when none is open.
        [Test]
        public void PlayBeforeTheTermsAreAcceptedOpensNoChooser()
        {
            MakeTitle(false);
            Assert.IsTrue(SocialSystem.IsTermsDialogOpen());
            title.playButton = null;
            title.SendMessage("OnPlayClicked");
            Assert.IsFalse(popup.gameObject.activeSelf, "no chooser behind the dialog");
            CollectionAssert.AreEqual(new[] { "Terms" }, social.calls, "the open dialog is not asked for twice");
            SocialSystem.OnTermsAccepted(); // closed without an acceptance
            title.SendMessage("OnPlayClicked");
            Assert.IsFalse(popup.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "Terms", "Terms" }, social.calls, "asked for again");
            SocialSystem.DisplayTermsDialog("", "", "", "", "");
            title.SendMessage("AcceptedTerms", "didAccept");
            title.SendMessage("OnPlayClicked");
            Assert.IsTrue(popup.gameObject.activeSelf, "accepted, Play opens the chooser");
        }

        // The white the title comes back under fades away and then goes: a clear full-screen sprite left on
        // would still be drawn over the whole title every frame.
        [Test]
        public void BackFromALevelTheReturnWhiteFadesOutAndGoes()
        {
            sp2dSprite overlay = MakeSprite("Return overlay");
            overlay.gameObject.SetActive(false);
            MakeTitle(true, false, overlay);
            Step(Mathf.CeilToInt(1.2f / kFrame));
            Assert.AreEqual(0f, overlay.GetColor().a, 1e-6f);
            Assert.IsFalse(overlay.gameObject.activeSelf);
        }

        // The toast of an achievement unlocked in the level went with the level's scene before it was done:
        // back on the title it shows again, once, and only on a return.
        [TestCase(false, 2)]
        [TestCase(true, 1)]
        public void ANoticeCutShortByTheLevelsEndShowsAgainBackOnTheTitle(bool firstShowing, int notices)
        {
            var shown = new System.Collections.Generic.List<string>();
            SocialSystem.ShowAchievementNotice += shown.Add;
            SocialSystem.UnlockAchievement(AchievementTracker.kAllLevelsAchievement);
            MakeTitle(true, firstShowing);
            Assert.AreEqual(notices, shown.Count);
            foreach (string identifier in shown)
                Assert.AreEqual(AchievementTracker.kAllLevelsAchievement, identifier);
        }

        // The level played leaves a level list in memory that the save does not hold; only a return asked
        // to open the chooser brings back the stored one.
        [TestCase(true)]
        [TestCase(false)]
        public void AReturnThatOpensTheChooserRestoresTheStoredLevelList(bool openPopupOnStart)
        {
            GameProgress progress = GameProgress.GetInstance();
            progress.AddLevel("level2", true);
            progress.Reset(); // in memory only
            TitleScreenController.openPopupOnStart = openPopupOnStart;
            try
            {
                MakeTitle(true, false);
                Assert.AreEqual(openPopupOnStart, progress.HasLevelId("level2"));
                Assert.IsTrue(progress.HasLevelId(GameProgress.kFirstLevelId));
                Assert.IsFalse(TitleScreenController.openPopupOnStart, "the request is used up");
                Assert.IsTrue(popup.gameObject.activeSelf);
            }
            finally
            {
                TitleScreenController.openPopupOnStart = false;
            }
        }

        [Test]
        public void ClearExternalFlagClearsTheRunningLoadsFlag()
        {
            MakeTitle(true);
            Assert.DoesNotThrow(() => title.ClearExternalFlag(), "no load runs");
            SceneLoader loader = Make("Loader").AddComponent<SceneLoader>();
            try
            {
                loader.externalFlag = true;
                title.ClearExternalFlag();
                Assert.IsFalse(loader.externalFlag);
            }
            finally
            {
                SceneLoader.ResetForTests();
            }
        }

        [Test]
        public void AChooserResultThatIsNoLevelIsLoggedAndChangesNothing()
        {
            MakeTitle(true);
            LogCapture.Start();
            title.OnPopupResult(null);
            StringAssert.Contains("is no level", LogCapture.Stop());
            Assert.IsTrue(pager.IsInputEnabled());
        }
    }
}

using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class ProgressPanelTests : ScreenFixture
    {
        Level level;
        LevelRecord record;
        InputBlocker blocker;
        TravelController controller;

        [SetUp]
        public void ALevelInProgress()
        {
            level = Keep(ScriptableObject.CreateInstance<Level>());
            level.levelKey = "caves";
            level.label = "The Caves";
            level.tallyC = 5;
            level.tallyB = 3;
            level.tallyD = 2;
            level.goalNames = new List<string> { "idol" };
            GameProgress.GetInstance().AddLevel(level, false);
            GameProgress.GetInstance().SetCurrentLevel(level);
            record = GameProgress.GetInstance().GetCurrentRecord();
            blocker = Make("Explorer").AddComponent<InputBlocker>();
            controller = Make("Travel").AddComponent<TravelController>();
            Keep(ScriptableObject.CreateInstance<LevelRegistry>()).Add(level);
            LoadingScreen.nextScene = "";
        }

        Level HeldLevel(string key)
        {
            Level held = Keep(ScriptableObject.CreateInstance<Level>());
            held.levelKey = key;
            held.sceneName = key + "Scene";
            LevelRegistry.Instance.Add(held);
            GameProgress.GetInstance().AddLevel(held, false);
            return held;
        }

        // found1 opened objects; found2 split over pickups, covered rooms, doors and the one goal.
        void Find(int found1, int pickups, int rooms, int doors, bool goal, bool bonus)
        {
            for (int i = 0; i < found1; ++i)
                record.openedObjects.Add("object" + i);
            for (int i = 0; i < pickups; ++i)
                record.collectedPickups.Add("pickup" + i);
            for (int i = 0; i < rooms; ++i)
                record.coveredRoomsVisited.Add(i);
            for (int i = 0; i < doors; ++i)
                record.openedDoors.Add("door" + i);
            if (goal)
                record.resolvedObjects.Add("idol");
            record.completed = bonus;
        }

        ProgressPanel MakePanel()
        {
            GameObject holder = Make("Progress");
            holder.SetActive(false);
            ProgressPanel panel = holder.AddComponent<ProgressPanel>();
            panel.controller = controller;
            panel.percentText = Make("Percent", holder.transform).AddComponent<sp2dTextMesh>();
            panel.counterText1 = Make("Counter 1", holder.transform).AddComponent<sp2dTextMesh>();
            panel.counterText2 = Make("Counter 2", holder.transform).AddComponent<sp2dTextMesh>();
            panel.completedA = Make("Completed A", holder.transform);
            panel.completedB = Make("Completed B", holder.transform);
            panel.popupButton = MakeButton("Where to", holder.transform);
            panel.travelButton = MakeButton("Go", holder.transform);
            panel.showJingle = Keep(AudioClip.Create("Show", 44100, 1, 44100, false, false));
            panel.completionJingle = Keep(AudioClip.Create("Complete", 44100, 1, 44100, false, false));
            panel.closingJingle = Keep(AudioClip.Create("Close", 44100, 1, 44100, false, false));
            return panel;
        }

        [Test]
        public void ThreeAndFourOfFiveAndFiveShow63Percent()
        {
            Find(3, 2, 1, 0, true, false);
            ProgressPanel panel = MakePanel();
            panel.Show(false);
            Assert.AreEqual("63" + ProgressPanel.kPercentSign, panel.percentText.GetText());
            Assert.AreEqual("3" + ProgressPanel.kSeparator + "5", panel.counterText1.GetText());
            Assert.AreEqual("4" + ProgressPanel.kSeparator + "5", panel.counterText2.GetText());
            Assert.IsTrue(panel.percentText.gameObject.activeSelf);
            Assert.IsFalse(panel.completedA.activeSelf);
        }

        [TestCase(false, 10f / 11f, false)]
        [TestCase(true, 1f, true)]
        public void OnlyTheBonusCompletesTheLevel(bool bonus, float fraction, bool completed)
        {
            Find(5, 2, 1, 1, true, bonus);
            ProgressPanel panel = MakePanel();
            panel.Show(true);
            Assert.AreEqual(fraction, panel.fraction, 1e-6f);
            Assert.AreEqual(completed, panel.completedA.activeSelf);
            Assert.AreEqual(completed, panel.completedB.activeSelf);
            Assert.AreEqual(!completed, panel.percentText.gameObject.activeSelf);
            Assert.AreEqual(completed ? 3 : 2, sound.activeSources.Count, "the completion jingle only when complete");
        }

        [Test]
        public void ShowingAVisiblePanelPlaysNoSound()
        {
            ProgressPanel panel = MakePanel();
            panel.Show(true);
            int playing = sound.activeSources.Count;
            panel.Show(true);
            Assert.AreEqual(playing, sound.activeSources.Count);
        }

        [Test]
        public void TheTravelButtonGoesStraightToTheDestinationAndTheTravelHoldsTheBlock()
        {
            Level next = HeldLevel("tower");
            controller.destination = next;
            ProgressPanel panel = MakePanel();
            panel.Show(false);
            Tap(panel.travelButton);
            Frames.Run(2, kFrame);
            Assert.AreEqual("tower", controller.lastTarget);
            Assert.AreSame(next, GameProgress.GetInstance().GetCurrentLevel());
            Assert.IsFalse(panel.gameObject.activeSelf);
            Assert.AreEqual("towerScene", LoadingScreen.nextScene);
            Assert.IsTrue(blocker.IsBlocked(), "the travel keeps input blocked until the scene is left");
        }

        // A level the progress holds is travelled to by its scene, none goes to the title; a level the
        // progress does not hold (still locked) is not travelled to and leaves input free.
        [TestCase("tower", true, "towerScene")]
        [TestCase(null, false, TravelController.kTitleScene)]
        [TestCase("vault", false, "")]
        public void TheTravelRoutineLeavesForTheTargetsScene(string key, bool held, string scene)
        {
            if (held)
                HeldLevel(key);
            else if (key != null)
            {
                Level locked = Keep(ScriptableObject.CreateInstance<Level>());
                locked.levelKey = key;
                LevelRegistry.Instance.Add(locked);
            }
            controller.StartCoroutine(controller.TravelRoutine(key));
            Frames.Run(2, kFrame);
            Assert.AreEqual(scene, LoadingScreen.nextScene);
            Assert.AreEqual(scene != "", blocker.IsBlocked());
            Assert.AreEqual(scene != "", controller.travelling);
        }

        // The sign shows the panel and a second tap puts it away; once a travel is under way it does
        // nothing.
        [Test]
        public void TheSignTogglesThePanelUntilATravelStarts()
        {
            ProgressPanel panel = MakePanel();
            controller.panel = panel;
            controller.sign = MakeButton("Sign", controller.transform);
            controller.enabled = false;
            controller.enabled = true;
            Tap(controller.sign);
            Assert.IsTrue(panel.gameObject.activeSelf);
            Tap(controller.sign);
            Assert.IsFalse(panel.gameObject.activeSelf);
            controller.StartCoroutine(controller.TravelRoutine(null));
            Tap(controller.sign);
            Assert.IsFalse(panel.gameObject.activeSelf);
        }

        PopupPanel MakePopupPool()
        {
            GameObject prefab = Make(PopupPanel.kPoolName);
            prefab.SetActive(false);
            prefab.AddComponent<PopupPanel>();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);
            foreach (PopupPanel popup in poolObject.GetComponentsInChildren<PopupPanel>(true))
                return popup;
            return null;
        }

        [Test]
        public void ThePopupButtonAsksWithInputBlockedUntilThePopupCloses()
        {
            PopupPanel popup = MakePopupPool();
            level.tallyA = 2;
            ProgressPanel panel = MakePanel();
            panel.Show(false);
            Tap(panel.popupButton);
            Assert.IsTrue(popup.gameObject.activeSelf);
            Assert.IsTrue(popup.closable);
            Assert.AreEqual(2, popup.openPageNumber, "the level's own page");
            Assert.IsTrue(blocker.IsBlocked());
            Assert.IsFalse(panel.travelButton.enabled);

            popup.Close(true);
            Assert.IsFalse(blocker.IsBlocked());
            Assert.IsTrue(panel.travelButton.enabled);
            Assert.IsTrue(panel.gameObject.activeSelf);
        }

        [Test]
        public void AChoiceInThePopupTravelsAndClosesItWithAnimation()
        {
            PopupPanel popup = MakePopupPool();
            controller.askFromFirstPage = true;
            level.tallyA = 2;
            ProgressPanel panel = MakePanel();
            panel.Show(false);
            Tap(panel.popupButton);
            Assert.AreEqual(0, popup.openPageNumber);
            popup.OnPageLevelChosen(null);
            Frames.Run(1, kFrame);
            Assert.AreEqual("", controller.lastTarget, "no destination");
            Assert.IsFalse(panel.gameObject.activeSelf);
            Wait(0.25f);
            Assert.IsFalse(popup.gameObject.activeSelf);
            Assert.AreEqual(TravelController.kTitleScene, LoadingScreen.nextScene, "none goes to the title");
        }
    }
}

using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // A room's question asked through the pooled two-choice popup.
    [TestFixture]
    public class ChoicePromptTests : WorldSaveFixture
    {
        const float kFrame = 0.05f;
        ExplorationManager manager;
        ChoicePrompt prompt;
        GameObject shut;
        GameObject open;

        sp2dUIItem MakeButton(string name, Transform parent)
        {
            return Make(name, parent).AddComponent<sp2dUIItem>();
        }

        static void Tap(sp2dUIItem item)
        {
            item.Press(new sp2dUITouch());
            item.Release();
        }

        [SetUp]
        public void MakeRoomWithAWindow()
        {
            PlayLevel("market");
            RoomArrivalTrigger.WorldBusy = false;
            GameObject prefab = Make(TwoChoicePopup.kPoolName);
            prefab.SetActive(false);
            TwoChoicePopup template = prefab.AddComponent<TwoChoicePopup>();
            template.firstChoiceItem = MakeButton("Open it", prefab.transform);
            template.secondChoiceItem = MakeButton("Leave it", prefab.transform);
            template.closeItem = MakeButton("Close", prefab.transform);
            template.anchor = Make("Anchor").AddComponent<CameraAnchor>();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            poolObject.AddComponent<ObjectPool>().preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);

            GameObject level = Make("Level");
            level.AddComponent<LevelLayout>();
            manager = level.AddComponent<ExplorationManager>();
            manager.UpdateInputState();
            Assert.IsTrue(manager.IsFreeForTap());

            GameObject window = Make("Window");
            window.SetActive(false);
            shut = Make("Shut", window.transform);
            open = Make("Open", window.transform);
            prompt = window.AddComponent<ChoicePrompt>();
            prompt.tapItem = window.AddComponent<sp2dUIItem>();
            prompt.answerKey = "window-open";
            prompt.twoChoices = true;
            prompt.answeredObjects.Add(open);
            prompt.unansweredObjects.Add(shut);
            window.SetActive(true);
        }

        [TearDown]
        public void FreeTheWorld() { RoomArrivalTrigger.WorldBusy = false; }

        static TwoChoicePopup Shown()
        {
            foreach (TwoChoicePopup popup in Object.FindObjectsOfType<TwoChoicePopup>())
                if (popup.gameObject.activeInHierarchy)
                    return popup;
            return null;
        }

        [Test]
        public void TheSecondChoiceLeavesItUnansweredAndTheFirstKeepsTheAnswer()
        {
            Assert.IsFalse(open.activeSelf);
            Tap(prompt.tapItem);
            TwoChoicePopup popup = Shown();
            Assert.IsNotNull(popup, "a tap asks through the two-choice popup");
            Assert.IsTrue(prompt.IsAsking());
            Assert.IsFalse(manager.IsFreeForTap(), "the world takes no tap while it asks");
            Tap(prompt.tapItem);
            Assert.AreSame(popup, Shown(), "a second tap asks nothing more");

            Tap(popup.secondChoiceItem);
            Assert.IsTrue(prompt.IsAsking(), "the popup is still closing");
            Frames.Run(5, kFrame);
            Assert.IsNull(Shown(), "the second choice closed it");
            Assert.IsFalse(prompt.IsAsking());
            Assert.IsTrue(manager.IsFreeForTap(), "closed, the world is free again");
            Assert.IsFalse(Progress.IsDoneEvent("window-open"));
            Assert.IsTrue(shut.activeSelf);

            Tap(prompt.tapItem);
            popup = Shown();
            Tap(popup.closeItem);
            Frames.Run(5, kFrame);
            Assert.IsFalse(Progress.IsDoneEvent("window-open"), "the close cross answers nothing");
            Assert.IsTrue(manager.IsFreeForTap());

            Tap(prompt.tapItem);
            popup = Shown();
            Tap(popup.firstChoiceItem);
            Assert.IsTrue(Progress.IsDoneEvent("window-open"), "the first choice keeps the answer at once");
            Assert.IsTrue(open.activeSelf);
            Assert.IsFalse(shut.activeSelf);
            Frames.Run(5, kFrame);
            Assert.IsNull(Shown(), "the first choice closed it");
            Assert.IsTrue(manager.IsFreeForTap());

            Tap(prompt.tapItem);
            Assert.IsNull(Shown(), "an answered window asks no more");
        }
    }
}

using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class ChoicePopupTests : ScreenFixture
    {
        [SetUp]
        public void PoolWithAChoicePopup()
        {
            GameObject prefab = Make(ChoicePopup.kPrefabName);
            prefab.SetActive(false);
            ChoicePopup template = prefab.AddComponent<ChoicePopup>();
            template.firstButton = MakeButton("First", prefab.transform);
            template.secondButton = MakeButton("Second", prefab.transform);
            template.closeButton = MakeButton("Close", prefab.transform);
            template.firstLabel = Make("First Label", prefab.transform).AddComponent<sp2dTextMesh>();
            template.secondLabel = Make("Second Label", prefab.transform).AddComponent<sp2dTextMesh>();
            template.titleText = Make("Title", prefab.transform).AddComponent<sp2dTextMesh>();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);
        }

        static List<string> Record(ChoicePopup popup, string tag)
        {
            var seen = new List<string>();
            popup.Confirmed += () => seen.Add(tag + " confirmed");
            popup.Cancelled += () => seen.Add(tag + " cancelled");
            return seen;
        }

        [TestCase(0, "confirmed")]
        [TestCase(1, "cancelled")]
        [TestCase(2, "cancelled")]
        public void EachButtonAnswersOnceAfterTheExitAnimationAndThePopupGoesBack(int button, string answer)
        {
            ChoicePopup popup = ChoicePopup.Show("Leave?", "yes", "no");
            Assert.AreEqual("Leave?", popup.titleText.GetText());
            Assert.AreEqual("YES", popup.firstLabel.GetText());
            List<string> seen = Record(popup, "popup");
            sp2dUIItem item = new[] { popup.firstButton, popup.secondButton, popup.closeButton }[button];
            Tap(item);
            Tap(item);
            Assert.IsEmpty(seen, "after the exit animation");
            Wait(0.2f);
            CollectionAssert.AreEqual(new[] { "popup " + answer }, seen);
            Assert.IsFalse(popup.gameObject.activeSelf, "back in the pool");
        }

        [Test]
        public void AReusedPopupHasNoSubscribersOfItsLastUse()
        {
            ChoicePopup popup = ChoicePopup.Show("A", "1", "2");
            List<string> first = Record(popup, "first");
            Tap(popup.firstButton);
            Wait(0.2f);
            ChoicePopup again = ChoicePopup.Show("B", "1", "2");
            Assert.AreSame(popup, again);
            List<string> second = Record(again, "second");
            Tap(again.secondButton);
            Wait(0.2f);
            CollectionAssert.AreEqual(new[] { "first confirmed" }, first);
            CollectionAssert.AreEqual(new[] { "second cancelled" }, second);
        }
    }
}

using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class PopupTests : ScreenFixture
    {
        ObjectPool pool;
        CameraAnchor anchor;

        [SetUp]
        public void PoolWithAPopup()
        {
            anchor = Make("Anchor").AddComponent<CameraAnchor>();
            GameObject prefab = Make(TwoChoicePopup.kPoolName);
            prefab.SetActive(false);
            TwoChoicePopup template = prefab.AddComponent<TwoChoicePopup>();
            template.firstChoiceItem = MakeButton("First", prefab.transform);
            template.secondChoiceItem = MakeButton("Second", prefab.transform);
            template.closeItem = MakeButton("Close", prefab.transform);
            template.anchor = anchor;
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);
        }

        Camera MakeCamera(string name, int mask)
        {
            Camera camera = Make(name).AddComponent<Camera>();
            camera.cullingMask = mask;
            return camera;
        }

        [Test]
        public void ThePopupBindsToTheLaterOfTwoCamerasThatDrawTheUILayer()
        {
            int ui = 1 << LayerMask.NameToLayer(TwoChoicePopup.kUILayer);
            MakeCamera("World", 1);
            Camera first = MakeCamera("UI 1", ui | 1);
            Camera second = MakeCamera("UI 2", ui);
            MakeCamera("Effects", 2);
            anchor.cachedCamera = first;
            TwoChoicePopup popup = TwoChoicePopup.Spawn();
            Assert.AreSame(second, anchor.camera);
            Assert.IsNull(anchor.cachedCamera);
            Assert.AreSame(anchor.transform, popup.transform.parent);
        }

        [Test]
        public void ChoicesReportOnlyToSubscribersAndDoNotClose()
        {
            TwoChoicePopup popup = TwoChoicePopup.Spawn();
            Tap(popup.firstChoiceItem);
            var chosen = new List<string>();
            popup.FirstChosen += () => chosen.Add("first");
            popup.SecondChosen += () => chosen.Add("second");
            Tap(popup.secondChoiceItem);
            Tap(popup.firstChoiceItem);
            CollectionAssert.AreEqual(new[] { "second", "first" }, chosen);
            Wait(0.3f);
            Assert.IsTrue(popup.gameObject.activeSelf);
        }

        [Test]
        public void ClosedComesAfterTheHideDelayAndBeforeTheDespawn()
        {
            TwoChoicePopup popup = TwoChoicePopup.Spawn();
            var seen = new List<string>();
            popup.Closed += () => seen.Add("closed while " + (popup.gameObject.activeSelf ? "active" : "pooled"));
            Tap(popup.closeItem);
            popup.Close();
            Wait(0.15f);
            Assert.IsEmpty(seen);
            Wait(0.05f);
            CollectionAssert.AreEqual(new[] { "closed while active" }, seen, "once, before the despawn");
            Assert.IsFalse(popup.gameObject.activeSelf);
            Assert.AreSame(pool.transform, popup.transform.parent);
            Tap(popup.firstChoiceItem);
        }
    }
}

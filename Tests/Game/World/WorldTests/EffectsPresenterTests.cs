using NUnit.Framework;
using NorvoEngine;
using Battle;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class EffectsPresenterTests : SceneFixture
    {
        const float kFrame = 0.25f; // seconds per test frame
        // The game's text prefab is cream, not white.
        static readonly Color kMadeColor = new Color(1f, 0.95f, 0.8f, 1f);
        ObjectPool pool;
        ScreenLayers layers;
        EffectsPresenter presenter;

        GameObject Prefab(string name, System.Type component)
        {
            GameObject prefab = Make(name);
            prefab.AddComponent(component);
            prefab.SetActive(false);
            return prefab;
        }

        [SetUp]
        public void MakeScene()
        {
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            GameObject text = Prefab(EffectsPresenter.kTextPrefab, typeof(sp2dTextMesh));
            text.GetComponent<sp2dTextMesh>().SetColor(kMadeColor);
            pool.preloads.Add(new PoolPreloadEntry { prefab = text, count = 4 });
            foreach (string name in new[] { EffectsPresenter.kEffectAPrefab, EffectsPresenter.kEffectBPrefab,
                                            EffectsPresenter.kEffectCPrefab })
            {
                GameObject effect = Prefab(name, typeof(OverlayEffect));
                if (name == EffectsPresenter.kEffectBPrefab)
                    effect.AddComponent<Animator>();
                pool.preloads.Add(new PoolPreloadEntry { prefab = effect, count = 2 });
            }
            poolObject.SetActive(true);
            layers = Make("Layers").AddComponent<ScreenLayers>();
            layers.anchor1 = Make("Anchor 1").transform;
            layers.anchor2 = Make("Anchor 2").transform;
            presenter = EffectsPresenter.GetInstance();
            Assert.AreEqual(EffectsPresenter.kPresenterName, presenter.name);
            Assert.AreSame(presenter, EffectsPresenter.GetInstance());
        }

        [TearDown]
        public void DropPresenter()
        {
            Time.timeScale = 1f;
            foreach (sp2dTextMesh mesh in Object.FindObjectsOfType<sp2dTextMesh>())
                Object.DestroyImmediate(mesh.gameObject);
            foreach (OverlayEffect effect in Object.FindObjectsOfType<OverlayEffect>())
                Object.DestroyImmediate(effect.gameObject);
            Object.DestroyImmediate(presenter.gameObject);
        }

        sp2dTextMesh Shown(string text) { return presenter.GetShownText(text); }

        [Test]
        public void AShownTextIsKeptWithoutForceAndReplacedWithIt()
        {
            presenter.ShowText("Miss", 7, Vector3.zero, 0f, false, "HUD");
            sp2dTextMesh first = Shown("Miss");
            presenter.ShowText("Miss", 1, Vector3.one, 0f, false, "HUD");
            Assert.AreSame(first, Shown("Miss"));
            presenter.ShowText("Miss", 1, Vector3.one, 0f, true, "HUD");
            Assert.AreNotSame(first, Shown("Miss"));
            Frames.Run(1);
            Assert.IsFalse(first.gameObject.activeSelf, "the replaced mesh went back to the pool");
        }

        [TestCase(7, "Anchor 1")]
        [TestCase(6, "Anchor 2")]
        [TestCase(3, null)]
        public void ATextIsPlacedByItsTypeInFrontAtMinus400(int type, string parent)
        {
            presenter.ShowText("Hit", type, new Vector3(4, 5, 6), 0f, false, "HUD");
            sp2dTextMesh mesh = Shown("Hit");
            Transform expected = parent == null ? null : (parent == "Anchor 1" ? layers.anchor1 : layers.anchor2);
            Assert.AreSame(expected, mesh.transform.parent);
            Assert.AreEqual(new Vector3(4, 5, -400), mesh.transform.localPosition);
            Assert.AreEqual("Hit", mesh.GetText());
        }

        [TestCase(-1)]
        [TestCase(9)]
        public void AnUnknownTextTypeIsRefusedWithAnError(int type)
        {
            LogCapture.Start();
            presenter.ShowText("Odd", type, Vector3.zero, 0f, false, "HUD");
            StringAssert.Contains("no text type " + type, LogCapture.Stop());
            Assert.IsNull(Shown("Odd"));
        }

        [Test]
        public void HidingATextFreesOnlyItsOwnType()
        {
            presenter.ShowText("Zero", 0, Vector3.zero, 0f, false, "HUD");
            presenter.ShowText("Seven", 7, Vector3.zero, 0f, false, "HUD");
            presenter.HideText("Seven");
            presenter.ShowText("Zero again", 0, Vector3.zero, 0f, false, "HUD");
            Assert.IsNull(Shown("Zero"), "type 0 was still taken, so its text was replaced");
        }

        [Test]
        public void ATextWithoutDurationNeverFades()
        {
            presenter.ShowText("Stay", 0, Vector3.zero, 0f, false, "HUD");
            Frames.Run(20, kFrame);
            Assert.IsNotNull(Shown("Stay"));
            Assert.AreEqual(kMadeColor, Shown("Stay").GetColor());
        }

        [Test]
        public void ATimedTextFadesOnRealTimeWhilePaused()
        {
            presenter.ShowText("Paused", 0, Vector3.zero, 1f, false, "HUD");
            sp2dTextMesh mesh = Shown("Paused");
            Time.timeScale = 0f;
            Frames.Run(4, kFrame);
            Assert.IsNotNull(Shown("Paused"), "1 s has just passed");
            Frames.Run(3, kFrame);
            Assert.IsNull(Shown("Paused"));
            Assert.AreEqual(kMadeColor, mesh.GetColor(), "pooled again in the prefab's colour");
        }

        // However the last text left its mesh, the next one drawn in it has the prefab's colour.
        [TestCase("hidden")]
        [TestCase("faded")]
        [TestCase("replaced")]
        public void ATextInAReusedMeshHasThePrefabsColour(string end)
        {
            presenter.ShowText("Before", 7, Vector3.zero, end == "faded" ? 1f : 0f, false, "HUD");
            sp2dTextMesh before = Shown("Before");
            if (end == "hidden")
                presenter.HideText("Before");
            else if (end == "faded")
                Frames.Run(7, kFrame);
            else
                presenter.ShowText("Between", 7, Vector3.zero, 0f, false, "HUD");
            Assert.IsNull(Shown("Before"));
            Frames.Run(1);
            sp2dTextMesh after = null;
            for (int i = 0; i < 4 && after != before; ++i)
            {
                presenter.ShowText("After " + i, i, Vector3.zero, 0f, false, "HUD");
                after = Shown("After " + i);
            }
            Assert.AreSame(before, after, "the pool gave the mesh out again");
            Assert.AreEqual(kMadeColor, after.GetColor());
        }

        [Test]
        public void ReplacingATextOfOneTypeLeavesTheTimerOfAnother()
        {
            presenter.ShowText("Timed", 1, Vector3.zero, 1f, false, "HUD");
            presenter.ShowText("First", 2, Vector3.zero, 0f, false, "HUD");
            presenter.ShowText("Second", 2, Vector3.zero, 0f, false, "HUD");
            Assert.IsNull(Shown("First"));
            Frames.Run(8, kFrame);
            Assert.IsNull(Shown("Timed"), "its own routine still hid it");
            Assert.IsNotNull(Shown("Second"));
        }

        [Test]
        public void AnAnchoredEffectSitsAtTheAnchorPlusOffsetInFront()
        {
            Transform anchor = Make("Anchor").transform;
            anchor.position = new Vector3(10, 20, 5);
            presenter.ShowEffectA(2, new Vector3(1, 2, 3), anchor, 4, "FX");
            OverlayEffect effect = presenter.GetEffectA();
            Assert.AreEqual(new Vector3(11, 22, -425), effect.transform.position);
            Assert.IsTrue(effect.gameObject.activeSelf);
            Assert.AreEqual(2, effect.kind);
            Assert.AreEqual(4, effect.variant);
            presenter.ShowEffectA(1, new Vector3(1, 2, 3), null, 0, "FX");
            Assert.AreEqual(new Vector3(1, 2, 3), presenter.GetEffectA().transform.position);
        }

        [Test]
        public void EffectBPlaysAtTheGivenSpeedAndANewOneReplacesIt()
        {
            presenter.ShowEffectB(3, Vector3.zero, null, 1, 2.5f, "FX");
            OverlayEffect first = presenter.GetEffectB();
            Assert.AreEqual(2.5f, first.GetComponent<Animator>().speed);
            presenter.ShowEffectB(3, Vector3.zero, null, 1, 1f, "FX");
            Assert.AreNotSame(first, presenter.GetEffectB());
            Frames.Run(1);
            Assert.IsFalse(first.gameObject.activeSelf, "the replaced one went back to the pool");
        }

        // A screen over the room covers a layer; the pause menu may stand over the badge screen, both covering
        // the prompts' layer: the prompt's words and hand stay hidden until both are put away, and a part of
        // the hand that was off (a drag's glow) stays off.
        [Test]
        public void CoveredLayersHideTheirTextsAndEffectsUntilTheLastCoverGoes()
        {
            presenter.ShowText("Tap your leader", 7, Vector3.zero, -1f, false, "Prompt");
            presenter.ShowEffectB(2, Vector3.zero, null, 0, 1f, "Prompt");
            presenter.ShowEffectA(1, Vector3.zero, null, 0, "Tutorial");
            OverlayEffect hand = presenter.GetEffectB();
            Renderer finger = new GameObject("Finger").AddComponent<SkinnedMeshRenderer>();
            Renderer glow = new GameObject("Glow").AddComponent<SkinnedMeshRenderer>();
            finger.transform.parent = hand.transform;
            glow.transform.parent = hand.transform;
            glow.enabled = false;
            // The test's text prefab has no renderer of its own.
            Renderer words = Shown("Tap your leader").gameObject.AddComponent<SkinnedMeshRenderer>();
            Renderer other = new GameObject("Other Hand").AddComponent<SkinnedMeshRenderer>();
            other.transform.parent = presenter.GetEffectA().transform;

            presenter.SetLayerCovered("Prompt", true);
            presenter.SetLayerCovered("Prompt", true);
            Assert.IsFalse(words.enabled);
            Assert.IsFalse(finger.enabled);
            Assert.IsTrue(other.enabled, "an effect on a layer not covered is drawn");
            presenter.SetLayerCovered("Prompt", false);
            Assert.IsFalse(words.enabled, "the other screen still covers the layer");
            Assert.IsFalse(finger.enabled);
            presenter.SetLayerCovered("Prompt", false);
            Assert.IsTrue(words.enabled);
            Assert.IsTrue(finger.enabled);
            Assert.IsFalse(glow.enabled, "what was off stays off");
            presenter.SetLayerCovered("Prompt", false);
            presenter.SetLayerCovered("Prompt", true);
            Assert.IsFalse(finger.enabled, "uncovering an uncovered layer does not count against the next cover");
            presenter.SetLayerCovered("Prompt", false);
        }

        [Test]
        public void HidingEffectCWithFadeFreesItsSlotAtOnce()
        {
            presenter.ShowEffectC(1, Vector3.zero, null, 0, "FX");
            OverlayEffect fading = presenter.GetEffectC();
            presenter.HideEffectC(true);
            Assert.IsNull(presenter.GetEffectC());
            presenter.ShowEffectC(1, Vector3.zero, null, 0, "FX");
            Assert.AreNotSame(fading, presenter.GetEffectC());
            Assert.IsTrue(fading.gameObject.activeSelf, "still fading on screen");
            Frames.Run(4, kFrame);
            Assert.IsFalse(fading.gameObject.activeSelf, "back in the pool after its fade");
            presenter.HideEffectC(false);
            presenter.HideEffectB();
            presenter.HideText("nothing shown");
        }
    }
}

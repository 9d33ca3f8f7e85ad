using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class DialogueBoxTests : SceneFixture
    {
        TestLanguages languages;

        [SetUp]
        public void InstallTexts()
        {
            languages = new TestLanguages(DialogueBox.kTextTable);
            var entries = new System.Collections.Generic.List<string> {"battle_hit", "Take that!"};
            foreach (string key in DialogueBox.RandomLineKeys())
            {
                entries.Add(key);
                entries.Add("Random " + key);
            }
            languages.Table("EN", DialogueBox.kTextTable, entries.ToArray());
            languages.Install();
            DialogueBox.ResetToggleForTests();
        }

        [TearDown]
        public void RestoreTexts()
        {
            TestLanguages.Restore();
            DialogueBox.ResetToggleForTests();
        }

        // An inactive box with five styles, each a styled object with an animator and a text child
        // that starts with its own prefab text.
        DialogueBox MakeBox(string name = "Box")
        {
            GameObject root = Make(name);
            root.SetActive(false);
            DialogueBox box = root.AddComponent<DialogueBox>();
            box.lifetime = root.AddComponent<TimedRemoval>();
            box.lifetime.mode = TimedRemoval.kModePool;
            for (int i = 0; i < DialogueBox.kPortraitCount; ++i)
            {
                GameObject style = Make("Style " + i, root.transform);
                Animator animator = style.AddComponent<Animator>();
                animator.runtimeAnimatorController =
                    AnimatorHost.MakeControllerWithBaseStates(DialogueBox.kFirstToggleState, DialogueBox.kSecondToggleState);
                box.animators[i] = animator;
                sp2dTextMesh text = Make("Text " + i, style.transform).AddComponent<sp2dTextMesh>();
                text.SetText("prefab " + i);
                box.texts[i] = text;
            }
            return box;
        }

        static int ShownStyle(DialogueBox box)
        {
            int shown = -1;
            for (int i = 0; i < DialogueBox.kPortraitCount; ++i)
                if (box.texts[i].gameObject.activeSelf)
                {
                    Assert.AreEqual(-1, shown, "one text at a time");
                    shown = i;
                }
            return shown;
        }

        [TestCase(0, 1.5f)]
        [TestCase(1, 1.5f)]
        [TestCase(2, 1.5f)]
        [TestCase(3, 1.667f)]
        [TestCase(4, 2.0f)]
        public void ShowLineShowsTheStylesLocalisedLineWhereAskedForItsTime(int portrait, float lifetime)
        {
            DialogueBox box = MakeBox();
            box.ShowLine(portrait, "battle_hit", new Vector3(1, 2, 3));
            Assert.IsTrue(box.gameObject.activeSelf);
            Assert.AreEqual(portrait, box.GetPortrait());
            Assert.AreEqual(portrait, ShownStyle(box));
            Assert.AreSame(box.texts[portrait], box.GetCurrentText());
            Assert.AreSame(box.animators[portrait], box.GetCurrentAnimator());
            Assert.AreEqual("Take that!", box.texts[portrait].GetText());
            Assert.AreEqual(new Vector3(1, 2, 3), box.transform.position);
            Assert.AreEqual(lifetime, box.lifetime.delay);
        }

        [TestCase(5)]
        [TestCase(-1)]
        public void APortraitOutsideTheStylesKeepsThePreviousStyleAndLifetime(int portrait)
        {
            DialogueBox box = MakeBox();
            box.SetPortrait(3);
            box.ShowLine(portrait, "battle_hit", Vector3.zero);
            Assert.AreEqual(portrait, box.GetPortrait());
            Assert.AreEqual(3, ShownStyle(box));
            Assert.AreSame(box.texts[3], box.GetCurrentText());
            Assert.AreEqual("Take that!", box.texts[3].GetText());
            Assert.AreEqual(1.667f, box.lifetime.delay);
        }

        [Test]
        public void OnlyPortraitZeroGetsARandomLine()
        {
            DialogueBox box = MakeBox();
            box.ShowRandomLine(2, new Vector3(0, 1, 0));
            Assert.AreEqual("prefab 2", box.texts[2].GetText());
            Assert.AreEqual(2, ShownStyle(box));
            Assert.IsTrue(box.gameObject.activeSelf);
            box.ShowRandomLine(0, Vector3.zero);
            StringAssert.StartsWith("Random battle_random_", box.texts[0].GetText());
        }

        [Test]
        public void RandomLinesComeFromAllSixKeys()
        {
            DialogueBox box = MakeBox();
            var seen = new System.Collections.Generic.HashSet<string>();
            Random.seed = 12;
            for (int i = 0; i < 200; ++i)
            {
                box.ShowRandomLine(0, Vector3.zero);
                seen.Add(box.texts[0].GetText());
            }
            Assert.AreEqual(6, seen.Count);
        }

        [Test]
        public void AMissingKeyShowsTheMarkerText()
        {
            DialogueBox box = MakeBox();
            box.ShowLine(1, "no_such_line", Vector3.zero);
            Assert.AreEqual(Language.kMissingMarker + "no_such_line" + Language.kMissingMarker, box.texts[1].GetText());
        }

        [Test]
        public void StartingShowsTheStoredPortrait()
        {
            DialogueBox box = MakeBox();
            box.portrait = 4;
            box.gameObject.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(4, ShownStyle(box));
            Assert.AreEqual(2.0f, box.lifetime.delay);
        }

        [Test]
        public void TwoBoxesToggledInTurnPlayTheTwoStatesAlternately()
        {
            DialogueBox first = MakeBox("First");
            DialogueBox second = MakeBox("Second");
            first.ShowWithPortrait(0);
            second.ShowWithPortrait(0);
            Frames.Run(1);
            first.ToggleAnimation();
            second.ToggleAnimation();
            first.GetCurrentAnimator().Update(0f);
            second.GetCurrentAnimator().Update(0f);
            Assert.IsTrue(first.GetCurrentAnimator().GetCurrentAnimatorStateInfo(0).IsName(DialogueBox.kFirstToggleState));
            Assert.IsTrue(second.GetCurrentAnimator().GetCurrentAnimatorStateInfo(0).IsName(DialogueBox.kSecondToggleState));
            second.ToggleAnimation();
            second.GetCurrentAnimator().Update(0f);
            Assert.IsTrue(second.GetCurrentAnimator().GetCurrentAnimatorStateInfo(0).IsName(DialogueBox.kFirstToggleState),
                          "the third toggle, whichever box, plays the first state again");
        }

        [Test]
        public void APooledBoxGoesBackToThePoolWhenItsTimeIsUp()
        {
            DialogueBox prefab = MakeBox(DialogueBox.kPrefabName);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry {prefab = prefab.gameObject, count = 1});
            poolObject.SetActive(true);
            try
            {
                DialogueBox box = pool.SpawnAs<DialogueBox>(DialogueBox.kPrefabName, false);
                Assert.IsFalse(box.gameObject.activeSelf);
                box.ShowLine(4, "battle_hit", new Vector3(2, 0, 0));
                Frames.Run(30, 0.05f);
                Assert.IsTrue(box.gameObject.activeSelf, "1.5 s in, a 2 s box still shows");
                // The pool takes returns in its own pass of the next frame.
                Frames.Run(14, 0.05f);
                Assert.IsFalse(box.gameObject.activeSelf);
                Assert.AreSame(poolObject.transform, box.transform.parent);
                Assert.AreSame(box.gameObject, pool.Spawn(DialogueBox.kPrefabName, true, Vector3.zero, false));
            }
            finally
            {
                foreach (DialogueBox left in Object.FindObjectsOfType<DialogueBox>())
                    if (left && left != prefab)
                        Object.DestroyImmediate(left.gameObject);
            }
        }
    }
}

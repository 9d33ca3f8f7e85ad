using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class IconRowTests : PresentationFixture
    {
        const float kTolerance = 1e-3f;
        static readonly Type[] kEffects = {typeof(AttackUpEffect), typeof(DefenseUpEffect), typeof(CriticalUpEffect)};
        BattleCharacter hero;
        StatusEffectIconRow row;

        [SetUp]
        public void MakeIconPrefabAndRow()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Icons", "Up0", "Up1", "Up2");
            GameObject prefab = Make(StatusEffectIconRow.kIconPrefab);
            prefab.SetActive(false);
            var icon = prefab.AddComponent<StatusEffectIcon>();
            icon.icon = MakeSprite<sp2dSprite>("Picture", collection, prefab.transform);
            pool.Preload(prefab, 4);
            hero = MakeHero("Hero");
            row = hero.gameObject.AddComponent<StatusEffectIconRow>();
            Step(1);
        }

        StatusEffect Add(int index)
        {
            hero.AddStatusEffect(kEffects[index], 3, "Up" + index);
            return hero.GetStatusEffects(kEffects[index])[0];
        }

        static float[] Xs(List<StatusEffectIcon> icons)
        {
            var xs = new float[icons.Count];
            for (int i = 0; i < icons.Count; ++i)
                xs[i] = icons[i].transform.localPosition.x;
            return xs;
        }

        [Test]
        public void RemovingTheMiddleOfThreeSlidesTheOthersAndTheExitEndsASecondLater()
        {
            for (int i = 0; i < 3; ++i)
                Add(i);
            Wait(0.25f);
            CollectionAssert.AreEqual(new[] {-25f, 0f, 25f}, Xs(row.GetIcons()));
            StatusEffectIcon middle = row.GetIcons()[1];
            List<StatusEffectIcon> others = new List<StatusEffectIcon> {row.GetIcons()[0], row.GetIcons()[2]};

            hero.GetStatusEffects(kEffects[1])[0].Remove();
            CollectionAssert.AreEqual(others, row.GetIcons());
            Step(1);
            Assert.Greater(Math.Abs(Xs(others)[0]), 12.5f + kTolerance, "sliding, not jumping");
            Wait(0.2f);
            Assert.AreEqual(-12.5f, Xs(others)[0], kTolerance);
            Assert.AreEqual(12.5f, Xs(others)[1], kTolerance);
            Assert.AreEqual(0f, middle.transform.localPosition.x, kTolerance, "the exit plays in place");
            Assert.IsTrue(middle.gameObject.activeSelf);
            Assert.IsTrue(middle.icon.gameObject.activeSelf, "its picture stays for the exit");
            Assert.IsNull(middle.effect);

            Wait(0.7f);
            Assert.IsTrue(middle.gameObject.activeSelf, "still exiting before the second is up");
            Wait(0.15f);
            Assert.IsFalse(middle.gameObject.activeSelf, "back in the pool");
        }

        [Test]
        public void AnEffectWithoutAnIconAndClearingNoneChangeNothing()
        {
            row.ClearAll();
            row.enabled = false;
            StatusEffect unseen = Add(0);
            CollectionAssert.IsEmpty(row.GetIcons(), "a disabled row does not listen");
            row.enabled = true;
            StatusEffect seen = Add(1);
            Assert.AreEqual(1, row.GetIcons().Count);
            unseen.Remove();
            Assert.AreEqual(1, row.GetIcons().Count);
            Assert.AreSame(seen, row.GetIcons()[0].effect);
        }

        [Test]
        public void ClearingTheCharactersEffectsLetsEveryIconGo()
        {
            Add(0);
            Add(2);
            List<StatusEffectIcon> icons = new List<StatusEffectIcon>(row.GetIcons());
            hero.ClearStatusEffects();
            CollectionAssert.IsEmpty(row.GetIcons());
            Wait(1.05f);
            foreach (StatusEffectIcon icon in icons)
                Assert.IsFalse(icon.gameObject.activeSelf);
        }

        [Test]
        public void ADestroyedRowNoLongerListens()
        {
            Object.DestroyImmediate(row);
            LogCapture.Start();
            Add(0);
            string log = LogCapture.Stop();
            StringAssert.DoesNotContain("StatusEffectIconRow", log);
        }
    }
}

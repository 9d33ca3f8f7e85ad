using System;
using System.Reflection;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class StatModifierTests : PhaseFixture
    {
        const float kTolerance = 1e-5f;
        const string kOwnSprite = "Arrow";
        BattleCharacter character;
        StatModifier modifier;
        GameObject arrowPrefab;

        [SetUp]
        public void MakeCharacterWithArrows()
        {
            var texture = new Texture2D(8, 8);
            string[] names = {kOwnSprite, StatModifier.kAttackUpSprite, StatModifier.kAttackDownSprite,
                              StatModifier.kDefenseUpSprite, StatModifier.kDefenseDownSprite};
            var regions = new Rect[names.Length];
            var anchors = new Vector2[names.Length];
            var rotated = new bool[names.Length];
            for (int i = 0; i < names.Length; ++i)
                regions[i] = new Rect(0, 0, 8, 8);
            sp2dSpriteCollectionData arrows = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                texture, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Vector2(8, 8), names, regions, regions,
                anchors, rotated);
            arrowPrefab = Make(StatModifier.kArrowPrefab);
            arrowPrefab.SetActive(false);
            arrowPrefab.AddComponent("MeshFilter");
            arrowPrefab.AddComponent("MeshRenderer");
            arrowPrefab.AddComponent<sp2dSprite>().SetSpriteFromCollection(arrows, 0);
            pool.Preload(arrowPrefab, 2);
            character = MakeCharacter("Fighter", false);
            modifier = character.gameObject.AddComponent<StatModifier>();
            modifier.SetController(controller);
        }

        void RoundChanges(int count)
        {
            for (int i = 0; i < count; ++i)
                controller.RaiseBattleBegun();
            Step(1);
        }

        sp2dBaseSprite Icon(int statType) { return modifier.icons[statType]; }

        static string SpriteName(sp2dBaseSprite icon) { return icon.GetCurrentSpriteDef().name; }

        [Test]
        public void TestAClampedRaiseIsUndoneByThePartThatTookEffect()
        {
            character.stats.SetAttackMultiplier(2.8f);
            modifier.AddModifier(StatModifier.kAttack, 0.5f, 2);
            Assert.AreEqual(3.0f, character.stats.GetAttackMultiplier(), kTolerance);
            Assert.AreEqual(0.2f, modifier.modifiers[StatModifier.kAttack][0].amount, kTolerance);
            Assert.AreEqual(StatModifier.kAttackUpSprite, SpriteName(Icon(StatModifier.kAttack)));
            RoundChanges(1);
            Assert.AreEqual(3.0f, character.stats.GetAttackMultiplier(), kTolerance);
            RoundChanges(1);
            Assert.AreEqual(2.8f, character.stats.GetAttackMultiplier(), kTolerance);
            Assert.IsNull(character.GetComponent<StatModifier>(), "gone with its last change");
        }

        [Test]
        public void TestStackedChangesOfOneStatShareOneIconAndEndOneByOne()
        {
            modifier.AddModifier(StatModifier.kDefense, 0.3f, 1);
            modifier.AddModifier(StatModifier.kDefense, -0.5f, 3);
            Assert.AreEqual(0.8f, character.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(1, modifier.icons.Count);
            sp2dBaseSprite icon = Icon(StatModifier.kDefense);
            Assert.AreEqual(StatModifier.kDefenseDownSprite, SpriteName(icon));
            Assert.AreSame(character.transform, icon.transform.parent);
            Assert.AreEqual(-1, icon.GetSortingOrder());
            Assert.IsTrue(icon.gameObject.activeSelf);
            RoundChanges(1);
            Assert.AreEqual(0.5f, character.stats.GetDefenseMultiplier(), kTolerance);
            RoundChanges(2);
            Assert.AreEqual(1.0f, character.stats.GetDefenseMultiplier(), kTolerance);
            Assert.IsNull(character.GetComponent<StatModifier>());
            Assert.IsFalse(icon.gameObject.activeSelf, "the icon is back in the pool");
            Assert.AreEqual(0, icon.GetSortingOrder());
        }

        [TestCase(0)]
        [TestCase(3)]
        public void TestOtherStatTypesChangeNothingButKeepAnIconForTheirRounds(int statType)
        {
            modifier.AddModifier(statType, 0.4f, 2);
            Assert.AreEqual(0f, modifier.modifiers[statType][0].amount);
            Assert.AreEqual(1f, character.stats.GetAttackMultiplier(), kTolerance);
            Assert.AreEqual(1f, character.stats.GetDefenseMultiplier(), kTolerance);
            Assert.AreEqual(kOwnSprite, SpriteName(Icon(statType)), "the prefab's own sprite");
            RoundChanges(1);
            Assert.IsNotNull(character.GetComponent<StatModifier>());
            RoundChanges(1);
            Assert.IsNull(character.GetComponent<StatModifier>());
        }

        [Test]
        public void TestDestroyingEarlyReturnsTheIconsAndKeepsTheChange()
        {
            modifier.AddModifier(StatModifier.kAttack, -0.5f, 3);
            sp2dBaseSprite icon = Icon(StatModifier.kAttack);
            Assert.AreEqual(StatModifier.kAttackDownSprite, SpriteName(icon));
            NorvoEngine.Object.Destroy(modifier);
            Step(2);
            Assert.IsFalse(icon.gameObject.activeSelf);
            Assert.AreEqual(0.5f, character.stats.GetAttackMultiplier(), kTolerance);
            controller.RaiseBattleBegun(); // no longer listened to
            Assert.AreEqual(0.5f, character.stats.GetAttackMultiplier(), kTolerance);
        }
        // A change still running when its battle ends must not carry into the world and the next battle.
        [Test]
        public void TestTheBattlesEndUndoesEveryChangeStillInEffect()
        {
            modifier.AddModifier(StatModifier.kAttack, -0.5f, 3);
            modifier.AddModifier(StatModifier.kAttack, -0.2f, 2);
            modifier.AddModifier(StatModifier.kDefense, 0.4f, 3);
            sp2dBaseSprite icon = Icon(StatModifier.kAttack);
            var field = typeof(BattleController).GetField("BattleEnded", BindingFlags.Instance | BindingFlags.NonPublic);
            var ended = (Action<BattleResult>)field.GetValue(controller);
            if (ended != null)
                ended(BattleResult.Victory);
            Step(2);
            Assert.AreEqual(1.0f, character.stats.GetAttackMultiplier(), kTolerance);
            Assert.AreEqual(1.0f, character.stats.GetDefenseMultiplier(), kTolerance);
            Assert.IsNull(character.GetComponent<StatModifier>());
            Assert.IsFalse(icon.gameObject.activeSelf, "the icon is back in the pool");
        }
    }
}

using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class NumberAndEffectTests : CharacterFixture
    {
        ObjectPool pool;
        BattleCharacter hero;

        GameObject MakePrefab(string name, bool withText)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            if (withText)
            {
                prefab.AddComponent<MeshFilter>();
                prefab.AddComponent("MeshRenderer");
                prefab.AddComponent<sp2dTextMesh>();
            }
            return prefab;
        }

        [SetUp]
        public void MakePool()
        {
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            foreach (string name in new[] {DamageCalculator.kDamageNumberPrefab, DamageCalculator.kCriticalNumberPrefab,
                                           DamageCalculator.kHealNumberPrefab})
                pool.preloads.Add(new PoolPreloadEntry {prefab = MakePrefab(name, true), count = 1});
            pool.preloads.Add(new PoolPreloadEntry {prefab = MakePrefab("Spark", false), count = 1});
            GameObject smoke = MakePrefab("Smoke", false);
            smoke.AddComponent<ParticleSorting>();
            pool.preloads.Add(new PoolPreloadEntry {prefab = smoke, count = 1});
            poolObject.SetActive(true);
            hero = MakeCharacter("Hero");
            hero.transform.position = new Vector3(100f, 0f, 0f);
        }

        sp2dTextMesh Shown(string prefab)
        {
            foreach (sp2dTextMesh mesh in Object.FindObjectsOfType<sp2dTextMesh>())
                if (mesh.name == prefab && mesh.gameObject.activeInHierarchy)
                    return mesh;
            return null;
        }

        [Test]
        public void AHitShowsItsNumberBelowTheNumberAnchor()
        {
            hero.TakeDamage(new DamageResult(12, true), false);
            sp2dTextMesh number = Shown(DamageCalculator.kCriticalNumberPrefab);
            Assert.IsNotNull(number, "a critical hit takes the critical number");
            Assert.AreEqual("12", number.GetText());
            Assert.AreEqual(hero.GetNumberAnchor() + new Vector3(0f, -20f, 0f), number.transform.position);
            Assert.AreEqual(new Vector3(100f, 30f, 0f), hero.GetHeadPosition(), "the top of the 60-unit collider");
        }

        [Test]
        public void NumberTextsReadAsTheirDecimalsOnEitherSideOfTheKeptRange()
        {
            int[] values = {0, 7, 4095, 4096, 123456, -1, -250};
            string[] expected = {"0", "7", "4095", "4096", "123456", "-1", "-250"};
            for (int i = 0; i < values.Length; ++i)
            {
                Assert.AreEqual(expected[i], NumberTexts.Of(values[i]));
                Assert.AreEqual(expected[i], NumberTexts.Of(values[i]), "asked again");
            }
            Assert.AreSame(NumberTexts.Of(7), NumberTexts.Of(7), "a small number's text is made once");
        }

        [Test]
        public void AHealShowsItsPrefixedAmountAndTheSwitchesSilenceBoth()
        {
            hero.Heal(-1);
            Assert.AreEqual(DamageCalculator.kHealPrefix + "0", Shown(DamageCalculator.kHealNumberPrefab).GetText());
            DamageCalculator.showDamageNumbers = false;
            hero.TakeDamage(new DamageResult(3, false), false);
            Assert.IsNull(Shown(DamageCalculator.kDamageNumberPrefab));
        }

        [Test]
        public void TheHurtReactionTurnsItsHitEffectToTheFacing()
        {
            hero.effectPrefabs.hitEffect = pool.GetPrefab("Spark");
            hero.PlayHurtReaction();
            GameObject spark = GameObject.Find("Spark");
            Assert.IsNotNull(spark);
            Assert.IsTrue(spark.activeSelf);
            Assert.AreEqual(270f, spark.transform.localEulerAngles.y, 0.01f, "facing right");
            Assert.AreEqual(hero.GetCenter(), spark.transform.position);
            Assert.IsFalse(hero.IsSequenceRunning(), "without a hurt clip the reaction ends at once");
        }

        [Test]
        public void ARemovedCharacterGoesBackToThePoolReset()
        {
            hero.inBattleStance = true;
            hero.stats.SetHP(10);
            hero.AddStatusEffect<AttackDownEffect>(-1, "");
            CharacterMarker marker = hero.gameObject.AddComponent<CharacterMarker>();
            int removed = 0;
            hero.Removed += character => ++removed;
            hero.Remove();
            Assert.AreEqual(1, removed);
            Assert.AreEqual(100, hero.stats.values.currentHP);
            Assert.IsFalse(hero.inBattleStance);
            Assert.AreEqual(0, hero.GetStatusEffectClassCount());
            Assert.IsFalse(hero.IsLowHealthPulseRunning());
            Assert.IsTrue(marker.flagB && marker.flagC && !marker.flagA);
        }

        // A knocked-out party member is not removed: it keeps the HP it fell with, which the HUD shows, until
        // the controller revives it after the battle.
        [Test]
        public void AKnockedOutPartyMemberStaysFallenWhenItsDefeatEnds()
        {
            hero.stats.SetHP(0);
            hero.combatFlags.knockedOut = true;
            int removed = 0;
            hero.Removed += character => ++removed;
            hero.Remove();
            Assert.AreEqual(1, removed);
            Assert.AreEqual(0, hero.stats.values.currentHP, "not reset to full");
        }

        [Test]
        public void TheDefeatLeavesItsEffectInTheCharactersOrderAndRemovesIt()
        {
            hero.effectPrefabs.defeatEffect = pool.GetPrefab("Smoke");
            hero.animation.SetSortingOrder(7);
            int removed = 0;
            hero.Removed += character => ++removed;
            hero.PlayDefeat();
            Frames.Run(2);
            ParticleSorting smoke = GameObject.Find("Smoke").GetComponent<ParticleSorting>();
            Assert.IsTrue(smoke.gameObject.activeSelf);
            Assert.AreEqual(7, smoke.sortingOrder);
            Assert.AreEqual(hero.hitCollider.bounds.center, smoke.transform.position);
            Assert.AreEqual(1, removed);
        }

        [Test]
        public void ADefeatEffectWithoutItsParticleSortingGoesStraightBack()
        {
            hero.effectPrefabs.defeatEffect = pool.GetPrefab("Spark");
            hero.PlayDefeat();
            Frames.Run(2);
            Assert.IsNull(GameObject.Find("Spark"), "inactive, back under the pool");
        }

        [Test]
        public void DefeatEndsTheEffectsBeforeItsHandlersRun()
        {
            hero.AddStatusEffect<DefenseDownEffect>(2, "");
            int heldWhenDefeated = -1;
            hero.Defeated += character => heldWhenDefeated = character.GetStatusEffectClassCount();
            hero.Defeat();
            Assert.AreEqual(0, heldWhenDefeated);
        }

        [TestCase(Flow.Direction.Right, 140f)]
        [TestCase(Flow.Direction.Left, 60f)]
        public void AttackersStandBesideTheColliderOnTheFacedSide(Flow.Direction facing, float x)
        {
            hero.facingSource.SetFacing(facing);
            Assert.AreEqual(new Vector3(x, -30f, 0f), hero.GetStrikePosition());
        }
    }
}

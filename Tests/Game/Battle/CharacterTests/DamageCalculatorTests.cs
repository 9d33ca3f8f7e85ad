using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class DamageCalculatorTests : CharacterFixture
    {
        BattleCharacter attacker, defender;

        [SetUp]
        public void MakeFighters()
        {
            attacker = MakeCharacter("Attacker");
            defender = MakeCharacter("Defender", true);
            SetStats(attacker, 10, 0, 0);
            SetStats(defender, 1, 4, 0);
        }

        static void SetStats(BattleCharacter character, int attack, int defense, int critical)
        {
            CharacterStatsData values = character.stats.values;
            values.attack = attack;
            values.defense = defense;
            values.critical = critical;
        }

        // The first spread draw of a seed (the spread of attack 10 is 1 either way).
        static float FirstSpread(int seed)
        {
            NorvoEngine.Random.seed = seed;
            return NorvoEngine.Random.Range(-1f, 1f);
        }

        [Test]
        public void TheSpreadKeepsAttack10Against4Within5To7AndNeverCritical()
        {
            for (int seed = 0; seed < 200; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                DamageResult result = DamageCalculator.ComputeDamage(attacker, defender, 1f);
                Assert.That(result.amount, Is.InRange(5, 7));
                Assert.IsFalse(result.critical);
            }
        }

        [Test]
        public void ADefenseAboveTheAttackStillDealsOne()
        {
            SetStats(defender, 1, 40, 0);
            Assert.AreEqual(1, DamageCalculator.ComputeDamage(attacker, defender, 1f).amount);
        }

        [Test]
        public void ACriticalMultipliesTheAttackUnlessSwitchedOff()
        {
            // 77 x 0.5 = 38.5: every roll is critical.
            attacker.stats.values.critical = 77;
            attacker.stats.AddCritFactorVs(defender.color, -0.5f);
            int seed = 0;
            while (FirstSpread(seed) > 0f || FirstSpread(seed) <= -0.6f)
                ++seed;
            NorvoEngine.Random.seed = seed;
            DamageResult critical = DamageCalculator.ComputeDamage(attacker, defender, 1f);
            Assert.IsTrue(critical.critical);
            Assert.AreEqual(11, critical.amount, "ceil(15) - 4 with a spread near 0");
            DamageCalculator.criticalsEnabled = false;
            NorvoEngine.Random.seed = seed;
            DamageResult plain = DamageCalculator.ComputeDamage(attacker, defender, 1f);
            Assert.IsTrue(plain.critical, "still flagged");
            Assert.AreEqual(6, plain.amount);
        }

        [Test]
        public void ACriticalValueOf0Point3IsCriticalOnTheTwoHighestRolls()
        {
            attacker.stats.values.critical = 1;
            attacker.stats.AddCritFactorVs(defender.color, -0.7f);
            int criticals = 0;
            for (int seed = 0; seed < 400; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                NorvoEngine.Random.Range(-1f, 1f);
                int die = NorvoEngine.Random.Range(1, 41);
                NorvoEngine.Random.seed = seed;
                bool critical = DamageCalculator.ComputeDamage(attacker, defender, 1f).critical;
                Assert.AreEqual(die >= 39, critical, "die " + die);
                criticals += critical ? 1 : 0;
            }
            Assert.Greater(criticals, 0);
        }

        [Test]
        public void ACriticalValueOf0RollsNoDie()
        {
            NorvoEngine.Random.seed = 7;
            DamageCalculator.ComputeDamage(attacker, defender, 1f);
            float next = NorvoEngine.Random.value;
            NorvoEngine.Random.seed = 7;
            NorvoEngine.Random.Range(-1f, 1f);
            Assert.AreEqual(NorvoEngine.Random.value, next, "only the spread was drawn");
        }

        [Test]
        public void AFighterWithoutStatsDealsNothingWithOneError()
        {
            Object.DestroyImmediate(defender.stats);
            LogCapture.Start();
            DamageResult result = DamageCalculator.ComputeDamage(attacker, defender, 1f);
            string log = LogCapture.Stop();
            Assert.AreEqual(0, result.amount);
            Assert.AreEqual(1, ErrorLines(log), log);
        }

        [Test]
        public void AnInvulnerableDefenderTakesNothing()
        {
            defender.combatFlags.invulnerable = true;
            Assert.AreEqual(0, DamageCalculator.ComputeDamage(attacker, defender, 1f).amount);
        }

        // A red attacker (attack 10) against a blue defender (defense 4): the attack factor counts against the
        // defender's colour, the defense factor against the attacker's; a factor for any other colour does
        // nothing.
        [TestCase(true, CharacterColor.Blue, 2f, 1f)]
        [TestCase(true, CharacterColor.Red, 1f, 1f)]
        [TestCase(false, CharacterColor.Red, 1f, 2f)]
        [TestCase(false, CharacterColor.Blue, 1f, 1f)]
        public void ColourFactorsCountAgainstTheOtherSidesColour(bool attackFactor, CharacterColor against,
                                                                 float attackTimes, float defenseTimes)
        {
            attacker.color = CharacterColor.Red;
            defender.color = CharacterColor.Blue;
            if (attackFactor)
                attacker.stats.AddAttackFactorVs(against, 1f);
            else
                defender.stats.AddDefenseFactorVs(against, 1f);
            float spread = FirstSpread(7);
            NorvoEngine.Random.seed = 7;
            DamageResult result = DamageCalculator.ComputeDamage(attacker, defender, 1f);
            int expected = Mathf.Max(1, Mathf.CeilToInt((10f + spread) * attackTimes) - Mathf.CeilToInt(4f * defenseTimes));
            Assert.AreEqual(expected, result.amount);
        }

        [Test]
        public void AJointAttackUsesTheMeansOfItsAttackers()
        {
            BattleCharacter second = MakeCharacter("Second");
            SetStats(second, 20, 0, 4);
            // Mean attack 15 (spreads 1 and 2), mean critical 2: ceil(2) = 2 gives a critical on 38..40.
            for (int seed = 0; seed < 100; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                float a = NorvoEngine.Random.Range(-1f, 1f), b = NorvoEngine.Random.Range(-2f, 2f);
                int die = NorvoEngine.Random.Range(1, 41);
                bool critical = die + 2 >= 40;
                float attack = ((10f + a) + (20f + b)) / 2f * (critical ? 1.5f : 1f);
                NorvoEngine.Random.seed = seed;
                DamageResult result =
                    DamageCalculator.ComputeGroupDamage(new List<BattleCharacter> {attacker, second}, defender, 1f);
                Assert.AreEqual(critical, result.critical);
                Assert.AreEqual(Mathf.Max(1, Mathf.CeilToInt(attack) - 4), result.amount);
            }
        }

        [Test]
        public void DropsAlternateRightLeftRight()
        {
            GameObject prefab = Make("BattleDrop");
            prefab.AddComponent<BattleDrop>();
            prefab.SetActive(false);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry {prefab = prefab, count = 3});
            poolObject.SetActive(true);
            var pickups = new List<BattleDrop>(pool.GetComponentsInChildren<BattleDrop>(true));
            Item potion = ScriptableObject.CreateInstance<Item>();
            DamageCalculator.SpawnDrops(potion, 3, attacker);
            Frames.Run(20);
            Vector3 start = new Vector3(attacker.GetCenter().x, attacker.transform.position.y, 0f);
            Assert.AreEqual(3, pickups.Count);
            Assert.Greater(pickups[0].transform.position.x, start.x);
            Assert.Less(pickups[1].transform.position.x, start.x);
            Assert.Greater(pickups[2].transform.position.x, start.x);
            Assert.AreSame(potion, pickups[0].item);
            Assert.IsTrue(DamageCalculator.dropsToLeft);
            Frames.Run(60);
            foreach (BattleDrop pickup in pickups)
                Assert.IsTrue(pickup.gameObject.activeSelf, "a landed drop waits to be tapped");
            Object.DestroyImmediate(potion);
        }
    }
}

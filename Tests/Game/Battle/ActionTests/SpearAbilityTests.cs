using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The spear volley thrown along the aim, and the freezing throw.
    [TestFixture]
    public class SpearAbilityTests : ActionFixture
    {
        BattleCharacter member, enemy;
        Ability ability;
        int strikes;

        [SetUp]
        public void MakeFighters()
        {
            member = MakeFighter("Member", false);
            AddClip(member.animation, "Idle", 10);
            enemy = MakeFighter("Enemy", true, 1000);
            enemy.transform.position = new Vector3(200f, 18f, 0f);
            strikes = 0;
            enemy.AttackReceived += (amount, blocked, attackers, action) => ++strikes;
            ability = ScriptableObject.CreateInstance<Ability>();
            PooledPrefab<EmptyBattleComponent>(SpearVolleyAbility.kLauncherPrefab, 1);
            PooledPrefab<TouchAimer>(SpearVolleyAbility.kAimerPrefab, 1);
            PooledPrefab<VessaSpear>(SpearVolleyAbility.kSpearPrefab, 3);
            PooledPrefab<EmptyBattleComponent>(SpearFreezeAbility.kSpearPrefab, 1);
            PooledPrefab<VessaSpear>(SpearSweepAbility.kSpearPrefab, 1);
        }

        void Upgrade(int level)
        {
            for (int tier = 1; tier <= level; ++tier)
            {
                var upgrade = new AbilityUpgrade {tier = tier};
                ability.upgrades.Add(upgrade);
                member.AddAbilityUpgrade(ability, upgrade);
            }
        }

        T Begin<T>() where T : BattleAction
        {
            var action = Make(typeof(T).Name).AddComponent<T>();
            action.Begin(member, new List<BattleCharacter> {enemy}, controller, ability);
            return action;
        }

        [TestCase(0, false)]
        [TestCase(1, true)]
        public void TestReleasedVolleyThrowsEverySpearAlongTheAim(int level, bool burns)
        {
            Upgrade(level);
            var volley = Begin<SpearVolleyAbility>();
            Play(volley);
            Step(5);
            Assert.AreEqual(0, volley.GetThrownCount(), "nothing flies while the player has not aimed");
            volley.GetAimer().Grab();
            Step(5);
            Assert.AreEqual(0, volley.GetThrownCount(), "nor while the aim is held");
            volley.GetAimer().StopAiming();
            Step(2);
            Assert.AreEqual(1, volley.GetThrownCount());
            Step(10);
            Assert.AreEqual(2, volley.GetThrownCount(), "one every half second");
            Step(10);
            Assert.AreEqual(3, volley.GetThrownCount());
            Step(40);
            Assert.AreEqual(3, strikes, "each spear strikes the enemy on the aim once");
            Assert.AreEqual(burns, enemy.HasStatusEffect(typeof(BurnEffect)));
        }

        [TestCase(0, 1)]
        [TestCase(2, 3)]
        public void TestFreezingThrowFreezesWithoutDamage(int level, int turns)
        {
            Upgrade(level);
            var freeze = Begin<SpearFreezeAbility>();
            Play(freeze);
            Step(40);
            Assert.AreEqual(0, strikes);
            Assert.AreEqual(1000, enemy.stats.values.currentHP);
            Assert.IsTrue(enemy.HasStatusEffect(typeof(FrozenEffect)));
            Assert.AreEqual(turns, enemy.GetStatusEffects(typeof(FrozenEffect))[0].remainingTurns);
        }

        // The spear circles past the enemy and then flies out through it: one strike. The ally it
        // passes is not struck, and the user's own collider is back on afterwards.
        [Test]
        public void TestSpinningSpearStrikesEachEnemyOnceAndSparesTheParty()
        {
            enemy.transform.position = new Vector3(SpearSweepAbility.kSpinRadius, 0f, 0f);
            BattleCharacter ally = MakeFighter("Ally", false);
            ally.transform.position = new Vector3(-SpearSweepAbility.kSpinRadius, 0f, 0f);
            int allyStrikes = 0;
            ally.AttackReceived += (amount, blocked, attackers, action) => ++allyStrikes;
            var sweep = Begin<SpearSweepAbility>();
            Play(sweep);
            Step(60);
            Assert.AreEqual(1, strikes);
            Assert.AreEqual(0, allyStrikes);
            Assert.IsTrue(member.animation.GetComponent<Collider2D>().enabled);
        }
    }
}

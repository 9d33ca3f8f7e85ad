using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AbilityQueryTests : CharacterFixture
    {
        BattleCharacter hero;
        Ability strike;

        [SetUp]
        public void MakeHero()
        {
            hero = MakeCharacter("Hero");
            strike = ScriptableObject.CreateInstance<Ability>();
            strike.title = "Strike";
            strike.baseCost = 2;
        }

        [TearDown]
        public void DropAbility() { Object.DestroyImmediate(strike); }

        [Test]
        public void TheClassWideModifierCountsTwice()
        {
            Ability.costModifier = 1;
            Assert.AreEqual(3, strike.PartyPointCost);
            Assert.AreEqual(4, hero.GetAbilityCost(strike));
            Ability.costModifier = -5;
            Assert.AreEqual(0, hero.GetAbilityCost(strike), "never below 0");
        }

        [Test]
        public void UnlockedTiersAddTheirUpgradesOfTheAbilitysOwnList()
        {
            var first = new AbilityUpgrade {tier = 1, costDelta = 1, floatBonus = 0.5f, intBonus = 2};
            var second = new AbilityUpgrade {tier = 2, costDelta = 3, floatBonus = 0.25f, intBonus = 5};
            strike.upgrades.Add(first);
            strike.upgrades.Add(second);
            Assert.AreEqual(0f, hero.GetAbilityFloatBonus(strike));
            hero.AddAbilityUpgrade(strike, first);
            hero.AddAbilityUpgrade(strike, first);
            hero.AddAbilityUpgrade(null, first);
            Assert.AreEqual(1, hero.GetAbilityLevel(strike));
            Assert.AreEqual(3, hero.GetAbilityCost(strike));
            Assert.AreEqual(2, hero.GetAbilityIntBonus(strike));
            Assert.AreSame(first, hero.FindAbilityUpgrade(strike, 1));
            Assert.IsNull(hero.FindAbilityUpgrade(strike, 2));
            hero.AddAbilityUpgrade(strike, second);
            Assert.AreEqual(0.75f, hero.GetAbilityFloatBonus(strike), 1e-6f);
            Assert.AreEqual(6, hero.GetAbilityCost(strike));
            Assert.AreEqual(0, hero.GetAbilityCost((IAction)null));
        }

        // A part is keyed by its ability's name (ordinal): the level is the count of upgrades unlocked for it,
        // 0 for a part without one.
        [TestCase("Strike", 2)]
        [TestCase("strike", 0)]
        [TestCase("Guard", 0)]
        [TestCase("", 0)]
        [TestCase(null, 0)]
        public void ThePartLevelIsTheUpgradeCountOfTheAbilityOfThatName(string partKey, int expected)
        {
            Ability guard = ScriptableObject.CreateInstance<Ability>();
            guard.title = "Guard";
            hero.LearnAbility(strike);
            hero.LearnAbility(guard);
            hero.AddAbilityUpgrade(strike, new AbilityUpgrade {tier = 1});
            hero.AddAbilityUpgrade(strike, new AbilityUpgrade {tier = 2});
            Assert.AreEqual(expected, hero.GetPartLevel(partKey));
            Object.DestroyImmediate(guard);
        }

        [Test]
        public void LearningAnAbilityOfAKnownNameDoesNothing()
        {
            int learned = 0;
            hero.AbilityLearned += ability => ++learned;
            hero.LearnAbility(strike);
            Ability twin = ScriptableObject.CreateInstance<Ability>();
            twin.title = "Strike";
            hero.LearnAbility(twin);
            Object.DestroyImmediate(twin);
            Assert.AreEqual(1, learned);
            Assert.AreSame(strike, hero.FindAbility("Strike"));
            Assert.IsNull(hero.FindAbility("strike"), "ordinal comparison");
        }
    }
}

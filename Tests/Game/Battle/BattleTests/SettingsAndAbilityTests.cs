using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SettingsAndAbilityTests : SceneFixture
    {
        [TearDown]
        public void ResetModifier() { Ability.costModifier = 0; }

        [Test]
        public void ASettingsAssetBecomesTheLiveOneWhenItWakes()
        {
            var first = ScriptableObject.CreateInstance<BattleSettings>();
            Assert.AreSame(first, BattleSettings.Instance);
            var second = ScriptableObject.CreateInstance<BattleSettings>();
            Assert.AreSame(second, BattleSettings.Instance);
            Assert.AreEqual(4, second.countC);
            Assert.AreEqual(-0.449f, second.strikeCueLead);
            Object.DestroyImmediate(first);
            Object.DestroyImmediate(second);
        }

        [TestCase(5, true, 30, 2)]
        [TestCase(5, false, 30, 5)]
        [TestCase(10, true, 35, 4)]
        public void PercentAmountsAreRoundedUp(int amount, bool isPercent, int maxHP, int perTurn)
        {
            Assert.AreEqual(perTurn, BattleSettings.PerTurnAmount(amount, isPercent, maxHP));
        }

        [Test]
        public void TheCriticalUpDeltaDoublesAndIsReadClamped()
        {
            var settings = ScriptableObject.CreateInstance<BattleSettings>();
            var stats = Make("Hero").AddComponent<CharacterStats>();
            stats.AddMultiplier(CharacterStatsType.Critical, settings.critUpDelta);
            Assert.AreEqual(2.0f, stats.GetCritMultiplier());
            Assert.AreEqual(4, stats.GetEffectiveCrit());
            stats.AddMultiplier(CharacterStatsType.Critical, settings.critUpDelta);
            Assert.AreEqual(2.0f, stats.GetCritMultiplier());
            stats.AddMultiplier(CharacterStatsType.Attack, settings.attackDownDelta);
            Assert.AreEqual(0.75f, stats.GetAttackMultiplier());
            Object.DestroyImmediate(settings);
        }

        [Test]
        public void ANewAbilityDescribesAnEmptyAction()
        {
            IAction ability = ScriptableObject.CreateInstance<Ability>();
            Assert.AreEqual(1, ability.TargetFilter);
            Assert.AreEqual(0, ability.CounterExempt);
            Assert.AreEqual(0, ability.PartyPointCost);
            Assert.AreEqual("", ability.DescriptionKey);
            Assert.AreEqual("", ability.ActionName);
            Assert.IsNull(ability.Title);
            Assert.IsNull(ability.IconName);
            Assert.IsNull(ability.SecondTitle);
            Assert.IsNull(ability.SecondDescriptionKey);
            Assert.IsNull(ability.ActionPrefab);
            Object.DestroyImmediate((Ability)ability);
        }

        [TestCase(2, -5, 0)]
        [TestCase(2, 1, 3)]
        [TestCase(2, -2, 0)]
        [TestCase(0, 0, 0)]
        public void CostIsTheBaseCostPlusTheModifierNeverBelowZero(int baseCost, int modifier, int cost)
        {
            var ability = ScriptableObject.CreateInstance<Ability>();
            ability.baseCost = baseCost;
            Ability.costModifier = modifier;
            Assert.AreEqual(cost, ability.PartyPointCost);
            Object.DestroyImmediate(ability);
        }

        [Test]
        public void AChangedModifierChangesEveryAbilityAtOnce()
        {
            var cheap = ScriptableObject.CreateInstance<Ability>();
            var dear = ScriptableObject.CreateInstance<Ability>();
            cheap.baseCost = 1;
            dear.baseCost = 4;
            Ability.costModifier = 2;
            Assert.AreEqual(3, cheap.PartyPointCost);
            Assert.AreEqual(6, dear.PartyPointCost);
            Object.DestroyImmediate(cheap);
            Object.DestroyImmediate(dear);
        }

        [Test]
        public void ANewUpgradeCountsFromTheFirstTier() { Assert.AreEqual(1, new AbilityUpgrade().tier); }

        [Test]
        public void AnItemActionCostsItsOwnCost()
        {
            var item = ScriptableObject.CreateInstance<ItemDescriptor>();
            item.cost = -2;
            item.title = "Tonic";
            Ability.costModifier = 5;
            IAction action = item;
            Assert.AreEqual(-2, action.PartyPointCost);
            Assert.AreEqual("Tonic", action.Title);
            Assert.AreEqual(0, action.TargetFilter);
            Object.DestroyImmediate(item);
        }
    }
}

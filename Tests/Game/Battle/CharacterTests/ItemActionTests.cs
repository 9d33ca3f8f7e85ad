using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ItemActionTests : CharacterFixture
    {
        [TestCase(false, 20f)]
        [TestCase(true, -20f)]
        public void TheIconRisesOverTheUsersHeadOnTheSideItFaces(bool facingLeft, float x)
        {
            BattleCharacter hero = MakeCharacter("Hero");
            hero.transform.position = new Vector3(100f, 10f, 0f);
            hero.animation.SetFacingFlipped(facingLeft);
            Assert.AreEqual(new Vector3(100f + x, 57f, 0f), ItemAction.IconPosition(hero));
        }

        [TestCase(20, 25, true, 7)]
        [TestCase(12, -1, false, 18)]
        [TestCase(12, 5, false, 5)]
        [TestCase(30, -1, false, 0)]
        [TestCase(30, 5, false, 0)]
        public void TheHealRuleOfAThirtyHPTarget(int currentHP, int amount, bool percent, int healed)
        {
            BattleCharacter target = MakeCharacter("Hero", false, 30);
            target.stats.SetHP(currentHP);
            Assert.AreEqual(healed, ItemAction.HealAmount(target, amount, percent));
        }

        [Test]
        public void AHealItemInBattleHealsTheTargetThroughItsSequence()
        {
            BattleCharacter user = MakeCharacter("Hero");
            BattleCharacter target = MakeCharacter("Sage", false, 30);
            target.stats.SetHP(12);
            HealItemAction heal = Make("Potion").AddComponent<HealItemAction>();
            heal.Begin(user, new List<BattleCharacter> { target }, controller, null);
            controller.StartCoroutine(heal.Perform());
            Frames.Run(60);
            heal.Finish();
            Assert.AreEqual(30, target.stats.values.currentHP);
        }

        [TestCase(0, -9)]
        [TestCase(-2, -2)]
        public void ACostItemSetsItsModifierOrMakesEveryAbilityFree(int modifier, int expected)
        {
            controller.MaxPartyPoints = 9;
            CostItemAction cost = Make("Tonic").AddComponent<CostItemAction>();
            cost.modifier = modifier;
            cost.Begin(MakeCharacter("Hero"), new List<BattleCharacter>(), controller, null);
            IEnumerator run = cost.Perform();
            while (run.MoveNext()) {}
            cost.Finish();
            Assert.AreEqual(expected, Ability.costModifier);
        }

        [TestCase(-1, 35, 65)]
        [TestCase(-1, 100, 0)]
        [TestCase(20, 35, 20)]
        public void ExperienceMinusOneFillsAMemberUpToItsNextLevel(int experience, int held, int given)
        {
            CharacterLevel level = Make("Member").AddComponent<CharacterLevel>();
            level.currentLevel = new LevelData { xpEnd = 100 };
            level.progress.xp = held;
            ExperienceItemAction potion = Make("Potion").AddComponent<ExperienceItemAction>();
            potion.experience = experience;
            Assert.AreEqual(given, potion.AmountFor(level));
        }
    }
}

using System;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class StatsTests : SceneFixture
    {
        CharacterStats stats;
        int raised;

        [SetUp]
        public void MakeStats()
        {
            stats = Make("Hero").AddComponent<CharacterStats>();
            raised = 0;
            stats.StatsChanged += () => ++raised;
        }

        [TearDown]
        public void ResetPlayState() { BattlePlayState.Reset(); }

        [TestCase(10, 0.95f, 9)]
        [TestCase(10, 1.05f, 11)]
        [TestCase(10, 1.25f, 12)]
        [TestCase(10, 0.75f, 8)]
        [TestCase(3, 0.5f, 2)]
        [TestCase(7, 1.0f, 7)]
        [TestCase(5, 0.1f, 0)]
        [TestCase(30, 0.05f, 2)]
        [TestCase(30, 0.5f, 15)]
        [TestCase(10, 2.0f, 20)]
        [TestCase(0, 3.0f, 0)]
        public void ScaleStatMovesAtLeastOnePointAndRoundsHalvesToEven(int value, float multiplier, int expected)
        {
            Assert.AreEqual(expected, CharacterStats.ScaleStat(value, multiplier));
        }

        [Test]
        public void InitStartsNeutralWithFullHP()
        {
            Assert.AreEqual(30, stats.values.currentHP);
            Assert.AreEqual(30, stats.GetMaxHP());
            Assert.AreEqual(5, stats.GetEffectiveAttack());
            Assert.AreEqual(3, stats.GetEffectiveDefense());
            Assert.AreEqual(2, stats.GetEffectiveCrit());
            foreach (CharacterColor colour in Enum.GetValues(typeof(CharacterColor)))
            {
                Assert.AreEqual(1.0f, stats.GetAttackFactorVs(colour));
                Assert.AreEqual(1.0f, stats.GetDefenseFactorVs(colour));
                Assert.AreEqual(1.0f, stats.GetCritFactorVs(colour));
            }
        }

        [Test]
        public void AttackDefenseAndCriticalMultipliersAreClampedWhenRead()
        {
            stats.SetAttackMultiplier(5.0f);
            Assert.AreEqual(3.0f, stats.GetAttackMultiplier());
            Assert.AreEqual(15, stats.GetEffectiveAttack());
            stats.SetAttackMultiplier(0.0f);
            Assert.AreEqual(0.1f, stats.GetAttackMultiplier());
            Assert.AreEqual(0, stats.GetEffectiveAttack());
            stats.SetDefenseMultiplier(-1.0f);
            Assert.AreEqual(0.1f, stats.GetDefenseMultiplier());
            stats.SetCritMultiplier(2.5f);
            Assert.AreEqual(2.0f, stats.GetCritMultiplier());
            Assert.AreEqual(4, raised);
        }

        [TestCase(-0.95f, 2)]
        [TestCase(-0.5f, 15)]
        public void TheHPMultiplierIsUsedAsStored(float delta, int maxHP)
        {
            stats.AddMultiplier(CharacterStatsType.MaxHP, delta);
            Assert.AreEqual(maxHP, stats.GetMaxHP());
            // No re-clamp: current HP stays above the lowered maximum until the next SetHP.
            Assert.AreEqual(30, stats.values.currentHP);
            stats.SetHP(29);
            Assert.AreEqual(maxHP, stats.values.currentHP);
        }

        [Test]
        public void SetHPKeepsHPWithinZeroAndTheMaximum()
        {
            stats.SetHP(30);
            Assert.AreEqual(0, raised, "the current value raises nothing");
            stats.SetHP(99);
            Assert.AreEqual(30, stats.values.currentHP);
            stats.SetHP(-4);
            Assert.AreEqual(0, stats.values.currentHP);
            Assert.AreEqual(2, raised);
            Assert.AreEqual(0.0f, stats.GetHealthFraction());
        }

        [Test]
        public void AZeroMaximumGivesAZeroHealthFraction()
        {
            stats.SetValues(new CharacterStatsData { maxHP = 0, currentHP = 0 });
            Assert.AreEqual(0, stats.GetMaxHP());
            Assert.AreEqual(0.0f, stats.GetHealthFraction());
            stats.SetValues(new CharacterStatsData { maxHP = 40, currentHP = 10 });
            Assert.AreEqual(0.25f, stats.GetHealthFraction(), 1e-6f);
        }

        [Test]
        public void ZeroAmountsChangeNothingAndAnUnknownKindStillRaises()
        {
            stats.AddBonus(CharacterStatsType.Attack, 0);
            stats.AddToStatValue(CharacterStatsType.Attack, 0);
            Assert.AreEqual(0, raised);
            stats.AddBonus((CharacterStatsType)4, 3);
            Assert.AreEqual(1, raised);
            Assert.AreEqual(30, stats.GetMaxHP());
            Assert.AreEqual(5, stats.GetEffectiveAttack());
            Assert.AreEqual(3, stats.GetEffectiveDefense());
            Assert.AreEqual(2, stats.GetEffectiveCrit());
            Assert.AreEqual(2.0f, stats.GetStat((CharacterStatsType)4), "an unknown kind reads the critical stat");
            LogCapture.Start();
            stats.AddMultiplier((CharacterStatsType)4, 0.5f);
            Assert.AreEqual("", LogCapture.Stop());
            Assert.AreEqual(2, raised);
            Assert.AreEqual(1.0f, stats.GetCritMultiplier());
        }

        [Test]
        public void BonusesAddToStoredValues()
        {
            stats.AddBonus(CharacterStatsType.Defense, 2);
            stats.AddToStatValue(CharacterStatsType.Defense, 1);
            Assert.AreEqual(6.0f, stats.GetStat(CharacterStatsType.Defense));
            Assert.AreEqual(6, stats.GetEffectiveDefense());
            stats.SetDefenseMultiplier(1.5f);
            Assert.AreEqual(9, stats.GetEffectiveDefense());
        }

        [Test]
        public void ResetCurrentValuesRestoresWhatInitSawAndKeepsCurrentHP()
        {
            stats.AddToStatValue(CharacterStatsType.MaxHP, 10);
            stats.AddToStatValue(CharacterStatsType.Attack, 2);
            stats.SetHP(35);
            stats.ResetCurrentValues();
            Assert.AreEqual(30, stats.values.maxHP);
            Assert.AreEqual(5, stats.values.attack);
            Assert.AreEqual(35, stats.values.currentHP);
        }

        [Test]
        public void ResetForBattleNeutralisesModifiersAndFillsHP()
        {
            stats.AddMultiplier(CharacterStatsType.Attack, 0.5f);
            stats.AddMultiplier(CharacterStatsType.Defense, 0.5f);
            stats.AddMultiplier(CharacterStatsType.Critical, 0.5f);
            stats.AddAttackFactorVs(CharacterColor.Red, 0.25f);
            stats.AddDefenseFactorVs(CharacterColor.Red, 0.25f);
            stats.AddCritFactorVs(CharacterColor.Red, 0.25f);
            stats.AddBonus(CharacterStatsType.MaxHP, 4);
            stats.SetHP(3);
            stats.ResetForBattle();
            Assert.AreEqual(1.0f, stats.GetAttackMultiplier());
            Assert.AreEqual(1.0f, stats.GetDefenseMultiplier());
            Assert.AreEqual(1.0f, stats.GetCritMultiplier());
            Assert.AreEqual(1.0f, stats.GetAttackFactorVs(CharacterColor.Red));
            Assert.AreEqual(1.0f, stats.GetDefenseFactorVs(CharacterColor.Red), "the defence table too");
            Assert.AreEqual(1.0f, stats.GetCritFactorVs(CharacterColor.Red), "and the critical table");
            Assert.AreEqual(34, stats.values.currentHP, "bonuses stay");
        }

        [Test]
        public void ResetForBattleDoesNothingWhileTheGameIsNotPlaying()
        {
            stats.AddMultiplier(CharacterStatsType.Attack, 0.5f);
            stats.SetHP(3);
            raised = 0;
            BattlePlayState.isPlaying = () => false;
            stats.ResetForBattle();
            Assert.AreEqual(1.5f, stats.GetAttackMultiplier());
            Assert.AreEqual(3, stats.values.currentHP);
            Assert.AreEqual(0, raised);
        }

        [Test]
        public void FactorsAddUp()
        {
            stats.AddCritFactorVs(CharacterColor.Blue, 0.5f);
            stats.AddCritFactorVs(CharacterColor.Blue, -0.25f);
            Assert.AreEqual(1.25f, stats.GetCritFactorVs(CharacterColor.Blue), 1e-6f);
            Assert.AreEqual(1.0f, stats.GetCritFactorVs(CharacterColor.Green));
        }

        [TestCase(float.NaN)]
        [TestCase(float.PositiveInfinity)]
        [TestCase(float.NegativeInfinity)]
        public void NonFiniteMultipliersAndFactorsAreRefused(float bad)
        {
            stats.SetAttackMultiplier(2.0f);
            raised = 0;
            LogCapture.Start();
            stats.SetAttackMultiplier(bad);
            stats.AddMultiplier(CharacterStatsType.MaxHP, bad);
            stats.AddDefenseFactorVs(CharacterColor.Red, bad);
            string log = LogCapture.Stop();
            Assert.AreEqual(3, log.Split(new[] { "refused" }, StringSplitOptions.None).Length - 1, log);
            Assert.AreEqual(2.0f, stats.GetAttackMultiplier());
            Assert.AreEqual(30, stats.GetMaxHP());
            Assert.AreEqual(1.0f, stats.GetDefenseFactorVs(CharacterColor.Red));
            Assert.AreEqual(0, raised);
        }

        [Test]
        public void CallbacksAddedDuringARaiseWaitForTheNextOne()
        {
            int late = 0;
            Action addLate = null;
            addLate = () => { stats.StatsChanged += () => ++late; stats.StatsChanged -= addLate; };
            stats.StatsChanged += addLate;
            stats.RaiseStatsChanged();
            Assert.AreEqual(0, late);
            stats.RaiseStatsChanged();
            Assert.AreEqual(1, late);
        }

        [Test]
        public void InitFetchesTheCharacterOfItsObject()
        {
            GameObject member = Make("Member");
            BattleCharacter character = member.AddComponent<BattleCharacter>();
            Assert.AreSame(character, member.AddComponent<CharacterStats>().character);
        }
    }
}

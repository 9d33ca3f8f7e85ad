using System.Collections.Generic;
using System.Linq;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class StatusEffectTests : CharacterFixture
    {
        class CountingEffect : StatusEffect
        {
            public int turns;
            protected override void OnTurn() { ++turns; }
        }

        class StackingEffect : StatusEffect
        {
            public override bool IsStackable() { return true; }
            public override int MaxStacks() { return 3; }
        }

        class NotAnEffect : MonoBehaviour
        {
        }

        BattleCharacter hero, enemy;
        List<string> seen;

        [SetUp]
        public void MakeCharacters()
        {
            hero = MakeCharacter("Hero");
            enemy = MakeCharacter("Enemy", true);
            seen = new List<string>();
            hero.StatusEffectAdded += effect => seen.Add("added " + effect.GetType().Name + " " + effect.GetTurns());
            hero.StatusEffectRemoved += effect => seen.Add("removed " + effect.GetType().Name);
            hero.StatusEffectRefreshed += (effect, previous, turns) => seen.Add("refreshed " + previous + " " + turns);
        }

        T Held<T>(BattleCharacter character) where T : StatusEffect
        {
            return (T)character.GetStatusEffects(typeof(T)).FirstOrDefault();
        }

        // The count is announced when it is set (applied or renewed), not when a turn takes one off.
        [Test]
        public void TurnsChangedComesFromApplyAndSetTurnsButNotFromATurn()
        {
            var counts = new List<int>();
            CountingEffect effect = hero.gameObject.AddComponent<CountingEffect>();
            effect.TurnsChanged += counts.Add;
            effect.Apply(3, "");
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(1, effect.turns);
            Assert.AreEqual(2, effect.GetTurns());
            effect.SetTurns(5);
            CollectionAssert.AreEqual(new[] {3, 5}, counts);
        }

        [Test]
        public void AnOpposedKindRemovesTheOtherAndAddsNothingThenAddsAgain()
        {
            hero.AddStatusEffect<AttackUpEffect>(3, "");
            hero.AddStatusEffect<AttackDownEffect>(3, "");
            Assert.IsFalse(hero.HasStatusEffect(typeof(AttackUpEffect)));
            Assert.IsFalse(hero.HasStatusEffect(typeof(AttackDownEffect)));
            hero.AddStatusEffect<AttackDownEffect>(3, "");
            Assert.IsTrue(hero.HasStatusEffect(typeof(AttackDownEffect)));
            CollectionAssert.AreEqual(new[] {"added AttackUpEffect 3", "removed AttackUpEffect",
                                             "added AttackDownEffect 3"},
                                      seen);
        }

        [Test]
        public void ARenewalSetsTheTurnsEvenLowerButLeavesAPermanentOneAlone()
        {
            hero.AddStatusEffect<CountingEffect>(3, "Poison");
            hero.AddStatusEffect<CountingEffect>(1, "Poison");
            Assert.AreEqual(1, Held<CountingEffect>(hero).GetTurns());
            hero.AddStatusEffect<StackingEffect>(-1, "");
            hero.AddStatusEffect<DefenseUpEffect>(-1, "");
            hero.AddStatusEffect<DefenseUpEffect>(4, "");
            Assert.AreEqual(-1, Held<DefenseUpEffect>(hero).GetTurns());
            CollectionAssert.AreEqual(new[] {"added CountingEffect 3", "refreshed 3 1", "added StackingEffect -1",
                                             "added DefenseUpEffect -1"},
                                      seen);
            Assert.AreEqual("Poison", Held<CountingEffect>(hero).GetIconName());
        }

        [Test]
        public void StacksStopAtMaxStacksAndStackedOnesShowNoIcon()
        {
            for (int i = 0; i < 5; ++i)
                hero.AddStatusEffect<StackingEffect>(2, "Stack");
            List<StatusEffect> stack = hero.GetStatusEffects(typeof(StackingEffect));
            Assert.AreEqual(3, stack.Count);
            CollectionAssert.AreEqual(new[] {"Stack", "", ""}, stack.Select(effect => effect.GetIconName()));
        }

        [Test]
        public void AFullResistanceAlwaysBlocks()
        {
            hero.AddEffectResistance(typeof(CountingEffect), 100);
            for (int seed = 0; seed < 50; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                hero.AddStatusEffect<CountingEffect>(2, "");
            }
            Assert.IsFalse(hero.HasStatusEffect(typeof(CountingEffect)));
            CollectionAssert.IsEmpty(seen, "a resisted effect raises nothing");
        }

        [Test]
        public void APartialResistanceBlocksRollsUpToItsValue()
        {
            hero.AddEffectResistance(typeof(CountingEffect), 40);
            int blocked = 0;
            for (int seed = 0; seed < 60; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                int roll = NorvoEngine.Random.Range(0, 101);
                NorvoEngine.Random.seed = seed;
                hero.AddStatusEffect<CountingEffect>(2, "");
                Assert.AreEqual(roll > 40, hero.HasStatusEffect(typeof(CountingEffect)), "roll " + roll);
                blocked += roll <= 40 ? 1 : 0;
                hero.ClearStatusEffects();
            }
            Assert.Greater(blocked, 0);
            Assert.Less(blocked, 60);
        }

        [Test]
        public void ResistancesKeepTheirRawSumAndLeaveAtZero()
        {
            hero.AddEffectResistance(typeof(CountingEffect), 60);
            hero.AddEffectResistance(typeof(CountingEffect), 60);
            Assert.AreEqual(100, hero.GetEffectResistance(typeof(CountingEffect)));
            hero.AddEffectResistance(typeof(CountingEffect), -60);
            Assert.AreEqual(60, hero.GetEffectResistance(typeof(CountingEffect)), "not 40");
            hero.AddEffectResistance(typeof(CountingEffect), -100);
            Assert.AreEqual(0, hero.GetEffectResistance(typeof(CountingEffect)));
            hero.AddEffectResistance(typeof(CountingEffect), 30);
            Assert.AreEqual(30, hero.GetEffectResistance(typeof(CountingEffect)), "a removed entry starts again");
            hero.AddKindResistance(StatusEffectType.Poison, 120);
            Assert.AreEqual(100, hero.GetKindResistance(StatusEffectType.Poison));
        }

        [Test]
        public void APermanentEffectNeverCountsDown()
        {
            hero.AddStatusEffect<CountingEffect>(-1, "");
            for (int i = 0; i < 5; ++i)
                controller.RaisePartyTurnStarted();
            Assert.AreEqual(5, Held<CountingEffect>(hero).turns);
            Assert.AreEqual(-1, Held<CountingEffect>(hero).GetTurns());
        }

        [Test]
        public void AnEffectCountsDownOnItsOwnSidesTurnStart()
        {
            enemy.AddStatusEffect<CountingEffect>(1, "");
            CountingEffect effect = Held<CountingEffect>(enemy);
            controller.RaisePartyTurnStarted();
            controller.RaiseEnemyTurnEnded();
            Assert.AreEqual(0, effect.turns, "the party's turn is not the enemy's");
            controller.RaiseEnemyTurnStarted();
            Assert.AreEqual(1, effect.turns);
            Assert.IsFalse(enemy.HasStatusEffect(typeof(CountingEffect)));
            Assert.IsNull(effect.host);
            controller.RaiseEnemyTurnStarted();
            Assert.AreEqual(1, effect.turns, "an ended effect hears no more turns");
        }

        [Test]
        public void AnEffectAppliedForNoTurnsEndsAtItsFirstTick()
        {
            hero.AddStatusEffect<CountingEffect>(0, "");
            controller.RaisePartyTurnStarted();
            Assert.IsFalse(hero.HasStatusEffect(typeof(CountingEffect)));
        }

        [Test]
        public void PausedHostsSkipTicksUnlessTheEffectTicksWhilePaused()
        {
            hero.AddStatusEffect<CountingEffect>(2, "");
            hero.AddStatusEffect<StackingEffect>(2, "");
            Held<StackingEffect>(hero).ticksWhilePaused = true;
            hero.combatFlags.effectsPaused = true;
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(0, Held<CountingEffect>(hero).turns);
            Assert.AreEqual(2, Held<CountingEffect>(hero).GetTurns());
            Assert.AreEqual(1, Held<StackingEffect>(hero).GetTurns());
        }

        [Test]
        public void TheBattleEndEndsPermanentEffectsToo()
        {
            hero.AddStatusEffect<CountingEffect>(-1, "");
            enemy.AddStatusEffect<DefenseDownEffect>(2, "");
            controller.RaiseBattleFinished();
            Assert.AreEqual(0, hero.GetStatusEffectClassCount());
            Assert.AreEqual(0, enemy.GetStatusEffectClassCount());
        }

        [Test]
        public void ASecondRemoveDoesNothing()
        {
            hero.AddStatusEffect<CountingEffect>(2, "");
            StatusEffect effect = Held<CountingEffect>(hero);
            effect.Remove();
            effect.Remove();
            CollectionAssert.AreEqual(new[] {"added CountingEffect 2", "removed CountingEffect"}, seen);
        }

        [Test]
        public void RemovingByPolarityEndsOnlyThatSide()
        {
            hero.AddStatusEffect<AttackUpEffect>(2, "");
            hero.AddStatusEffect<DefenseDownEffect>(2, "");
            hero.RemoveStatusEffects(true);
            Assert.IsTrue(hero.HasStatusEffect(typeof(AttackUpEffect)), "positive: the base answers negative");
            Assert.IsFalse(hero.HasStatusEffect(typeof(DefenseDownEffect)));
        }

        [Test]
        public void AClassThatIsNoEffectIsRefusedWithOneError()
        {
            LogCapture.Start();
            hero.AddStatusEffect(typeof(NotAnEffect), 2, "");
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsNull(hero.GetComponent<NotAnEffect>());
            Assert.AreEqual(0, hero.GetStatusEffectClassCount());
        }

        [Test]
        public void AnEffectWithoutABattleControllerIsRefusedWithOneError()
        {
            Object.DestroyImmediate(controller.gameObject);
            LogCapture.Start();
            hero.AddStatusEffect<CountingEffect>(2, "");
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsNull(hero.GetComponent<CountingEffect>());
            CollectionAssert.IsEmpty(seen);
        }
    }
}

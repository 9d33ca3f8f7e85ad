using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ChooserTests : PresentationFixture
    {
        const int kDraws = 40;

        static List<BattleCharacter> Names(params BattleCharacter[] members)
        {
            return new List<BattleCharacter>(members);
        }

        // The chosen action's name; null for a choice without action.
        static string Title(EnemyActionChoice choice)
        {
            var action = choice.GetAction() as Ability;
            return action ? action.title : null;
        }

        [Test]
        public void AnotherAllyNeedsTwoOthersAndThenIsOneOfThem()
        {
            BattleCharacter enemy = MakeEnemy("Enemy");
            BattleCharacter first = MakeEnemy("First");
            var chooser = enemy.gameObject.AddComponent<EnemyActionChooser>();
            Ability support = MakeAction("Support", EnemyActionChooser.kTargetOtherAlly);
            CollectionAssert.IsEmpty(chooser.GetTargets(support, Names()), "one other ally: no target");

            BattleCharacter second = MakeEnemy("Second");
            var seen = new HashSet<BattleCharacter>();
            for (int i = 0; i < kDraws; ++i)
            {
                List<BattleCharacter> targets = chooser.GetTargets(support, Names());
                Assert.AreEqual(1, targets.Count);
                seen.Add(targets[0]);
            }
            CollectionAssert.AreEquivalent(new[] {first, second}, seen, "never the enemy itself");
        }

        [TestCase(0, false)]
        [TestCase(EnemyActionChooser.kReachesState1 | EnemyActionChooser.kReachesState3, false)]
        [TestCase(EnemyActionChooser.kReachesState2, true)]
        public void ACandidateInSpecialState2NeedsReachBit2(int reach, bool reachable)
        {
            BattleCharacter enemy = MakeEnemy("Enemy");
            BattleCharacter hidden = MakeHero("Hidden");
            hidden.combatFlags.modeB = true;
            var chooser = enemy.gameObject.AddComponent<EnemyActionChooser>();
            Ability strike = MakeAction("Strike", EnemyActionChooser.kTargetOpponent, reach);
            Assert.AreEqual(reachable, chooser.IsValidTarget(hidden, strike));
            for (int i = 0; i < kDraws; ++i)
                Assert.AreEqual(reachable ? 1 : 0, chooser.GetTargets(strike, Names(hidden)).Count,
                                "the only candidate: no target unless the action reaches it");

            BattleCharacter open = MakeHero("Open");
            for (int i = 0; i < kDraws; ++i)
                if (!reachable)
                    CollectionAssert.AreEqual(new[] {open}, chooser.GetTargets(strike, Names(hidden, open)));
            Ability sweep = MakeAction("Sweep", EnemyActionChooser.kTargetOpponent, reach, true);
            Assert.AreEqual(reachable ? 2 : 1, chooser.GetTargets(sweep, Names(hidden, open)).Count);
        }

        [Test]
        public void AnUntargetableCandidateIsNeverTaken()
        {
            var chooser = MakeEnemy("Enemy").gameObject.AddComponent<EnemyActionChooser>();
            BattleCharacter away = MakeHero("Away");
            away.SetTargetable(false);
            Assert.IsNull(chooser.PickRandomTarget(Names(away), MakeAction("Strike", 3, 14)));
            Assert.IsNull(chooser.PickRandomTarget(null, MakeAction("Strike")));
        }

        // Allies' health fractions, and which of them (index; -1 none) the healer heals.
        [TestCase(0.3f, 0.35f, 0)]
        [TestCase(0.35f, 0.3f, 1)]
        [TestCase(0.45f, 0.5f, -1)]
        [TestCase(1f, 1f, -1)]
        public void TheHealerHealsTheWeakestAllyAtItsThreshold(float first, float second, int healed)
        {
            BattleCharacter healer = MakeEnemy("Healer");
            healer.abilities.Add(MakeAction(EnemyActionNames.kHeal, EnemyActionChooser.kTargetOwnSide));
            healer.abilities.Add(MakeAction(EnemyActionNames.kStaffHit));
            BattleCharacter[] allies = {MakeEnemy("A", 100), MakeEnemy("B", 100)};
            allies[0].stats.SetHP(Mathf.RoundToInt(first * 100));
            allies[1].stats.SetHP(Mathf.RoundToInt(second * 100));
            BattleCharacter hero = MakeHero("Hero");
            var chooser = healer.gameObject.AddComponent<HealerChooser>();

            EnemyActionChoice choice = chooser.ChooseAction(Names(hero), controller, 1);
            if (healed < 0)
            {
                Assert.AreEqual(EnemyActionNames.kStaffHit, Title(choice));
                CollectionAssert.AreEqual(new[] {hero}, choice.GetTargets());
            }
            else
            {
                Assert.AreEqual(EnemyActionNames.kHeal, Title(choice));
                CollectionAssert.AreEqual(new[] {allies[healed]}, choice.GetTargets());
            }
        }

        [Test]
        public void AHealerWithoutAlliesHealsItselfOnlyWhenLow()
        {
            BattleCharacter healer = MakeEnemy("Healer");
            healer.abilities.Add(MakeAction(EnemyActionNames.kHeal, EnemyActionChooser.kTargetOwnSide));
            healer.abilities.Add(MakeAction(EnemyActionNames.kStaffHit));
            var chooser = healer.gameObject.AddComponent<LowHealerChooser>();
            BattleCharacter hero = MakeHero("Hero");
            Assert.AreEqual(EnemyActionNames.kStaffHit, Title(chooser.ChooseAction(Names(hero), controller, 1)));
            healer.stats.SetHP(25);
            EnemyActionChoice choice = chooser.ChooseAction(Names(hero), controller, 1);
            Assert.AreEqual(EnemyActionNames.kHeal, Title(choice));
            CollectionAssert.AreEqual(new[] {healer}, choice.GetTargets());
        }

        [Test]
        public void ThePhaseBossFollowsItsPhaseAndPhase6SkipsTwoActions()
        {
            PhaseBossBC boss = MakeEnemy<PhaseBossBC>("Boss");
            foreach (string name in new[] {EnemyActionNames.kBossFollowUp, EnemyActionNames.kBossQuake,
                                           EnemyActionNames.kBossBeam, EnemyActionNames.kBossStorm})
                boss.abilities.Add(MakeAction(name));
            var chooser = boss.gameObject.AddComponent<PhaseBossChooser>();
            BattleCharacter hero = MakeHero("Hero");

            boss.phase = 3;
            Assert.AreEqual(EnemyActionNames.kBossBeam, Title(chooser.ChooseAction(Names(hero), controller, 1)));
            EnemyActionChoice second = chooser.ChooseAction(Names(hero), controller, 2);
            Assert.AreEqual(EnemyActionNames.kBossFollowUp, Title(second));
            CollectionAssert.IsEmpty(second.GetTargets(), "the follow-up is untargeted");
            Assert.IsNull(chooser.ChooseAction(Names(hero), controller, 3).GetAction());

            boss.phase = 6;
            var picked = new HashSet<string>();
            for (int i = 0; i < kDraws; ++i)
            {
                EnemyActionChoice choice = chooser.ChooseAction(Names(hero), controller, 1);
                picked.Add(Title(choice));
                CollectionAssert.AreEqual(new[] {hero}, choice.GetTargets());
            }
            CollectionAssert.AreEquivalent(new[] {EnemyActionNames.kBossBeam, EnemyActionNames.kBossStorm}, picked);
            Assert.IsNull(chooser.ChooseAction(Names(hero), controller, 2).GetAction(), "phase 6 acts once a turn");

            boss.abilities.RemoveAll(a => a.title == EnemyActionNames.kBossBeam || a.title == EnemyActionNames.kBossStorm);
            Assert.IsNull(chooser.ChooseAction(Names(hero), controller, 1).GetAction(), "nothing left after the filter");
        }

        // The summoner kind's second stance chooser: in stance 1 its bash, else with the chance its
        // untargeted shield, otherwise its spin.
        [TestCase(1, 0f, EnemyActionNames.kShieldBash, true)]
        [TestCase(0, 1f, EnemyActionNames.kRaiseShield, false)]
        [TestCase(0, 0f, EnemyActionNames.kSpinAttack, true)]
        public void TheSecondStanceOrSelfChooserFollowsTheSummonersStance(int stance, float probability,
                                                                          string expected, bool targeted)
        {
            SummonerBC enemy = MakeEnemy<SummonerBC>("Warder");
            foreach (string name in new[] {EnemyActionNames.kShieldBash, EnemyActionNames.kRaiseShield,
                                           EnemyActionNames.kSpinAttack})
                enemy.abilities.Add(MakeAction(name));
            enemy.stance = stance;
            var chooser = enemy.gameObject.AddComponent<StanceOrSelfChooserB>();
            chooser.probability = probability;
            BattleCharacter hero = MakeHero("Hero");
            EnemyActionChoice choice = chooser.ChooseAction(Names(hero), controller, 1);
            Assert.AreEqual(expected, Title(choice));
            CollectionAssert.AreEqual(targeted ? new[] {hero} : new BattleCharacter[0], choice.GetTargets());
        }

        [Test]
        public void TheSpecialStateChooserAtItsDefaultAlwaysVanishes()
        {
            ToggleBC enemy = MakeEnemy<ToggleBC>("Toggle");
            enemy.abilities.Add(MakeAction(EnemyActionNames.kVanish));
            enemy.abilities.Add(MakeAction(EnemyActionNames.kChargedBlast));
            var chooser = enemy.gameObject.AddComponent<SpecialStateChooser>();
            BattleCharacter hero = MakeHero("Hero");
            for (int i = 0; i < kDraws; ++i)
                Assert.AreEqual(EnemyActionNames.kVanish, Title(chooser.ChooseAction(Names(hero), controller, 1)));
            enemy.combatFlags.modeB = true;
            Assert.AreEqual(EnemyActionNames.kChargedBlast, Title(chooser.ChooseAction(Names(hero), controller, 1)));
        }

        [Test]
        public void AnActionNameTheEnemyLacksGivesAChoiceWithoutAction()
        {
            BattleCharacter enemy = MakeEnemy("Enemy");
            enemy.abilities.Add(MakeAction("Something else"));
            var chooser = enemy.gameObject.AddComponent<TwoAttackChooser>();
            EnemyActionChoice choice = chooser.ChooseAction(Names(MakeHero("Hero")), controller, 1);
            Assert.IsNull(choice.GetAction());
            Assert.IsNotNull(choice.GetTargets());
            CollectionAssert.IsEmpty(choice.GetTargets());
        }

        [Test]
        public void AChooserOnAnEnemyOfAnotherKindSaysSoAndPicksAtRandom()
        {
            BattleCharacter enemy = MakeEnemy("Plain");
            Ability only = MakeAction("Only");
            enemy.abilities.Add(only);
            var chooser = enemy.gameObject.AddComponent<StanceChooser>();
            LogCapture.Start();
            EnemyActionChoice choice = chooser.ChooseAction(Names(MakeHero("Hero")), controller, 1);
            string log = LogCapture.Stop();
            StringAssert.Contains("StanceChooser on Plain", log);
            Assert.AreSame(only, choice.GetAction());
        }

        [Test]
        public void AnEnemyWithoutAChooserGetsTheBaseOneOnce()
        {
            BattleCharacter enemy = MakeEnemy("Enemy");
            EnemyActionChooser chooser = enemy.GetBrain();
            Assert.AreEqual(typeof(EnemyActionChooser), chooser.GetType());
            Assert.AreSame(chooser, enemy.GetBrain());
            Assert.AreEqual(1, enemy.GetComponents<EnemyActionChooser>().Length);
            Assert.IsNull(chooser.ChooseAction(Names(), controller, 1).GetAction(), "no actions: nothing to do");
        }

        // The registered are the marking move's own characters; one already carrying a marker is passed
        // over, and with none left (or without the chance) the chooser attacks.
        [TestCase(1f, false, EnemyActionNames.kMarkAlly)]
        [TestCase(1f, true, EnemyActionNames.kAttack)]
        [TestCase(0f, false, EnemyActionNames.kAttack)]
        public void TheMarkingChooserMarksARegisteredAllyWithoutAMarker(float probability, bool bothMarked,
                                                                       string expected)
        {
            BattleCharacter enemy = MakeEnemy("Seer");
            enemy.abilities.Add(MakeAction(EnemyActionNames.kMarkAlly, EnemyActionChooser.kTargetOwnSide));
            enemy.abilities.Add(MakeAction(EnemyActionNames.kAttack));
            MakeEnemy("Stranger");
            BattleCharacter marked = MakeEnemy("Warder");
            BattleCharacter candidate = MakeEnemy("Totem");
            marked.gameObject.AddComponent<EffectMarker>();
            if (bothMarked)
                candidate.gameObject.AddComponent<EffectMarker>();
            var chooser = enemy.gameObject.AddComponent<MarkedAllyChooser>();
            chooser.probability = probability;
            BattleCharacter hero = MakeHero("Hero");
            EnemyActionChoice choice = chooser.ChooseAction(Names(hero), controller, 1);
            Assert.AreEqual(expected, Title(choice));
            if (expected == EnemyActionNames.kMarkAlly)
                CollectionAssert.AreEqual(new[] {candidate}, choice.GetTargets(), "the marked one is passed over");
            else
                CollectionAssert.AreEqual(new[] {hero}, choice.GetTargets());
        }
    }
}

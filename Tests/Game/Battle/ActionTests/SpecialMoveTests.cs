using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The enemy turns that strike no one: special routines, summons, revivals and colour shifts.
    [TestFixture]
    public class SpecialMoveTests : ActionFixture
    {
        const int kClipFrames = 10;
        bool moveEnded;
        AudioClip moveSound;

        [SetUp]
        public void MakeSound()
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            moveSound = AudioClip.Create("Move", 88200, 1, 44100, false, false);
        }

        [TearDown]
        public void DropSound() { Object.DestroyImmediate(moveSound); }

        IEnumerator Tracked(BattleAction action)
        {
            yield return controller.StartCoroutine(action.Perform());
            moveEnded = true;
        }

        void Run(BattleAction action)
        {
            moveEnded = false;
            controller.StartCoroutine(Tracked(action));
        }

        bool SoundPlayed()
        {
            foreach (AudioSource source in Object.FindObjectsOfType<AudioSource>())
                if (source.clip == moveSound)
                    return true;
            return false;
        }

        T Kind<T>(string clip) where T : BattleCharacter
        {
            T user = BuildCharacter<T>(typeof(T).Name, true, 40);
            AddClip(user.animation, "Idle", 10);
            AddClip(user.animation, clip, kClipFrames);
            return user;
        }

        BattleCharacter RoutineUser(System.Type move, out System.Func<bool> changed)
        {
            if (move == typeof(SpecialRoutineActionA) || move == typeof(SpecialRoutineActionE))
            {
                FormBC form = Kind<FormBC>(KindClips.kFormEnter);
                changed = () => form.IsInForm();
                return form;
            }
            if (move == typeof(SpecialRoutineActionB))
            {
                LayeredBC part = Kind<LayeredBC>(KindClips.kPartCharging);
                changed = () => part.GetState() == 1;
                return part;
            }
            if (move == typeof(SpecialRoutineActionC))
            {
                ToggleBC toggle = Kind<ToggleBC>(KindClips.kToggleEnter);
                changed = () => toggle.IsToggled();
                return toggle;
            }
            ChromaBC boss = Kind<ChromaBC>(KindClips.kShiftRandom);
            changed = () => boss.animation.CurrentClip.name == KindClips.kShiftRandom;
            return boss;
        }

        [TestCase(typeof(SpecialRoutineActionA))]
        [TestCase(typeof(SpecialRoutineActionB))]
        [TestCase(typeof(SpecialRoutineActionC))]
        [TestCase(typeof(SpecialRoutineActionD))]
        [TestCase(typeof(SpecialRoutineActionE))]
        public void TestSpecialRoutineRunsTheKindsRoutineAndWaitsForIt(System.Type move)
        {
            System.Func<bool> changed;
            BattleCharacter user = RoutineUser(move, out changed);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            string soundField = move == typeof(SpecialRoutineActionD) ? "attackSound" : "swingSound";
            move.GetField(soundField).SetValue(action, moveSound);
            action.Begin(user, new List<BattleCharacter>(), controller, null);
            Run(action);
            Step(kClipFrames / 2);
            Assert.IsTrue(changed(), "the routine started");
            Assert.IsFalse(moveEnded, "waits for the routine");
            for (int i = 0; i < 100 && user.IsSequenceRunning(); ++i)
                Step(1);
            Assert.IsFalse(user.IsSequenceRunning());
            Step(1);
            Assert.IsTrue(moveEnded, "ends with the routine");
            Assert.IsTrue(SoundPlayed());
            Assert.IsFalse(action.IsWindowOpen());
            action.Finish();
        }

        // Every move on a user of another kind says so once and ends.
        [TestCase(typeof(SpecialRoutineActionA))]
        [TestCase(typeof(SpecialRoutineActionB))]
        [TestCase(typeof(SpecialRoutineActionC))]
        [TestCase(typeof(SpecialRoutineActionD))]
        [TestCase(typeof(SpecialRoutineActionE))]
        [TestCase(typeof(CompanionSummonAction))]
        [TestCase(typeof(ReviveMinionsAction))]
        [TestCase(typeof(ColourShiftAction))]
        [TestCase(typeof(TongueStealAction))]
        [TestCase(typeof(JuggleFlourishAction))]
        [TestCase(typeof(DropProjectilesAction))]
        public void TestMoveOnAUserOfAnotherKindLogsOnceAndEnds(System.Type move)
        {
            ShieldStanceBC other = Kind<ShieldStanceBC>(StanceShiftAction.kStanceClip);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(other, new List<BattleCharacter>(), controller, null);
            LogCapture.Start();
            Run(action);
            Step(2);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsTrue(moveEnded);
            Assert.AreEqual(0, other.GetStance(), "the user is left as it was");
            action.Finish();
        }

        [Test]
        public void TestCompanionSummonRefusesTheColourBoss()
        {
            ChromaBC boss = Kind<ChromaBC>(ChromaSummonAction.kSummonClip);
            var summon = BeginAction<CompanionSummonAction>(boss);
            LogCapture.Start();
            Run(summon);
            Step(60);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsNull(summon.GetMinion());
            summon.Finish();
        }

        // The summon of the colour boss: at frame 46 of its clip a minion fades in at the boss's first
        // slot, joins its minions and the battle after the fade, and the move ends with the clip.
        [Test]
        public void TestSummonByTheColourBossFadesAMinionInAtItsFirstSlot()
        {
            ChromaBC boss = BuildCharacter<ChromaBC>("Boss", true, 60);
            AddClip(boss.animation, "Idle", 10);
            AddClip(boss.animation, ChromaSummonAction.kSummonClip, 80);
            GameObject slot = Make("Slot");
            slot.transform.position = new Vector3(-60f, 10f, 0f);
            boss.minionSlots.Add(slot.transform);
            BattleCharacter prefab = BuildCharacter<BattleCharacter>(ChromaSummonAction.kMinionPrefab, true, 10);
            AddClip(prefab.animation, "Idle", 10);
            prefab.gameObject.SetActive(false);
            pool.Preload(prefab.gameObject, 1);
            var summon = BeginAction<SummonMinionAction>(boss);
            Run(summon);
            Step(47);
            BattleCharacter minion = summon.GetMinion();
            Assert.IsNotNull(minion);
            Assert.AreEqual(slot.transform.position, minion.transform.position);
            Assert.That(minion.animation.GetTintColor().a, Is.LessThan(0.2f), "fading in");
            Assert.AreEqual(0, boss.GetMinionCount());
            Step(22);
            Assert.AreEqual(1f, minion.animation.GetTintColor().a, 1e-4f);
            Assert.AreEqual(1, boss.GetMinionCount());
            Assert.AreSame(minion, controller.FindEnemy(minion.name));
            Assert.IsFalse(moveEnded, "the summon clip still plays");
            Step(20);
            Assert.IsTrue(moveEnded);
            summon.Finish();
        }

        TriadBC MinionBoss()
        {
            TriadBC boss = BuildCharacter<TriadBC>("Boss", true, 60);
            AddClip(boss.animation, "Idle", 10);
            AddClip(boss.animation, TriadRallyAction.kRallyClip, 10);
            LayeredBC[] minions = new LayeredBC[3];
            for (int i = 0; i < 3; ++i)
            {
                LayeredBC minion = BuildCharacter<LayeredBC>("Minion" + i, true, 30);
                minion.owner = boss;
                minion.overlay = Make("Overlay" + i, minion.transform).AddComponent<TintableAnimationController>();
                minion.flickerSprite = Make("Flicker" + i, minion.transform).AddComponent<sp2dSprite>();
                minion.spinObject = Make("Spin" + i, minion.transform).transform;
                AddClip(minion.animation, "Idle", 10);
                AddClip(minion.animation, KindClips.kPartRevive, 10);
                minions[i] = minion;
            }
            boss.partA = minions[0];
            boss.partB = minions[1];
            boss.partC = minions[2];
            return boss;
        }

        // Countdowns before the run (-1: living). With all three down the lowest comes back though none
        // has run out; with one living and none run out the move does nothing, not even its sound.
        [TestCase(3, 2, 4, "Minion1", TestName = "all down: the lowest countdown revives at once")]
        [TestCase(-1, 3, 2, null, TestName = "one living, none ready: nothing at all")]
        [TestCase(-1, 1, 2, "Minion1", TestName = "one living, one ready: that one revives")]
        public void TestReviveBringsBackOneMinionOnlyWhenAllowed(int a, int b, int c, string back)
        {
            TriadBC boss = MinionBoss();
            var minions = new[] {boss.partA, boss.partB, boss.partC};
            var countdowns = new[] {a, b, c};
            for (int i = 0; i < 3; ++i)
                if (countdowns[i] >= 0)
                {
                    minions[i].stats.values.currentHP = 0;
                    minions[i].countdown = countdowns[i];
                }
            var revive = BeginAction<ReviveMinionsAction>(boss);
            revive.swingSound = moveSound;
            Run(revive);
            Step(30);
            Assert.IsTrue(moveEnded);
            Assert.AreEqual(back != null, SoundPlayed());
            if (back == null)
            {
                Assert.IsNull(revive.GetChosen());
                Assert.AreEqual("Idle", boss.animation.CurrentClip.name, "no clip either");
                return;
            }
            Assert.AreEqual(back, revive.GetChosen().name);
            Assert.AreEqual(30, revive.GetChosen().stats.values.currentHP);
            Assert.AreSame(revive.GetChosen(), controller.FindEnemy(back));
        }

        // Every colour of the list against every draw: never the current colour; the last one wraps
        // round to the first.
        [Test]
        public void TestColourShiftNeverPicksTheCurrentColour()
        {
            var shift = Make("Shift").AddComponent<ColourShiftAction>();
            foreach (CharacterColor current in shift.shiftColors)
                for (int draw = 0; draw < shift.shiftColors.Count; ++draw)
                    Assert.AreNotEqual(current, shift.PickColor(current, draw), current + " draw " + draw);
            Assert.AreEqual(CharacterColor.Purple, shift.shiftColors[4]);
            Assert.AreEqual(CharacterColor.Yellow, shift.PickColor(CharacterColor.Purple, 4));
        }

        [Test]
        public void TestColourShiftStartsAfterItsWaitAndEndsWithTheShift()
        {
            ChromaBC boss = Kind<ChromaBC>(KindClips.kShiftTo);
            boss.SetColor(CharacterColor.Red);
            var shift = BeginAction<ColourShiftAction>(boss);
            Run(shift);
            Step(34);
            Assert.IsFalse(boss.IsSequenceRunning(), "still waiting at 1.7 s");
            Step(2);
            Assert.IsTrue(boss.IsSequenceRunning(), "shifting at 1.8 s");
            Step(80);
            Assert.IsTrue(moveEnded);
            Assert.AreNotEqual(CharacterColor.Red, boss.color);
            shift.Finish();
        }
    }
}

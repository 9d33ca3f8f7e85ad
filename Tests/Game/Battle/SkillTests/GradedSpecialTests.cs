using System;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The three specials graded by a panel or a meter, each run whole from a pool holding its panel.
    [TestFixture]
    public class GradedSpecialTests : GradedSkillFixture
    {
        readonly List<Type> added = new List<Type>();
        int strikes;

        void Watch(BattleCharacter target)
        {
            added.Clear();
            strikes = 0;
            target.StatusEffectAdded += effect => added.Add(effect.GetType());
            target.AttackReceived += (amount, blocked, attackers, source) => ++strikes;
        }

        // A timing panel whose needle stands at needleX in a zone as wide as the whole track, so that each
        // tap hits unless the needle is off the track.
        void PoolTimingPanel(float needleX)
        {
            var names = new List<string>(TimingMinigame.zoneSpriteNames);
            names.Add(TimingMinigame.kHitSprite);
            names.Add(TimingMinigame.kMissSprite);
            sp2dSpriteCollectionData collection = MakeCollection(names.ToArray());
            GameObject root = Make(GradedSpecialAction.kMinigamePrefab);
            root.SetActive(false);
            TimingMinigame panel = root.AddComponent<TimingMinigame>();
            panel.needle = Make("Needle", root.transform).transform;
            panel.needle.localPosition = new Vector3(needleX, 0, 0);
            panel.needleSpeed = 0.001f;
            panel.zone = MakeSprite("Zone", root.transform, collection);
            panel.zone.scale = new Vector3(161f, 1, 1);
            panel.marker1 = MakeSprite("Marker 1", root.transform, collection);
            panel.marker2 = MakeSprite("Marker 2", root.transform, collection);
            panel.marker3 = MakeSprite("Marker 3", root.transform, collection);
            pool.Preload(root, 1);
        }

        GradedSpecialAction RunSpecial(BattleCharacter target, float needleX, int[] hitFrames, float chance,
                                       int level = 0)
        {
            PoolTimingPanel(needleX);
            AddClip(hero.animation, GradedSpecialAction.kAttackClips[2], 20);
            GradedSpecialAction action = Begin<GradedSpecialAction>(target);
            action.abilityLevel = level;
            action.hitFramesByGrade[2] = new List<int>(hitFrames);
            action.shakeStopFrame = 2;
            action.rushEndFrame = 4;
            action.statusChance = chance;
            Run(action);
            Step(16);
            for (int round = 0; round < 3; ++round)
            {
                Tap();
                Step(12);
            }
            Step(100);
            return action;
        }

        [TestCase(new[] { 5, 10, 15 }, 1f, 3, true)]
        [TestCase(new[] { 7 }, 1f, 1, true)]   // the first hit is the last: its shift check runs
        [TestCase(new[] { 5, 10, 15 }, 0f, 3, false)]
        public void TestThreeHitsStrikeOnEachListedFrameAndTheLastMayShiftAttack(int[] frames, float chance, int hits,
                                                                                bool shifted)
        {
            BattleCharacter enemy = Enemy("Enemy", 100f);
            Watch(enemy);
            GradedSpecialAction action = RunSpecial(enemy, 0f, frames, chance);
            Assert.IsTrue(done);
            Assert.AreEqual(3, action.grade);
            Assert.AreEqual(hits, strikes);
            Assert.AreEqual(shifted, added.Contains(typeof(AttackDownEffect)));
            Assert.AreEqual(-200f, hero.transform.position.x, 0.5f, "the user ran home");
        }

        [Test]
        public void TestACounteringTargetTakesOneStrikeAndNoShift()
        {
            BattleCharacter enemy = Enemy("Enemy", 100f);
            enemy.AddStatusEffect(typeof(CounterShieldEffect), -1, "");
            Watch(enemy);
            GradedSpecialAction action = RunSpecial(enemy, 0f, new[] { 5, 10, 15 }, 1f);
            Assert.IsTrue(done);
            Assert.IsTrue(action.countered);
            Assert.AreEqual(1, strikes);
            Assert.AreEqual(100, Hp(enemy), "the shield took it");
            CollectionAssert.DoesNotContain(added, typeof(AttackDownEffect));
        }

        // A shield keeps the hurt reaction (which would bring the carrier back in on its own) away.
        [TestCase(0, false)]
        [TestCase(1, true)]
        public void TestAnUpgradedSpecialBringsAFadedCarrierBackIn(int level, bool fadesIn)
        {
            ShedBC carrier = BuildCharacter<ShedBC>("Carrier", true, 100);
            carrier.transform.position = new Vector3(100, 0, 0);
            carrier.gameObject.AddComponent<ShieldGuard>();
            AddClip(carrier.animation, "Idle", 4).loop = true;
            AddClip(carrier.animation, ShedBC.kFadeClip, 4);
            carrier.combatFlags.guarded = true;
            var started = new List<string>();
            carrier.animation.ClipStarted += clips => started.Add(clips.CurrentClip.name);
            RunSpecial(carrier, 0f, new[] { 5, 10, 15 }, 0f, level);
            Assert.IsTrue(done);
            Assert.AreEqual(fadesIn, started.Contains(ShedBC.kFadeClip));
            Assert.AreEqual(!fadesIn, carrier.combatFlags.guarded);
        }

        [Test]
        public void TestThreeMissesMakeNoAttack()
        {
            BattleCharacter enemy = Enemy("Enemy", 100f);
            Watch(enemy);
            GradedSpecialAction action = RunSpecial(enemy, 500f, new[] { 5 }, 1f);
            Assert.IsTrue(done);
            Assert.AreEqual(0, action.grade);
            Assert.AreEqual(0, strikes);
            CollectionAssert.IsEmpty(added);
        }

        // The tap panel on this platform reads fingers.
        static void TapFinger()
        {
            DeviceInput.Touch(0, (int)TouchPhase.Began, 160, 240);
            Frames.Run(1, kFrame);
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 160, 240);
        }

        // With no bar the bar's end stays at 0: marks at 0 give grade 2, a best mark beyond it grade 1,
        // both beyond it grade 0.
        GradedChargeAction RunCharge(BattleCharacter target, float goodX, float bestX)
        {
            GameObject root = Make(GradedChargeAction.kMinigamePrefab);
            root.SetActive(false);
            TapMinigame panel = root.AddComponent<TapMinigame>();
            panel.duration = 0.2f;
            panel.goodMark = Make("Good", root.transform).transform;
            panel.bestMark = Make("Best", root.transform).transform;
            panel.goodMark.localPosition = new Vector3(goodX, 0, 0);
            panel.bestMark.localPosition = new Vector3(bestX, 0, 0);
            pool.Preload(root, 1);
            AddClip(hero.animation, GradedChargeAction.kRushClip, 24);
            GradedChargeAction action = Begin<GradedChargeAction>(target);
            action.statusRollLimit = 1000; // any roll that is made applies
            Run(action);
            Step(8);
            TapFinger();
            Step(120);
            return action;
        }

        [TestCase(10f, 10f, 0, false)]
        [TestCase(0f, 10f, 1, false)]
        [TestCase(0f, 0f, 2, true)]
        public void TestOnlyTheTopGradeRollsForTheThrow(float goodX, float bestX, int grade, bool thrown)
        {
            BattleCharacter enemy = Enemy("Enemy", 100f);
            Watch(enemy);
            GradedChargeAction action = RunCharge(enemy, goodX, bestX);
            Assert.IsTrue(done);
            Assert.AreEqual(grade, action.grade);
            Assert.AreEqual(thrown, added.Contains(typeof(BlownAwayEffect)));
            Assert.AreEqual(1, strikes, "one strike whatever the grade");
        }

        [TestCase(0, 35, false, true)]
        [TestCase(0, 36, false, false)]
        [TestCase(1, 50, false, true)] // the upgraded limit
        [TestCase(1, 51, false, false)]
        [TestCase(0, 1, true, false)]  // immune
        public void TestTheThrowRollsAtOrUnderItsLimit(int level, int roll, bool immune, bool thrown)
        {
            BattleCharacter enemy = Enemy("Enemy", 100f);
            enemy.combatFlags.keepsBody = immune;
            Watch(enemy);
            GradedChargeAction action = Begin<GradedChargeAction>(enemy);
            action.abilityLevel = level;
            Assert.AreEqual(thrown, action.RollForStatus(roll));
            Assert.AreEqual(thrown, added.Contains(typeof(BlownAwayEffect)));
        }

        [TestCase(new[] { 3 }, new[] { 3 }, 2)] // best is tested first
        [TestCase(new[] { 3 }, new int[0], 2)]
        [TestCase(new int[0], new[] { 3 }, 0)]
        [TestCase(new[] { 4 }, new[] { 5 }, 1)]
        public void TestAMeterFrameIsGradedBestFirst(int[] best, int[] bad, int grade)
        {
            Assert.AreEqual(grade, TimingMeterAction.GradeFor(3, new List<int>(best), new List<int>(bad)));
        }

        GameObject PoolMeter(bool best)
        {
            GameObject meter = Make("Meter");
            TimingMeter timing = meter.AddComponent<TimingMeter>();
            CharacterAnimationController clips = meter.AddComponent<CharacterAnimationController>();
            timing.controller = clips;
            AddClip(clips, "MeterIdle", 1); // the default, played between the others
            AddClip(clips, TimingMeterAction.kAppearClip, 2);
            AddClip(clips, TimingMeterAction.kSpinClip, 20).loop = true;
            meter.SetActive(false);
            // Every frame best (grade 2), or none best and none bad (grade 1).
            if (best)
                for (int f = 0; f < 20; ++f)
                    timing.bestFrames.Add(f);
            pool.Preload(meter, 1);

            GameObject puff = Make(TimingMeterAction.kPuffPrefab);
            puff.SetActive(false);
            CharacterAnimationController puffClips = puff.AddComponent<CharacterAnimationController>();
            foreach (string clip in TimingMeterAction.kTravelClips)
                AddClip(puffClips, clip, 4);
            foreach (string clip in TimingMeterAction.kImpactClips)
                AddClip(puffClips, clip, 4);
            TimedRemoval removal = puff.AddComponent<TimedRemoval>();
            removal.mode = TimedRemoval.kModePool;
            pool.Preload(puff, 8);
            return meter;
        }

        TimingMeterAction RunMeterShot(BattleCharacter enemy, bool best)
        {
            Transform front = Make("Front", hero.transform).transform;
            front.localPosition = new Vector3(50, 0, 0);
            hero.strikePoint = front;
            AddClip(hero.animation, TimingMeterAction.kShotClip, 6);
            TimingMeterAction action = Begin<TimingMeterAction>(enemy);
            action.meterPrefab = PoolMeter(best);
            action.shotFrame = 2;
            Run(action);
            Step(4);
            Assert.IsTrue(action.inputArmed, "the meter spins");
            Tap();
            Step(80);
            return action;
        }

        // The faded item carrier fades back in and a second form whose second pose flag is set changes
        // form, instead of the hurt reaction every other target plays.
        [TestCase(0)] // plain: hurt
        [TestCase(1)] // item carrier: fade
        [TestCase(2)] // second form: form change
        public void TestTheMeterShotsTargetReactsByItsKind(int kind)
        {
            string[] reactions = { KindClips.StandardHurt, ShedBC.kFadeClip, KindClips.kFormEnter };
            BattleCharacter enemy = kind == 1   ? BuildCharacter<ShedBC>("Carrier", true, 100)
                                    : kind == 2 ? (BattleCharacter)BuildCharacter<FormBC>("Former", true, 100)
                                                : BuildCharacter<BattleCharacter>("Plain", true, 100);
            enemy.transform.position = new Vector3(30, 0, 0);
            AddClip(enemy.animation, "Idle", 4).loop = true;
            foreach (string clip in reactions)
                AddClip(enemy.animation, clip, 4);
            enemy.combatFlags.guarded = kind == 1;
            enemy.combatFlags.modeB = kind == 2;
            var started = new List<string>();
            enemy.animation.ClipStarted += clips => started.Add(clips.CurrentClip.name);
            RunMeterShot(enemy, false);
            Assert.IsTrue(done);
            foreach (string clip in reactions)
                Assert.AreEqual(clip == reactions[kind], started.Contains(clip), clip);
        }

        // The hero's front point is at x -150; half a step of grade 1 is 18 units.
        [TestCase(-140f, true, 0, false, false)]
        [TestCase(30f, false, 5, true, false)]
        [TestCase(30f, true, 4, true, true)]
        public void TestAMeterShotLeavesTheShiftAndOnTheTopGradeAHit(float targetX, bool best, int puffs, bool shifted,
                                                                   bool damaged)
        {
            BattleCharacter enemy = Enemy("Enemy", targetX);
            Watch(enemy);
            TimingMeterAction action = RunMeterShot(enemy, best);
            Assert.IsTrue(done);
            Assert.AreEqual(best ? 2 : 1, action.grade);
            Assert.AreEqual(puffs, action.puffCount);
            Assert.AreEqual(shifted, added.Contains(typeof(DefenseDownEffect)));
            Assert.AreEqual(damaged, Hp(enemy) < 100);
            Assert.IsTrue(hero.animation.GetRepeat());
        }
    }
}

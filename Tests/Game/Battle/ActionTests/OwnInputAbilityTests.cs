using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using World;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The party abilities graded by an input of their own: the HUD gauge, the meter strike's result and
    // blow-away roll, the guard break's guard rule and the swipe of the slash.
    [TestFixture]
    public class OwnInputAbilityTests : ActionFixture
    {
        BattleCharacter hero;
        Camera sceneCamera;

        // Rolls what the test asks for and counts the rolls.
        class RiggedMeterStrike : MeterStrikeAbility
        {
            public int roll;
            public int rolls;

            protected override int ThrowBlowAwayRoll()
            {
                ++rolls;
                return roll;
            }
        }

        [SetUp]
        public void MakeStage()
        {
            hero = MakeFighter("Hero", false);
            hero.transform.position = new Vector3(-200f, 0f, 0f);
            GameObject holder = Make("Camera");
            holder.tag = "MainCamera";
            sceneCamera = holder.AddComponent<Camera>();
            sceneCamera.orthographic = true;
            sceneCamera.orthographicSize = 240f;
            holder.transform.position = new Vector3(0f, 0f, -10f);
        }

        static int Hp(BattleCharacter c) { return c.stats.values.currentHP; }

        // Steps every 0.09 s, so at 0.05 s frames the needle reaches step n after 2n frames.
        [TestCase(0, 0)]
        [TestCase(3, 1)]
        [TestCase(4, 1)]
        [TestCase(5, 2)]
        public void TestTheGaugeStoppedOnAStepGivesItsResult(int stopAt, int expected)
        {
            HudGauge gauge = Make("Gauge").AddComponent<HudGauge>();
            gauge.stepSeconds = 0.09f;
            var reached = new List<int>();
            gauge.Stepped += reached.Add;
            Coroutine run = controller.StartCoroutine(gauge.Run());
            Step(2 * stopAt);
            Assert.AreEqual(stopAt, gauge.GetStep());
            Tap();
            Step(1);
            Assert.AreEqual(expected, gauge.GetResult());
            CollectionAssert.AreEqual(System.Linq.Enumerable.Range(0, stopAt + 1), reached);
            Assert.IsNotNull(run);
        }

        [Test]
        public void TestAnUntouchedGaugeEndsAtItsTimeLimitWithResultZero()
        {
            HudGauge gauge = Make("Gauge").AddComponent<HudGauge>();
            gauge.stepSeconds = 0.09f;
            bool ended = false;
            controller.StartCoroutine(Ended(gauge, () => ended = true));
            Step(10); // the needle stands on the best step
            Assert.AreEqual(5, gauge.GetStep());
            Step(52); // 3.1 s in all
            Assert.IsTrue(ended);
            Assert.AreEqual(0, gauge.GetResult());
        }

        [Test]
        public void TestAGaugeWithoutAnAnimatorLeavesTheScreenWhenHidden()
        {
            HudGauge gauge = Make("Gauge").AddComponent<HudGauge>();
            gauge.Show();
            gauge.Hide();
            Assert.IsFalse(gauge.gameObject.activeSelf);
            gauge.Show();
            Assert.IsTrue(gauge.gameObject.activeSelf);
        }

        static System.Collections.IEnumerator Ended(HudGauge gauge, System.Action done) { return Ended(gauge.Run(), done); }

        static System.Collections.IEnumerator Ended(System.Collections.IEnumerator run, System.Action done)
        {
            while (run.MoveNext())
                yield return run.Current;
            done();
        }

        // Result, roll, ability level, keepsBody -> blown away; a target not blown away takes the blow.
        [TestCase(2, 35, 0, false, true)]
        [TestCase(2, 36, 0, false, false)]
        [TestCase(2, 50, 1, false, true)]
        [TestCase(2, 51, 1, false, false)]
        [TestCase(2, 35, 0, true, false)]
        public void TestResultTwoRollsAgainstTheInclusiveBlowAwayLimit(int result, int roll, int level, bool keepsBody,
                                                                         bool blownAway)
        {
            BattleCharacter enemy = MakeFighter("Enemy", true);
            enemy.combatFlags.keepsBody = keepsBody;
            var strike = BeginAction<RiggedMeterStrike>(hero, enemy);
            strike.abilityLevel = level;
            strike.roll = roll;
            Assert.AreEqual(blownAway, strike.Land(result));
            Assert.AreEqual(1, strike.rolls);
            Assert.AreEqual(blownAway, enemy.HasStatusEffect(typeof(BlownAwayEffect)));
            Assert.AreEqual(blownAway, Hp(enemy) == 100, "a blown-away target takes no blow");
        }

        [TestCase(2, 1.75f)]
        [TestCase(1, 1.5f)]
        [TestCase(0, 1.25f)]
        public void TestEachResultStrikesWithItsPowerAndOnlyResultTwoRolls(int result, float power)
        {
            BattleCharacter enemy = MakeFighter("Enemy", true);
            enemy.stats.values.maxHP = enemy.stats.values.currentHP = 1000;
            var strike = BeginAction<RiggedMeterStrike>(hero, enemy);
            strike.roll = 100; // never under a limit
            NorvoEngine.Random.seed = 7;
            int expected = DamageCalculator.ComputeDamage(hero, enemy, power).amount;
            NorvoEngine.Random.seed = 7;
            strike.Land(result);
            Assert.AreEqual(1000 - expected, Hp(enemy));
            Assert.AreEqual(result == 2 ? 1 : 0, strike.rolls);
        }

        [Test]
        public void TestEachGaugeStepPumpsTheChargeAndPlaysItsState()
        {
            BattleCharacter enemy = MakeFighter("Enemy", true);
            AddClip(hero.animation, "Idle", 10);
            AddClip(hero.animation, MeterStrikeAbility.kChargeClip, 4);
            var strike = BeginAction<MeterStrikeAbility>(hero, enemy);
            strike.OnGaugeStep(3);
            Assert.IsTrue(hero.animation.IsPlayingClip(MeterStrikeAbility.kChargeClip));
            Assert.IsTrue(hero.IsFlashing());
        }

        // Hit frames 2, 4 and 6 with the guard raised again before each blow: the guard falls at the
        // first and the last blow from ability level 1, never at level 0.
        [TestCase(0, new[] {false, false, false})]
        [TestCase(1, new[] {true, false, true})]
        public void TestTheGuardBreakLowersARaisedGuardAtTheFirstAndLastBlow(int level, bool[] lowered)
        {
            GuardBC guard = BuildCharacter<GuardBC>("Guard", true, 1000);
            var ability = BeginAction<GuardBreakAbility>(hero, guard);
            ability.abilityLevel = level;
            ability.hitFrames = new List<int> {2, 4, 6};
            ability.attackDownChance = 0f;
            int[] frames = {2, 4, 6};
            for (int i = 0; i < frames.Length; ++i)
            {
                guard.SetGuard(true, true);
                int before = Hp(guard);
                ability.OnHitFrame(frames[i]);
                Assert.Less(Hp(guard), before, "blow " + i);
                Assert.AreEqual(lowered[i], !guard.guardUp, "blow " + i);
            }
            int hp = Hp(guard);
            ability.OnHitFrame(3);
            Assert.AreEqual(hp, Hp(guard), "a frame off the list strikes nothing");
        }

        [Test]
        public void TestTheGuardBreakStrikesAtEachHitFrameOfItsAttackClipAfterTheGauge()
        {
            PooledPrefab<HudGauge>(GuardBreakAbility.kGaugePrefab, 1);
            AddClip(hero.animation, "Idle", 10);
            AddClip(hero.animation, GuardBreakAbility.kAttackClip, 12);
            BattleCharacter enemy = MakeFighter("Enemy", true, 1000);
            int blows = 0;
            enemy.DamageTaken += (amount, blocked) => ++blows;
            var ability = BeginAction<GuardBreakAbility>(hero, enemy);
            ability.hitFrames = new List<int> {2, 5, 9};
            bool ended = false;
            controller.StartCoroutine(Ended(ability.Perform(), () => ended = true));
            Step(12); // the tint and the gauge's first steps
            Tap();
            Assert.AreEqual(0, blows);
            Step(30);
            Assert.AreEqual(3, blows);
            Assert.IsTrue(ended);
        }

        [TestCase(1f, true)]
        [TestCase(0f, false)]
        public void TestTheLastGuardBreakBlowWeakensByItsChance(float chance, bool weakened)
        {
            BattleCharacter enemy = MakeFighter("Enemy", true, 1000);
            var ability = BeginAction<GuardBreakAbility>(hero, enemy);
            ability.hitFrames = new List<int> {2, 6};
            ability.attackDownChance = chance;
            ability.OnHitFrame(2);
            Assert.IsFalse(enemy.HasStatusEffect(typeof(AttackDownEffect)));
            ability.OnHitFrame(6);
            Assert.AreEqual(weakened, enemy.HasStatusEffect(typeof(AttackDownEffect)));
        }

        void PointerAt(float x, float y)
        {
            Vector3 screen = sceneCamera.WorldToScreenPoint(new Vector3(x, y, 0f));
            Pointer.Down(screen.x, screen.y);
        }

        BattleCharacter Enemy(string name, float x)
        {
            BattleCharacter enemy = MakeFighter(name, true);
            enemy.transform.position = new Vector3(x, 0f, 0f);
            return enemy;
        }

        [Test]
        public void TestAShortDragCountsOnlyOnceItReachesFiftyUnitsWithinTheTimeLimit()
        {
            BattleCharacter enemy = Enemy("Enemy", 0f);
            AddClip(hero.animation, "Idle", 10);
            var slash = BeginAction<SwipeSlashAbility>(hero, enemy);
            Play(slash);
            Step(1);
            PointerAt(-100f, 0f);
            Step(1);
            PointerAt(-60.5f, 0f); // 39.5 units
            Step(3);
            Assert.IsFalse(slash.swiped);
            Assert.AreEqual(100, Hp(enemy));
            PointerAt(-45f, 0f); // the same drag goes on to 55 units
            Step(1);
            Assert.IsTrue(slash.swiped);
            Step(2);
            Assert.Less(Hp(enemy), 100);
        }

        [Test]
        public void TestNoSlashOnceTheTimeLimitHasRunOut()
        {
            BattleCharacter enemy = Enemy("Enemy", 0f);
            AddClip(hero.animation, "Idle", 10);
            AddClip(hero.animation, SwipeSlashAbility.kReadyClip, 10);
            var slash = BeginAction<SwipeSlashAbility>(hero, enemy);
            Play(slash);
            Step(1);
            PointerAt(-100f, 0f);
            Step(1);
            Pointer.Up();
            Step(61); // 3 s have passed
            Assert.IsFalse(slash.takingTouches);
            PointerAt(-100f, 0f);
            Step(1);
            PointerAt(0f, 0f);
            Step(2);
            Assert.IsFalse(slash.swiped);
            Assert.AreEqual(100, Hp(enemy));
            Assert.AreEqual("Idle", hero.animation.DefaultClip.name, "the user's own stance is back");
        }

        // The move's object lies wherever the pool left it; what the player reads must be over the field.
        [Test]
        public void TestTheTimeBarStandsOverTheTargetsAndTheSlashStartsAtTheSwipe()
        {
            BattleCharacter enemy = Enemy("Enemy", 0f);
            enemy.transform.position = new Vector3(300f, 100f, 0f);
            AddClip(hero.animation, "Idle", 10);
            var slash = BeginAction<SwipeSlashAbility>(hero, enemy);
            slash.transform.position = new Vector3(-5000f, -5000f, 0f);
            slash.timeBar = Make("Bar", slash.transform).AddComponent<SpriteToolkit.sp2dSprite>();
            slash.slashEffect = Make("Cut", slash.transform).transform;
            Play(slash);
            Step(1);
            Vector3 bar = slash.timeBar.transform.position;
            Assert.AreEqual(360f, bar.x, 0.01f, "over the targets, at the hint's offset");
            Assert.AreEqual(180f, bar.y, 0.01f, "above the hint");
            PointerAt(250f, 100f);
            Step(1);
            PointerAt(320f, 100f);
            Step(2);
            Assert.IsTrue(slash.swiped);
            Assert.AreEqual(250f, slash.slashEffect.position.x, 0.01f);
            Assert.AreEqual(100f, slash.slashEffect.position.y, 0.01f);
        }

        [Test]
        public void TestACharacterMetTwiceBySlashIsHitOnce()
        {
            BattleCharacter twice = Enemy("Twice", 0f);
            GameObject second = Make("Second Body", twice.transform);
            second.transform.localPosition = new Vector3(60f, 0f, 0f);
            second.AddComponent<BoxCollider2D>().size = new Vector2(40f, 60f);
            BattleCharacter ally = MakeFighter("Ally", false);
            ally.transform.position = new Vector3(-30f, 0f, 0f);
            int blows = 0;
            twice.DamageTaken += (amount, blocked) => ++blows;
            var slash = BeginAction<SwipeSlashAbility>(hero, twice);
            Step(1); // the physics sees the new colliders
            slash.Slash(new Vector3(-40f, 0f, 0f), Vector3.right);
            Assert.AreEqual(1, blows);
            Assert.AreEqual(100, Hp(ally), "only enemies are struck");
        }
        [Test]
        public void TestAShotStrikesWhatItTouchesOnceAndReboundsOntoTheTargetAhead()
        {
            BattleCharacter hit = Enemy("Hit", 0f);
            BattleCharacter behind = Enemy("Behind", -120f);
            BattleCharacter ahead = Enemy("Ahead", 200f);
            var shot = BeginAction<TwinShotAbility>(hero, hit, behind, ahead);
            shot.shots[0] = Make("Shot").transform;
            shot.shots[0].position = new Vector3(0f, 0f, 0f);
            Step(1); // the physics sees the new colliders
            shot.CheckShot(0);
            int struck = 100 - Hp(hit);
            Assert.Greater(struck, 0);
            shot.shots[0].gameObject.SetActive(true);
            shot.CheckShot(0);
            Assert.AreEqual(100 - struck, Hp(hit), "one blow per shot and character");
            Step(9); // 0.45 s: the rebound has landed
            Assert.AreEqual(100, Hp(behind));
            Assert.Greater(100 - Hp(ahead), 0);
            Assert.Less(100 - Hp(ahead), struck, "the rebound is the weaker blow");
        }

        [Test]
        public void TestTheAimHintIsShownInThePlayersLanguageUntilTheTap()
        {
            PooledPrefab<SpriteToolkit.sp2dTextMesh>(EffectsPresenter.kTextPrefab, 1);
            var languages = new TestLanguages("Battle");
            languages.Table("EN", "Battle", "TapToAim", "Tap to shoot!");
            languages.Install();
            try
            {
                BattleCharacter enemy = Enemy("Enemy", 0f);
                var shot = BeginAction<TwinShotAbility>(hero, enemy);
                Play(shot);
                Step(2);
                SpriteToolkit.sp2dTextMesh hint = EffectsPresenter.GetInstance().GetShownText(TwinShotAbility.kHintKey);
                Assert.IsNotNull(hint);
                Assert.AreEqual("Tap to shoot!", hint.GetText());
                Tap();
                Step(2);
                Assert.IsNull(EffectsPresenter.GetInstance().GetShownText(TwinShotAbility.kHintKey));
            }
            finally
            {
                TestLanguages.Restore();
            }
        }

        [Test]
        public void TestTwoTapsSendTwoShotsThatBothStrikeTheEnemyAhead()
        {
            PooledPrefab<Transform>(TwinShotAbility.kShotPrefab, 2);
            BattleCharacter enemy = Enemy("Enemy", 0f);
            int blows = 0;
            enemy.DamageTaken += (amount, blocked) => ++blows;
            var shot = BeginAction<TwinShotAbility>(hero, enemy);
            shot.flightSeconds = 0.5f;
            bool ended = false;
            controller.StartCoroutine(Ended(shot.Perform(), () => ended = true));
            Step(3);
            Tap();
            Step(3);
            Assert.AreEqual(0, blows, "one shot is still to be aimed");
            Step(3);
            Tap();
            Step(45); // 0.75 s, the 0.5 s flight and the 0.9 s a rebound may take
            Assert.AreEqual(2, blows);
            Assert.IsTrue(ended);
        }

        [Test]
        public void TestAStoppedNeedleKeepsItsAngleWithinItsSweep()
        {
            AimingWidget widget = Make("Widget").AddComponent<AimingWidget>();
            widget.StartAim();
            Step(12); // 0.6 s at 120 degrees a second: out to 45 and back to 18
            float stopped = widget.StopAim();
            Assert.AreEqual(18f, stopped, 6.1f);
            Step(5);
            Assert.AreEqual(stopped, widget.angle);
            Assert.IsFalse(widget.IsRunning());
        }

        // Stopped distance against a goal of 80: within 5 %, 15 %, 30 % and beyond.
        [TestCase(80f, 0)]
        [TestCase(84f, 0)]
        [TestCase(70f, 1)]
        [TestCase(100f, 2)]
        [TestCase(30f, 3)]
        public void TestTheRatingOfAStoppedDistance(float stopped, int expected)
        {
            Assert.AreEqual(expected, RatingDisplay.RatingFor(stopped, 80f));
            Assert.AreEqual(expected == 0 ? 48 : 36, DefenseDownAbility.ResultSize(expected));
        }

        [Test]
        public void TestTheRatedTapStopsTheMarkerAndLowersTheTargetsDefence()
        {
            PooledPrefab<RatingDisplay>(DefenseDownAbility.kRatingPrefab, 1);
            BattleCharacter enemy = Enemy("Enemy", 0f);
            var ability = BeginAction<DefenseDownAbility>(hero, enemy);
            Play(ability);
            Step(6 + 16); // the first wait, then 0.8 s of the marker's 1.5 s run
            Tap();
            Step(1);
            Assert.IsTrue(ability.tapped);
            float stopped = ability.rating.distance;
            Assert.AreEqual(60f, stopped, 7f); // 0.9 s at 66.7 units a second, give or take a frame
            Step(10);
            Assert.AreEqual(stopped, ability.rating.distance, "the marker stays where the tap stopped it");
            Step(30);
            Assert.IsTrue(enemy.HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.AreEqual(100, Hp(enemy), "no damage");
        }

        // The display is pooled and stands wherever the pool left it; the player must see it on the HUD,
        // and its result in the player's language.
        [Test]
        public void TestTheRatingShowsOnTheHudWithItsResultInThePlayersLanguage()
        {
            var languages = new TestLanguages("Battle");
            languages.Table("EN", "Battle", "RatingGood", "Good!", "RatingMiss", "Missed!");
            languages.Install();
            try
            {
                HudRoot hud = Make("Hud").AddComponent<HudRoot>();
                hud.transform.position = new Vector3(1000f, 500f, 0f);
                PooledPrefab<RatingDisplay>(DefenseDownAbility.kRatingPrefab, 1);
                BattleCharacter enemy = Enemy("Enemy", 0f);
                var ability = BeginAction<DefenseDownAbility>(hero, enemy);
                ability.rating.resultText = Make("Result", ability.rating.transform).AddComponent<SpriteToolkit.sp2dTextMesh>();
                Play(ability);
                Step(8);
                Assert.AreEqual(hud.transform, ability.rating.transform.parent);
                Assert.AreEqual(new Vector3(1000f, 600f, 0f), ability.rating.transform.position);
                Step(40); // untouched, the marker runs out at 100, a quarter past the goal of 80
                Assert.AreEqual("Good!", ability.rating.resultText.GetText());
            }
            finally
            {
                TestLanguages.Restore();
            }
        }
    }
}

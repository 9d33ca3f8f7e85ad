using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The short enemy moves that only change their user: the stance routines, the shield and mode
    // changes and the shield sent to an ally. Each lasts as long as its clips.
    [TestFixture]
    public class RoutineShiftTests : ActionFixture
    {
        const int kClipFrames = 10;
        bool moveEnded;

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

        // The user of the move's kind with the clip its transition plays, and the test of the change.
        BattleCharacter MakeUser(System.Type move, out System.Func<bool> changed)
        {
            if (move == typeof(FormShiftAction) || move == typeof(FormShiftActionB))
            {
                FormBC form = Kind<FormBC>(KindClips.kFormEnter);
                changed = () => form.IsInForm();
                return form;
            }
            if (move == typeof(ToggleShiftAction))
            {
                ToggleBC toggle = Kind<ToggleBC>(KindClips.kToggleEnter);
                changed = () => toggle.IsToggled();
                return toggle;
            }
            if (move == typeof(LayeredChargeAction))
            {
                LayeredBC part = Kind<LayeredBC>(KindClips.kPartCharging);
                changed = () => part.GetState() == 1;
                return part;
            }
            if (move == typeof(GuardShiftAction))
            {
                GuardBC guard = Kind<GuardBC>(KindClips.kGuardUp);
                changed = () => guard.guardUp;
                return guard;
            }
            if (move == typeof(ShieldStanceShiftAction))
            {
                ShieldStanceBC shield = Kind<ShieldStanceBC>(ShieldStanceShiftAction.kStanceClip);
                changed = () => shield.GetStance() == 1 && shield.GetComponent<ShieldGuard>();
                return shield;
            }
            AltIdleBC alt = Kind<AltIdleBC>(ModeShiftAction.kShiftClip);
            changed = () => alt.GetMode() == 1;
            return alt;
        }

        T Kind<T>(string clip) where T : BattleCharacter
        {
            T user = BuildCharacter<T>(typeof(T).Name, true, 40);
            AddClip(user.animation, "Idle", 10);
            AddClip(user.animation, clip, kClipFrames);
            return user;
        }

        [TestCase(typeof(FormShiftAction))]
        [TestCase(typeof(FormShiftActionB))]
        [TestCase(typeof(ToggleShiftAction))]
        [TestCase(typeof(LayeredChargeAction))]
        [TestCase(typeof(GuardShiftAction))]
        [TestCase(typeof(ShieldStanceShiftAction))]
        public void TestRoutineChangesItsUserAndLastsAsLongAsTheClip(System.Type move)
        {
            System.Func<bool> changed;
            BattleCharacter user = MakeUser(move, out changed);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(user, new List<BattleCharacter>(), controller, null);
            Run(action);
            Step(kClipFrames / 2);
            Assert.IsTrue(changed(), "changed as the move starts");
            Assert.IsFalse(moveEnded, "still in its clip");
            Step(kClipFrames);
            Assert.IsTrue(moveEnded, "ended with the clip");
            Assert.IsTrue(changed());
            action.Finish();
        }

        [Test]
        public void TestModeShiftPlaysBothClipsThenPauses()
        {
            System.Func<bool> changed;
            BattleCharacter user = MakeUser(typeof(ModeShiftAction), out changed);
            AddClip(user.animation, ModeShiftAction.kShiftEndClip, 4);
            var played = new List<string>();
            user.animation.ClipStarted += c => played.Add(c.CurrentClip.name);
            var shift = BeginAction<ModeShiftAction>(user);
            Run(shift);
            Step(kClipFrames + 4 + 3);
            Assert.IsTrue(changed());
            CollectionAssert.IsSubsetOf(new[] {ModeShiftAction.kShiftClip, ModeShiftAction.kShiftEndClip}, played);
            Assert.IsFalse(moveEnded, "a quarter second after the clips");
            Step(6);
            Assert.IsTrue(moveEnded);
        }

        [TestCase(typeof(FormShiftAction))]
        [TestCase(typeof(ToggleShiftAction))]
        [TestCase(typeof(LayeredChargeAction))]
        [TestCase(typeof(GuardShiftAction))]
        [TestCase(typeof(SummonMinionAction))]
        [TestCase(typeof(ChromaSummonAction))]
        [TestCase(typeof(ShieldStanceShiftAction))]
        [TestCase(typeof(ModeShiftAction))]
        [TestCase(typeof(ShieldSummonAction))]
        public void TestMoveOnAUserOfAnotherKindLogsOnceAndEnds(System.Type move)
        {
            BattleCharacter plain = MakeFighter("Plain", true);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(plain, new List<BattleCharacter>(), controller, null);
            LogCapture.Start();
            Run(action);
            Step(2);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsTrue(moveEnded);
            action.Finish();
            Assert.IsFalse(BattleAction.running.Contains(action));
        }

        // A clip on the shield's root, beside its flight timeline, named in the root's clip controller.
        static CharacterAnimation RootClip(CompAnimationController clips, string clipName, int frames)
        {
            CharacterAnimation clip = clips.gameObject.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, kFrame);
            clip.playOnStart = false;
            clip.loop = false;
            clips.AddClip(clip);
            clips.RenameClip(clipName, clip);
            return clip;
        }

        // A caster at (120, 0) and its ally "Mage" at (40, 10), with the ally's shield on the pool.
        void MakeShieldCast(out BattleCharacter caster, out BattleCharacter ally)
        {
            caster = MakeFighter("Caster", true);
            caster.transform.position = new Vector3(120f, 0f, 0f);
            AddClip(caster.animation, "Idle", 10);
            AddClip(caster.animation, ShieldSummonAction.kCastClip, 20);
            ally = MakeFighter("Ally", true);
            ally.displayName = "Mage";
            ally.transform.position = new Vector3(40f, 10f, 0f);
            GameObject shield = Make(ShieldSummonAction.ShieldPrefabFor("Mage"));
            shield.SetActive(false);
            CharacterAnimation clip = shield.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(50, kFrame);
            clip.playOnStart = false;
            clip.loop = false;
            CompAnimationController clips = shield.AddComponent<CompAnimationController>();
            clips.repeat = false;
            RootClip(clips, ShieldGuard.kAppearClip, 30);
            RootClip(clips, ShieldGuard.kReactClip, 20);
            clips.BuildClipTable();
            pool.Preload(shield, 1);
        }

        [Test]
        public void TestShieldFliesToTheAllyAndThenTakesItsPlainHits()
        {
            BattleCharacter caster, ally;
            MakeShieldCast(out caster, out ally);
            var send = BeginAction<ShieldSummonAction>(caster, ally);
            Run(send);
            Step(20);
            Assert.IsNull(ally.GetComponent<ShieldGuard>(), "not before its clip ends");
            Step(40);
            Assert.IsTrue(moveEnded);
            ShieldGuard guard = ally.GetComponent<ShieldGuard>();
            Assert.IsNotNull(guard);
            Assert.AreEqual(ally.transform.position, guard.shieldObject.transform.position, "flew to the ally");
            CompAnimationController sent = guard.shieldObject.GetComponent<CompAnimationController>();
            Assert.IsTrue(sent.IsPlayingClip(ShieldGuard.kAppearClip), "it appears on the ally");
            var hit = new DamageResult(12, false);
            send.ApplyHit(ally, hit);
            Assert.AreEqual(0, hit.amount, "the shield takes a plain hit");
            Step(1);
            Assert.IsTrue(sent.IsPlayingClip(ShieldGuard.kReactClip), "the hit plays the shield's reaction");
            Assert.IsTrue(guard.shieldObject.activeSelf, "its reaction shows on the shield it has");
            send.Finish();
            Assert.IsTrue(guard.shieldObject.activeSelf, "the shield stays with the ally");
        }

        // How the carrier loses a sent shield: its sender falls, it falls itself, or it leaves the battle.
        [TestCase("sender falls")]
        [TestCase("carrier falls")]
        [TestCase("carrier leaves")]
        public void TestASentShieldGoesBackToThePoolWhenItsSenderOrCarrierIsGone(string how)
        {
            BattleCharacter caster, ally;
            MakeShieldCast(out caster, out ally);
            var send = BeginAction<ShieldSummonAction>(caster, ally);
            Run(send);
            Step(60);
            ShieldGuard guard = ally.GetComponent<ShieldGuard>();
            Assert.IsNotNull(guard);
            GameObject shield = guard.shieldObject;
            send.Finish();
            if (how == "sender falls")
                caster.Defeat();
            else if (how == "carrier falls")
                ally.Defeat();
            else
                ally.gameObject.SetActive(false);
            Step(1);
            Assert.IsNull(ally.GetComponent<ShieldGuard>(), "the guard has left the carrier");
            Assert.IsFalse(shield.activeSelf, "the shield is back in the pool");
            if (how == "sender falls")
            {
                var hit = new DamageResult(12, false);
                send.ApplyHit(ally, hit);
                Assert.AreEqual(12, hit.amount, "plain hits reach the carrier again");
            }
        }
    }
}

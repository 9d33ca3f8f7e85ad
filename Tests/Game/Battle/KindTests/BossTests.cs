using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class BossTests : KindFixture
    {
        BattleCharacter body;

        [SetUp]
        public void MakeBody() { body = MakeCharacter<BattleCharacter>("Body", true, 60); }

        LayeredBC MakePart(string name)
        {
            LayeredBC part = MakeCharacter<LayeredBC>(name, true);
            part.owner = body;
            GameObject overlay = Make(name + " Overlay", part.transform);
            part.overlay = overlay.AddComponent<TintableAnimationController>();
            GameObject flicker = Make(name + " Flicker", part.transform);
            part.flickerSprite = flicker.AddComponent<sp2dSprite>();
            part.spinObject = Make(name + " Spin", part.transform).transform;
            part.chargeAnchor = part.transform;
            return part;
        }

        // A part that charges and releases, with the charge glow's prefab in the pool.
        LayeredBC MakeChargingPart(string name)
        {
            ChargeEffectPrefab();
            LayeredBC part = MakePart(name);
            AddClip(part.animation, KindClips.kPartIdle, 4);
            AddClip(part.animation, KindClips.kPartCharging, 2);
            AddClip(part.animation, KindClips.kPartRelease, 50);
            return part;
        }

        GameObject ChargeEffectPrefab()
        {
            GameObject prefab = Make(KindClips.kChargeEffectPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<Animator>();
            prefab.AddComponent<ChargeEffectFollow>();
            pool.Preload(prefab, 1);
            return prefab;
        }

        [Test]
        public void ACutReleaseRemovesTheChargeEffectAndReturnsToStateZero()
        {
            LayeredBC part = MakeChargingPart("Head");
            part.chargeEffectOffset = new Vector3(5f, 0f, 0f);
            part.StartCharge();
            Assert.AreEqual(1, part.GetState());
            Animator effect = part.chargeEffect;
            Assert.IsNotNull(effect);
            Assert.AreEqual(part.transform.position.x + 5f, effect.transform.position.x, 1e-4f, "it follows the anchor");
            Step(4);
            part.StartRelease();
            Step(25);
            Assert.IsTrue(part.flickerSprite.gameObject.activeSelf, "between frames 17 and 37");
            part.PlayHurtReaction();
            Assert.AreEqual(0, part.GetState());
            Assert.IsNull(part.chargeEffect);
            Assert.IsFalse(part.flickerSprite.gameObject.activeSelf);
            Assert.IsFalse(part.spinObject.gameObject.activeSelf);
            Step(1);
            Assert.IsFalse(effect.gameObject.activeSelf, "back in the pool");
        }

        [Test]
        public void ChargingAgainBeforeTheReleaseGivesTheFirstGlowBackToThePool()
        {
            LayeredBC part = MakeChargingPart("Tail");
            part.StartCharge();
            Step(4);
            Animator first = part.chargeEffect;
            part.StartCharge();
            Step(4);
            Assert.IsNotNull(part.chargeEffect);
            Assert.AreNotSame(first, part.chargeEffect);
            Assert.IsTrue(pool.IsPooled(first.gameObject), "the first charge's glow is given back");
            Assert.IsFalse(first.gameObject.activeSelf, "and no longer shown");
            Assert.IsTrue(part.chargeEffect.gameObject.activeSelf);
        }

        // The release's sprite shows from frame 17 of its clip to frame 37, its height flickering between
        // 1.0 and 0.85 and the spinner turned anew at every clip frame; then the charge effect goes and the
        // part idles again.
        [Test]
        public void TheReleaseFlickersFromFrame17To37AndEndsBackAtTheIdle()
        {
            LayeredBC part = MakeChargingPart("Head");
            // As the part's wake-up leaves them on a prefab: the references are set after it here.
            part.flickerSprite.gameObject.SetActive(false);
            part.spinObject.gameObject.SetActive(false);
            part.StartCharge();
            Step(4);
            Animator effect = part.chargeEffect;
            part.StartRelease();
            Step(14);
            Assert.IsFalse(part.flickerSprite.gameObject.activeSelf, "not before frame 17");
            Step(6);
            Assert.IsTrue(part.flickerSprite.gameObject.activeSelf);
            Assert.IsTrue(part.spinObject.gameObject.activeSelf);
            var heights = new List<float>();
            var turns = new HashSet<float>();
            for (int frame = 0; frame < 10; ++frame)
            {
                Step(1);
                heights.Add(part.flickerSprite.GetScale().y);
                turns.Add(part.spinObject.transform.localEulerAngles.z);
            }
            // A step of the test is a clip frame, give or take the clock's rounding.
            int changes = 0;
            for (int frame = 1; frame < heights.Count; ++frame)
                changes += heights[frame - 1] != heights[frame] ? 1 : 0;
            Assert.GreaterOrEqual(changes, 7, "a new height at (nearly) every frame");
            CollectionAssert.AreEquivalent(new[] {0.85f, 1f}, new HashSet<float>(heights));
            Assert.Greater(turns.Count, 5, "turned anew every frame");
            Step(10);
            Assert.IsFalse(part.flickerSprite.gameObject.activeSelf, "hidden again from frame 37");
            Assert.IsFalse(part.spinObject.gameObject.activeSelf, "the spinner too");
            Assert.AreEqual(1, part.GetState(), "still releasing");
            Step(14);
            Assert.AreEqual(0, part.GetState());
            Assert.IsNull(part.chargeEffect);
            Assert.IsFalse(effect.gameObject.activeSelf, "back in the pool");
            Assert.AreEqual(KindClips.kPartIdle, part.animation.DefaultClip.name);
        }

        // The body hides behind the overlay, which plays the vanish clip while its colour fades from white to
        // clear white over the clip; then the body shows again.
        [Test]
        public void TheVanishFadesTheOverlayFromWhiteOverItsClipAndShowsTheBodyAgain()
        {
            LayeredBC part = MakePart("Head");
            AddClip(part.animation, KindClips.kPartIdle, 4);
            AddClip(part.overlay, KindClips.kPartIdle, 4);
            AddClip(part.overlay, KindClips.kPartVanish, 20);
            part.StartVanish();
            Assert.IsFalse(part.animation.gameObject.activeSelf);
            Assert.IsTrue(part.overlay.gameObject.activeSelf);
            Assert.IsTrue(part.overlay.IsPlayingClip(KindClips.kPartVanish));
            Assert.AreEqual(Color.white, part.overlay.overlayColor);
            Step(10);
            Color halfway = part.overlay.overlayColor;
            Assert.Greater(halfway.a, 0f);
            Assert.Less(halfway.a, 1f);
            Assert.AreEqual(1f, halfway.r, 1e-4f, "it stays white while it clears");
            Assert.IsFalse(part.animation.gameObject.activeSelf, "hidden while it fades");
            Step(14);
            Assert.IsTrue(part.animation.gameObject.activeSelf, "shown again");
            Assert.AreEqual(new Color(1f, 1f, 1f, 0f), part.overlay.overlayColor);
        }

        // Both layers turn white for the flash's 0.15 s, then take back their own overlay colour.
        [Test]
        public void TheFlashWhitensBothLayersForItsDurationThenRestoresTheirOwnColour()
        {
            LayeredBC part = MakePart("Head");
            var own = new Color(0.2f, 0.3f, 0.4f, 0.5f);
            part.animation.defaultOverlayColor = own;
            part.overlay.defaultOverlayColor = own;
            part.Flash(0.15f);
            Assert.AreEqual(Color.white, part.animation.overlayColor);
            Assert.AreEqual(Color.white, part.overlay.overlayColor);
            Step(2);
            Assert.AreEqual(Color.white, part.overlay.overlayColor, "0.1 s in");
            Step(2);
            Assert.AreEqual(own, part.animation.overlayColor);
            Assert.AreEqual(own, part.overlay.overlayColor);
        }

        // The body's controller as the parts' timing reference, idling in the battle stance.
        CharacterAnimationController Reference()
        {
            CharacterAnimationController reference = body.animation;
            AddClip(reference, KindClips.StandardStanceIdle, 20).loop = true;
            AddClip(reference, KindClips.StandardHurt, 6);
            reference.PlayDefault(true);
            return reference;
        }

        [Test]
        public void APartsHurtFollowsTheBodysHurtThenItsCharge()
        {
            LayeredBC part = MakePart("Head");
            part.reference = Reference();
            foreach (string clip in new[] {KindClips.kPartIdle, KindClips.kPartSyncedHurt, KindClips.kPartChargedHurt,
                                           KindClips.StandardHurt})
                AddClip(part.animation, clip, 6);
            part.reference.Play(KindClips.StandardHurt, true, true, false);
            part.PlayHurtReaction();
            Assert.AreEqual(KindClips.kPartSyncedHurt, part.animation.CurrentClip.name);
            part.reference.PlayDefault(true);
            part.state = 1;
            part.PlayHurtReaction();
            Assert.AreEqual(KindClips.kPartChargedHurt, part.animation.CurrentClip.name);
            part.state = 0;
            part.PlayHurtReaction();
            Assert.AreEqual(KindClips.StandardHurt, part.animation.CurrentClip.name);
        }

        [Test]
        public void AfterMoveAThePartIdlesInStepWithTheBody()
        {
            LayeredBC part = MakePart("Head");
            part.reference = Reference();
            AddClip(part.animation, KindClips.kPartIdle, 20);
            AddClip(part.animation, KindClips.kPartMoveA, 4);
            Step(3);
            part.StartMoveA();
            Step(6);
            Assert.IsTrue(part.IsSequenceRunning(), "waiting for the body's idle to come round");
            Step(14);
            Assert.IsFalse(part.IsSequenceRunning());
            Assert.AreEqual(KindClips.kPartIdle, part.animation.CurrentClip.name);
            Assert.AreEqual(part.reference.GetActiveAnimation().currentFrame, part.animation.GetActiveAnimation().currentFrame);
        }

        [Test]
        public void TheCountdownStartsAtDefeatAndStopsAtZero()
        {
            LayeredBC part = MakePart("Arm");
            part.TickCountdown();
            Assert.AreEqual(0, part.GetCountdown());
            part.Defeat();
            Assert.AreEqual(LayeredBC.kReviveTurns, part.GetCountdown());
            for (int i = 0; i < 6; ++i)
                part.TickCountdown();
            Assert.AreEqual(0, part.GetCountdown());
        }

        [Test]
        public void APartDefeatedWithTheBodyDownPlaysNothingAndStaysShown()
        {
            LayeredBC part = MakePart("Arm");
            body.stats.SetHP(0);
            int removed = 0;
            part.Removed += character => ++removed;
            part.PlayDefeat();
            Step(3);
            Assert.IsTrue(part.animation.gameObject.activeSelf);
            Assert.AreEqual(0, removed, "no completion ran");
        }

        TriadBC MakeTriad(int slots)
        {
            GameObject group = Make("Boss Group");
            TriadBC triad = MakeCharacter<TriadBC>("Triad", true, 60);
            triad.transform.SetParent(group.transform, false);
            body = triad;
            triad.partA = MakePart("A");
            triad.partB = MakePart("B");
            triad.partC = MakePart("C");
            for (int i = 0; i < slots; ++i)
                triad.minionSlots.Add(Make("Slot " + (i + 1)).transform);
            return triad;
        }

        [Test]
        public void MinionsTakeTheFirstFreeSlotUntilTheyAreDefeated()
        {
            TriadBC triad = MakeTriad(2);
            BattleCharacter[] minions = {
                MakeCharacter<BattleCharacter>("M1", true), MakeCharacter<BattleCharacter>("M2", true),
                MakeCharacter<BattleCharacter>("M3", true), MakeCharacter<BattleCharacter>("M4", true),
            };
            for (int i = 0; i < 3; ++i)
                triad.AddMinion(minions[i]);
            Assert.AreSame(triad.minionSlots[0], triad.GetMinionSlot(minions[0]));
            Assert.AreSame(triad.minionSlots[1], triad.GetMinionSlot(minions[1]));
            Assert.IsNull(triad.GetMinionSlot(minions[2]));
            Assert.AreEqual(3, triad.GetMinionCount());
            minions[0].Defeat();
            Assert.AreEqual(2, triad.GetMinionCount());
            triad.AddMinion(minions[3]);
            Assert.AreSame(triad.minionSlots[0], triad.GetMinionSlot(minions[3]), "the freed slot is taken next");
            triad.ResetForBattle();
            Assert.AreEqual(0, triad.GetMinionCount());
            CollectionAssert.IsEmpty(triad.slotTable);
            minions[1].Defeat();
            Assert.AreEqual(0, triad.GetMinionCount(), "a forgotten minion is not counted back");
        }

        [Test]
        public void TheBodysDefeatDefeatsEachLivingPartOnce()
        {
            TriadBC triad = MakeTriad(0);
            triad.partB.stats.SetHP(0);
            var defeated = new List<string>();
            foreach (LayeredBC part in new[] {triad.partA, triad.partB, triad.partC})
                part.Defeated += character => defeated.Add(character.name);
            Assert.AreEqual(2, triad.CountLivingParts());
            triad.stats.SetHP(0);
            triad.PlayDefeat();
            Step(3);
            CollectionAssert.AreEqual(new[] {"A", "C"}, defeated);
        }

        // The two-part boss: each pose of the multi-part enemy and of its companion plays its own clip to
        // the end and returns to the idle; the companion's entrance also switches it on.
        [TestCase(MultiPartEnemyBC.kStretchClip)]
        [TestCase(MultiPartEnemyBC.kAimClip)]
        [TestCase(MultiPartEnemyBC.kSpecialClip)]
        [TestCase(MultiPartEnemyBC.kReviveClip)]
        [TestCase(MultiPartEnemyBC.kReactionClip)]
        [TestCase(CompanionBC.kSummonClip)]
        [TestCase(CompanionBC.kRiseClip)]
        public void ATwoPartBossPosePlaysItsClipToTheEndAndThenTheIdle(string clip)
        {
            MultiPartEnemyBC limb = MakeCharacter<MultiPartEnemyBC>("Limb", true);
            CompanionBC companion = MakeCharacter<CompanionBC>("Companion", true);
            BattleCharacter poser = clip == CompanionBC.kSummonClip || clip == CompanionBC.kRiseClip ? (BattleCharacter)companion : limb;
            AddClip(poser.animation, "Idle", 4);
            foreach (string other in new[] {MultiPartEnemyBC.kStretchClip, MultiPartEnemyBC.kAimClip, MultiPartEnemyBC.kSpecialClip,
                                            MultiPartEnemyBC.kReviveClip, MultiPartEnemyBC.kReactionClip, CompanionBC.kSummonClip,
                                            CompanionBC.kRiseClip})
                AddClip(poser.animation, other, other == clip ? 12 : 3);
            companion.gameObject.SetActive(false);
            var starts = new Dictionary<string, System.Action> {
                {MultiPartEnemyBC.kStretchClip, limb.StartStretchPose}, {MultiPartEnemyBC.kAimClip, limb.StartAimPose},
                {MultiPartEnemyBC.kSpecialClip, limb.StartSpecialRoutine}, {MultiPartEnemyBC.kReviveClip, limb.StartRevive},
                {MultiPartEnemyBC.kReactionClip, limb.StartReaction}, {CompanionBC.kSummonClip, companion.StartSummonPose},
                {CompanionBC.kRiseClip, companion.StartSequence},
            };
            if (clip != CompanionBC.kRiseClip)
                companion.gameObject.SetActive(true);
            starts[clip]();
            Assert.IsTrue(poser.gameObject.activeSelf);
            Assert.IsTrue(poser.animation.IsPlayingClip(clip));
            Step(8);
            Assert.IsTrue(poser.animation.IsPlayingClip(clip), "the whole clip, not a shorter one");
            Assert.IsTrue(poser.IsSequenceRunning());
            Step(8);
            Assert.IsFalse(poser.IsSequenceRunning());
            Assert.IsTrue(poser.animation.IsPlayingClip("Idle"));
        }

        [Test]
        public void AMultiPartEnemysRevivalCountdownIsLoweredByOneDownToZero()
        {
            MultiPartEnemyBC limb = MakeCharacter<MultiPartEnemyBC>("Limb", true);
            limb.reviveCountdown = 2;
            var seen = new List<int>();
            for (int i = 0; i < 3; ++i)
            {
                limb.LowerReviveCountdown();
                seen.Add(limb.reviveCountdown);
            }
            CollectionAssert.AreEqual(new[] {1, 0, 0}, seen);
        }
    }
}

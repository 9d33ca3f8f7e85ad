using System;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class GemTests : KindFixture
    {
        GemBC gem;
        GameObject sprite;

        [SetUp]
        public void MakeGem()
        {
            GameObject prefab = Make(KindClips.kGemBreakEffectPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<GemBreakEffect>();
            pool.Preload(prefab, 1);
            gem = MakeCharacter<GemBC>("Gem");
            sprite = Make("Gem Sprite", gem.animation.transform);
            gem.animation.sprite = sprite.AddComponent<sp2dSprite>();
        }

        static int RestoreFrames() { return Mathf.CeilToInt((GemBC.kRestoreFlashSeconds + GemBC.kRestoreFadeSeconds) / kFrame) + 3; }

        [Test]
        public void ABrokenGemStaysActiveWithOnlyItsSpriteHidden()
        {
            int removed = 0;
            gem.Removed += character => ++removed;
            gem.PlayDefeat();
            Step(Mathf.CeilToInt(GemBC.kBreakSeconds / kFrame) + 2);
            Assert.AreEqual(1, removed);
            Assert.IsTrue(gem.gameObject.activeSelf);
            Assert.IsTrue(gem.enabled);
            Assert.IsFalse(sprite.activeSelf);
            Assert.IsTrue(gem.IsBroken());
            Assert.IsTrue(gem.breakEffect.gameObject.activeSelf);
            Assert.AreSame(gem, gem.breakEffect.target);
        }

        // A broken gem stays hidden whatever plays on it until it is restored: the clip it broke in stops, and
        // neither that clip's end (which plays the idle) nor a pose played on every member shows it again.
        [TestCase(false)]
        [TestCase(true)]
        public void ABrokenGemStaysHiddenUntilItIsRestored(bool poseWhileBroken)
        {
            AddClip(gem.animation, "Idle", 4);
            CharacterAnimation hurt = AddClip(gem.animation, "Hurt", 30);
            gem.animation.hideSpriteWhileClipDraws = true;
            gem.animation.SetRepeat(true);
            gem.animation.Play("Hurt", true, true, false);
            Step(2);
            gem.PlayDefeat();
            Step(1);
            Assert.IsFalse(gem.animation.IsPlayingClip("Hurt"), "the clip it broke in still plays");
            Assert.IsFalse(hurt.gameObject.activeSelf, "the clip it broke in still draws");
            Step(40);
            if (poseWhileBroken)
                gem.animation.Play("Hurt", true, true, false);
            Step(2);
            Assert.IsTrue(gem.IsBroken());
            Assert.IsFalse(sprite.activeSelf, "the broken gem's sprite is shown again");
            Assert.IsFalse(hurt.gameObject.activeSelf, "the broken gem's clip is shown again");
            gem.StartRestore();
            Step(RestoreFrames());
            Assert.IsTrue(sprite.activeSelf);
        }

        // Unlike a break, an exit (the absorbed gem boss) takes the gem off the stage, and a broken gem's
        // effect with it.
        [TestCase(false)]
        [TestCase(true)]
        public void AnExitingGemLeavesTheStage(bool broken)
        {
            if (broken)
            {
                gem.PlayDefeat();
                Step(Mathf.CeilToInt(GemBC.kBreakSeconds / kFrame) + 2);
            }
            GemBreakEffect effect = gem.breakEffect;
            GameObject listed = Make(gem.name); // a pool list under the gem's name, as a spawned gem has
            listed.SetActive(false);
            pool.Preload(listed, 1);
            int removed = 0;
            gem.Removed += character => ++removed;
            gem.PlayExit();
            Step(3);
            Assert.AreEqual(1, removed);
            Assert.IsFalse(gem.gameObject.activeSelf);
            Assert.IsFalse(gem.IsBroken());
            if (broken)
                Assert.IsFalse(effect.gameObject.activeSelf, "the break effect is back in the pool");
        }

        [Test]
        public void RestoringComesBeforeTheEffectGoesAndRestoredAfterTheIdle()
        {
            gem.PlayDefeat();
            Step(Mathf.CeilToInt(GemBC.kBreakSeconds / kFrame) + 2);
            GemBreakEffect effect = gem.breakEffect;
            bool effectShownAtRestoring = false, spriteShownAtRestored = false;
            gem.Restoring += g => effectShownAtRestoring = effect.gameObject.activeSelf && g.breakEffect;
            gem.Restored += g => spriteShownAtRestored = sprite.activeSelf && !g.IsBroken();
            gem.StartRestore();
            Assert.IsTrue(effectShownAtRestoring);
            Step(1);
            Assert.IsFalse(effect.gameObject.activeSelf, "back in the pool");
            Assert.AreEqual(Color.white, gem.animation.overlayColor, "the flash");
            Step(RestoreFrames());
            Assert.IsTrue(spriteShownAtRestored);
            Assert.AreEqual(gem.animation.defaultOverlayColor, gem.animation.overlayColor);
            Assert.IsFalse(gem.IsSequenceRunning());
        }

        [Test]
        public void ANewSequenceCutsTheRestoreOffThroughItsCompletion()
        {
            int restored = 0;
            gem.Restored += g => ++restored;
            gem.StartRestore();
            Step(3);
            gem.PlayHurtReaction();
            Assert.AreEqual(1, restored, "raised at once, the flash unfinished");
            Assert.AreEqual(gem.animation.defaultOverlayColor, gem.animation.overlayColor);
            Step(RestoreFrames());
            Assert.AreEqual(1, restored);
        }

        [Test]
        public void TwoRestoresRaiseEachEventTwice()
        {
            int restoring = 0, restored = 0;
            gem.Restoring += g => ++restoring;
            gem.Restored += g => ++restored;
            gem.StartRestore();
            gem.StartRestore();
            Step(RestoreFrames());
            Assert.AreEqual(2, restoring);
            Assert.AreEqual(2, restored);
        }

        // A gem put back together while it stands in the battle starts its battle again: its battle-start
        // badge effects act once more.
        [TestCase(true, 15)]
        [TestCase(false, 10)]
        public void ARestoredGemInItsStanceRunsItsBattleStartBadge(bool inStance, int hpAfter)
        {
            Badge badge = ScriptableObject.CreateInstance<Badge>();
            badge.effects = new System.Collections.Generic.List<BadgeEffect> {
                new BadgeEffect {type = BadgeEffectType.Heal, value = 5, condition = BadgeEffectCondition.BattleStarted,
                                 percent = 100}};
            CharacterBadges badges = gem.gameObject.AddComponent<CharacterBadges>();
            badges.ResetSlots();
            badges.Equip(0, badge);
            gem.stats.SetHP(10);
            gem.inBattleStance = inStance;
            gem.StartRestore();
            Step(RestoreFrames());
            Assert.AreEqual(hpAfter, gem.stats.values.currentHP);
            NorvoEngine.Object.DestroyImmediate(badge);
        }

        // A badge that acts as its wearer falls gives the gem its restore after the fall has cleared its
        // effects, so it outlasts the break and mends the gem at a later turn.
        [Test]
        public void ABadgeActingOnTheFallGivesTheBrokenGemItsRestore()
        {
            Badge badge = ScriptableObject.CreateInstance<Badge>();
            badge.effects = new System.Collections.Generic.List<BadgeEffect> {
                new BadgeEffect {type = BadgeEffectType.AddStatusEffect, statusEffect = "AutoRestoreEffect", value = -1,
                                 condition = BadgeEffectCondition.Defeated, percent = 100}};
            CharacterBadges badges = gem.gameObject.AddComponent<CharacterBadges>();
            badges.ResetSlots();
            badges.Equip(0, badge);
            gem.AddStatusEffect<PoisonEffect>(3, "");
            gem.stats.SetHP(0);
            gem.Defeat();
            Assert.IsFalse(gem.HasStatusEffect(typeof(PoisonEffect)), "the fall clears the effects it had");
            Assert.IsTrue(gem.HasStatusEffect(typeof(AutoRestoreEffect)));
            gem.combatFlags.knockedOut = true;
            gem.GetStatusEffects(typeof(AutoRestoreEffect))[0].GetComponent<AutoRestoreEffect>().restoreChance = 100;
            int restoring = 0;
            gem.Restoring += g => ++restoring;
            controller.RaisePartyTurnStarted();
            Assert.AreEqual(1, restoring);
            Assert.AreEqual(1, gem.stats.values.currentHP);
            Assert.IsFalse(gem.combatFlags.knockedOut);
            NorvoEngine.Object.DestroyImmediate(badge);
        }

        [Test]
        public void ALockedGemDoesNotRestore()
        {
            int restoring = 0;
            gem.Restoring += g => ++restoring;
            gem.sequencesLocked = true;
            gem.StartRestore();
            Assert.AreEqual(0, restoring);
        }

        [Test]
        public void AFailingHandlerIsLoggedAndTheRestoreGoesOn()
        {
            int later = 0;
            gem.Restoring += g => { throw new InvalidOperationException("broken handler"); };
            gem.Restoring += g => ++later;
            gem.Restored += g => { throw new InvalidOperationException("broken handler"); };
            LogCapture.Start();
            gem.StartRestore();
            Step(RestoreFrames());
            string log = LogCapture.Stop();
            Assert.AreEqual(1, later, "the next handler still ran");
            Assert.IsFalse(gem.IsSequenceRunning(), "the restore ended");
            StringAssert.Contains("broken handler", log);
        }

        [Test]
        public void TheLowHealthPulseOfAGemIsRedder()
        {
            Assert.AreEqual(1.0f, gem.lowHealthColor.r);
            Assert.AreEqual(0.4f, gem.lowHealthColor.a, 1e-6f);
        }
    }
}

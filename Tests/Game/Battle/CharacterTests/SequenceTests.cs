using System.Collections;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SequenceTests : CharacterFixture
    {
        // A hurt reaction that lasts ten frames, and counts its completions.
        class SlowHurtCharacter : BattleCharacter
        {
            public int hurtDone;
            protected override IEnumerator HurtSequence()
            {
                for (int i = 0; i < 10; ++i)
                    yield return null;
                StopSequence(true);
            }
            protected override void OnHurtDone() { ++hurtDone; }
        }

        SlowHurtCharacter hero;

        [SetUp]
        public void MakeHero() { hero = MakeCharacter<SlowHurtCharacter>("Hero"); }

        [Test]
        public void LockedSequencesDoNothingButTheFlashStillFlashes()
        {
            hero.sequencesLocked = true;
            hero.PlayHurtReaction();
            hero.EnterBattleStance();
            hero.PlayDefeat();
            Assert.IsFalse(hero.IsSequenceRunning());
            Assert.IsFalse(hero.inBattleStance);
            hero.Flash(0.15f);
            Assert.IsTrue(hero.IsFlashing());
            Assert.AreEqual(Color.white, hero.animation.overlayColor);
            Frames.Run(10);
            Assert.IsFalse(hero.IsFlashing());
            Assert.AreEqual(hero.animation.defaultOverlayColor, hero.animation.overlayColor);
        }

        // Every flash runs whole, whether the last one ended or a new blow cut it short.
        [Test]
        public void EachFlashRunsFromItsStart()
        {
            hero.Flash(0.15f);
            Frames.Run(10);
            Assert.IsFalse(hero.IsFlashing());
            hero.Flash(0.15f);
            Assert.IsTrue(hero.IsFlashing(), "a flash after an ended one");
            Assert.AreEqual(Color.white, hero.animation.overlayColor);
            Frames.Run(2); // frames of 1/30 s
            hero.Flash(0.15f);
            Frames.Run(3);
            Assert.IsTrue(hero.IsFlashing(), "the flash that cut the last one short waits its own time");
            Assert.AreEqual(Color.white, hero.animation.overlayColor);
            Frames.Run(3);
            Assert.IsFalse(hero.IsFlashing());
            Assert.AreEqual(hero.animation.defaultOverlayColor, hero.animation.overlayColor);
        }

        [Test]
        public void ADefeatDuringTheHurtReactionCompletesItThenRemovesTheCharacter()
        {
            int removed = 0;
            hero.Removed += character => ++removed;
            hero.PlayHurtReaction();
            Frames.Run(3);
            Assert.IsTrue(hero.IsSequenceRunning());
            hero.PlayDefeat();
            Assert.AreEqual(1, hero.hurtDone, "the hurt reaction's completion ran");
            Frames.Run(12);
            Assert.AreEqual(1, hero.hurtDone, "the stopped reaction did not finish on its own");
            Assert.AreEqual(1, removed);
            Assert.IsFalse(hero.IsSequenceRunning());
        }

        [Test]
        public void WaitingForAnIdleLastsUntilTheNextSequence()
        {
            bool waited = false;
            hero.PlayIdle(false);
            controller.StartCoroutine(Then(hero.WaitForSequence(), () => waited = true));
            Frames.Run(5);
            Assert.IsFalse(waited, "an idle stays registered");
            hero.EnterBattleStance();
            Frames.Run(1);
            Assert.IsTrue(waited);
            Assert.IsTrue(hero.inBattleStance);
        }

        [Test]
        public void TheLowHealthPulseHidesTheTintStackAndGivesItBack()
        {
            Color green = new Color(0f, 1f, 0f, 0.2f);
            TintRequest poison = hero.PushTint(green, new Color(0f, 1f, 0f, 0.6f), 1f);
            Assert.AreEqual(green, hero.animation.overlayColor);
            Assert.IsFalse(poison.tween.isPaused);
            hero.TakeDamage(new DamageResult(80, false), false);
            Frames.Run(10);
            Assert.IsTrue(hero.IsLowHealthPulseRunning());
            Assert.IsTrue(poison.tween.isPaused, "stacked but hidden");
            Assert.AreEqual(0f, hero.animation.overlayColor.g, 1e-6f, "the pulse's colour shows");
            hero.Heal(10);
            Assert.IsFalse(hero.IsLowHealthPulseRunning(), "30 % is above a quarter");
            Assert.IsFalse(poison.tween.isPaused);
            Assert.AreEqual(green, hero.animation.overlayColor);
            hero.PopTintRequest(poison);
            Assert.AreEqual(hero.animation.defaultOverlayColor, hero.animation.overlayColor);
        }

        [Test]
        public void ANewerTintRequestPausesTheOlderUntilItIsPopped()
        {
            TintRequest first = hero.PushTint(Color.red, Color.black, 1f);
            TintRequest second = hero.PushTint(Color.blue, Color.black, 1f);
            Assert.IsTrue(first.tween.isPaused);
            Assert.AreSame(second, hero.GetCurrentTint());
            hero.PopTintRequest(second);
            Assert.AreSame(first, hero.GetCurrentTint());
            Assert.IsFalse(first.tween.isPaused);
            Assert.AreEqual(Color.red, hero.animation.overlayColor);
            hero.PopTintRequest(second);
            Assert.AreSame(first, hero.GetCurrentTint(), "popping twice changes nothing");
        }

        static IEnumerator Then(IEnumerator sequence, System.Action after)
        {
            while (sequence.MoveNext())
                yield return sequence.Current;
            after();
        }
    }
}

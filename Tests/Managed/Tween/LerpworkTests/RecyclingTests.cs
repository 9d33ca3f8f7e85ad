using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Tweens made after others ended reuse the plug-ins those dropped: a reused plug-in starts as a new one
    // would, the tweeners the callers were handed are never reused, and no plug-in is reused while an
    // advance may still walk it or after an event has handed it out.
    [TestFixture]
    public class RecyclingTests
    {
        const float kTolerance = 1e-4f;

        GameObject first, second;

        [SetUp]
        public void MakeObjects()
        {
            Lerpwork.ResetLibrary();
            first = new GameObject("first");
            second = new GameObject("second");
            first.transform.localPosition = new Vector3(1f, 2f, 3f);
            second.transform.localPosition = new Vector3(-2f, 0f, 4f);
        }

        [TearDown]
        public void DropObjects()
        {
            Object.DestroyImmediate(first);
            Object.DestroyImmediate(second);
            Lerpwork.ResetLibrary();
        }

        static void AssertNear(Vector3 expected, Vector3 actual)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(kTolerance), actual.ToString());
        }

        static LerpworkPlugin OnlyPlugin(LerpworkTweener tweener)
        {
            Assert.AreEqual(1, tweener.m_Plugins.Count);
            return tweener.m_Plugins[0];
        }

        // The first tween leaves its plug-in relative, mirrored and flipped, prepared and bound to the first
        // transform; the one made after the pass takes that plug-in and moves the second transform as a
        // fresh plug-in would.
        [Test]
        public void AReusedPluginStartsAsANewOne()
        {
            LerpworkTweener old = Lerpwork.To(first.transform, 1f, new LerpworkParams()
                .PropWithMode("localPosition", new Vector3(0f, 10f, 0f), true).Ease(EaseKind.QuadIn)
                .Loops(2, LerpworkLoopKind.PingPongMirrored));
            LerpworkPlugin dropped = OnlyPlugin(old);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1.5f);
            Assert.IsTrue(dropped.EaseFlipped);
            old.Kill();
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            Vector3 firstHeld = first.transform.localPosition;

            LerpworkTweener fresh = Lerpwork.To(second.transform, 2f, new LerpworkParams()
                .Prop("localPosition", new Vector3(2f, 4f, 4f)).Ease(EaseKind.Linear));
            Assert.AreSame(dropped, OnlyPlugin(fresh));
            Assert.IsFalse(dropped.EaseFlipped);
            Assert.AreEqual(2f, dropped.Duration);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(0f, 2f, 4f), second.transform.localPosition);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(2f, 4f, 4f), second.transform.localPosition);
            Assert.IsTrue(fresh.isComplete);
            AssertNear(firstHeld, first.transform.localPosition);
        }

        // A caller keeps the tweener it was handed: a later tween is another tweener, and the killed one
        // keeps what it reported.
        [Test]
        public void AKilledTweenerTheCallerKeepsIsNeverReused()
        {
            LerpworkTweener kept = Lerpwork.To(first.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.zero));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            kept.Kill();
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            LerpworkTweener later = Lerpwork.To(second.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.one));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            Assert.AreNotSame(kept, later);
            Assert.IsTrue(kept.isDestroyed);
            Assert.IsFalse(kept.isComplete);
            Assert.AreSame(first.transform, kept.target);
            Assert.AreEqual(0.25f, kept.fullElapsed, kTolerance);
            Assert.IsTrue(later.isComplete);
        }

        // A Complete callback runs in the pass that ended the tween, while its advance was just walking the
        // plug-ins: a tween it makes gets a plug-in of its own; the next one made after the pass reuses it.
        [Test]
        public void APluginIsReusedOnlyAfterThePassThatDroppedIt()
        {
            LerpworkTweener madeInCallback = null;
            LerpworkTweener ending = null;
            ending = Lerpwork.To(first.transform, 0.5f, new LerpworkParams().Prop("localPosition", Vector3.zero).OnComplete(
                () => madeInCallback = Lerpwork.To(second.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.one))));
            LerpworkPlugin dropped = OnlyPlugin(ending);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Assert.IsNotNull(madeInCallback);
            Assert.AreNotSame(dropped, OnlyPlugin(madeInCallback));
            AssertNear(Vector3.zero, first.transform.localPosition);

            LerpworkTweener after = Lerpwork.To(first.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.one));
            Assert.AreSame(dropped, OnlyPlugin(after));
        }

        // An event has handed the plug-in to the game, which may keep it: it is never reused.
        [Test]
        public void APluginAnEventCarriedIsNotReused()
        {
            List<LerpworkPlugin> seen = new List<LerpworkPlugin>();
            LerpworkTweener shown = Lerpwork.To(first.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.zero)
                .OnPluginUpdated(e => seen.Add(e.plugin)));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            shown.Kill();
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            LerpworkTweener later = Lerpwork.To(second.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.one));
            Assert.AreEqual(1, seen.Count);
            Assert.AreNotSame(seen[0], OnlyPlugin(later));
            Assert.AreEqual("localPosition", seen[0].PropertyName);
        }

        // A plug-in the caller handed over as the end value stays the caller's.
        [Test]
        public void AHandedOverPluginIsNotReused()
        {
            Vector3Plugin own = new Vector3Plugin(Vector3.zero);
            Lerpwork.To(first.transform, 0.5f, new LerpworkParams().Prop("localPosition", own));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            LerpworkTweener later = Lerpwork.To(second.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.one));
            Assert.AreNotSame(own, OnlyPlugin(later));
            Assert.IsTrue(own.IsBound);
        }

        // A caller that keeps its tweener (auto-kill off) plays it again through the reset: the same
        // tweener, still in its registry entry, plays the new tween from where the target is now, and a
        // first step of no time (a paused game's frame) leaves it playing as a new tweener would be.
        [Test]
        public void AnEndedTweenerResetWithNewParametersPlaysAgainFromWhereTheTargetIs()
        {
            LerpworkTweener kept = Lerpwork.To(first.transform, 1f, new LerpworkParams()
                .Prop("localPosition", new Vector3(1f, 4f, 3f)).Ease(EaseKind.Linear).AutoKill(false));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            Assert.IsTrue(kept.isComplete);
            Assert.AreEqual(1, Lerpwork.Count);

            kept.ResetWith(0, 2f, new LerpworkParams().Prop("localPosition", new Vector3(1f, 0f, 3f)).Ease(EaseKind.Linear));
            Assert.IsFalse(kept.isComplete);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            Assert.IsFalse(kept.isPaused, "an empty first step does not read as a rewind");
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 2f, 3f), first.transform.localPosition);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 0f, 3f), first.transform.localPosition);
            Assert.IsTrue(kept.isComplete);
            Assert.IsTrue(kept.isDestroyed, "the reset parameters kill it at its end");
        }

        // A killed tweener is not reused: the reset warns and nothing moves.
        [Test]
        public void AKilledTweenerRefusesTheReset()
        {
            LerpworkTweener killed = Lerpwork.To(first.transform, 1f, new LerpworkParams().Prop("localPosition", Vector3.zero));
            killed.Kill();
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            LogCapture.Start();
            killed.ResetWith(0, 1f, new LerpworkParams().Prop("localPosition", Vector3.one));
            StringAssert.Contains("cannot be reused", LogCapture.Stop());
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            Assert.IsTrue(killed.isDestroyed);
            Assert.AreEqual(0, Lerpwork.Count);
            AssertNear(new Vector3(1f, 2f, 3f), first.transform.localPosition);
        }
    }
}

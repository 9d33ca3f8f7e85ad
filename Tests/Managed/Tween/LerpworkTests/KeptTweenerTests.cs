using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A kept tweener stands in for a new tweener made for every play: between plays it is off the registry
    // as a killed one would be, each play enters it at the registry's end, and only the object stays.
    [TestFixture]
    public class KeptTweenerTests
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
            second.transform.localPosition = Vector3.zero;
        }

        [TearDown]
        public void DropObjects()
        {
            Object.DestroyImmediate(first);
            Object.DestroyImmediate(second);
            Lerpwork.ResetLibrary();
        }

        static LerpworkParams MoveTo(Vector3 end)
        {
            return new LerpworkParams().Prop("localPosition", end).Ease(EaseKind.Linear);
        }

        static void AssertNear(Vector3 expected, Vector3 actual)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(kTolerance), actual.ToString());
        }

        // Ended, it leaves the registry alive; played again it is the same tweener, behind a tween made
        // meanwhile, and plays from where the target stands, an empty first step (a paused game's frame)
        // leaving it playing.
        [Test]
        public void AnEndedKeptTweenerLeavesTheRegistryAndPlaysAgainAtItsEnd()
        {
            LerpworkTweener kept = Lerpwork.ToKept(null, first.transform, 1f, MoveTo(new Vector3(1f, 4f, 3f)));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            Assert.IsTrue(kept.isComplete);
            Assert.IsFalse(kept.isDestroyed);
            Assert.AreEqual(0, Lerpwork.Count, "off the registry, as an auto-killed tweener");

            LerpworkTweener meanwhile = Lerpwork.To(second.transform, 4f, MoveTo(Vector3.one));
            LerpworkTweener again = Lerpwork.ToKept(kept, first.transform, 2f, MoveTo(new Vector3(1f, 0f, 3f)));
            Assert.AreSame(kept, again);
            Assert.AreEqual(2, Lerpwork.Count);
            Assert.AreSame(meanwhile, Lerpwork.RegisteredAt(0));
            Assert.AreSame(kept, Lerpwork.RegisteredAt(1));

            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);
            Assert.IsFalse(kept.isPaused);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 2f, 3f), first.transform.localPosition);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 0f, 3f), first.transform.localPosition);
            Assert.AreEqual(1, Lerpwork.Count);
        }

        // One still playing when it is played again ends as any tweener would beside a new one: it plays
        // on to its own end and is killed there, and the new one is kept.
        [Test]
        public void AKeptTweenerStillPlayingIsLeftToEndBesideANewOne()
        {
            LerpworkTweener kept = Lerpwork.ToKept(null, first.transform, 1f, MoveTo(new Vector3(1f, 4f, 3f)));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            LerpworkTweener next = Lerpwork.ToKept(kept, first.transform, 2f, MoveTo(new Vector3(1f, 0f, 3f)));
            Assert.AreNotSame(kept, next);
            Assert.AreEqual(2, Lerpwork.Count);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Assert.IsTrue(kept.isDestroyed);
            Assert.IsFalse(next.isDestroyed);
            Assert.AreEqual(1, Lerpwork.Count);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 2f);
            Assert.IsFalse(next.isDestroyed);
            Assert.AreSame(next, Lerpwork.ToKept(next, first.transform, 1f, MoveTo(Vector3.zero)));
        }

        // Stopped, it holds the target where it stood, off the registry, and plays again; stopped by its
        // own update callback during a pass, the pass still advances the tweens behind it.
        [Test]
        public void AStoppedKeptTweenerLeavesTheRegistryWhereItStood()
        {
            LerpworkTweener kept = Lerpwork.ToKept(null, first.transform, 1f, MoveTo(new Vector3(1f, 4f, 3f)));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Lerpwork.StopKept(kept);
            Assert.AreEqual(0, Lerpwork.Count);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            AssertNear(new Vector3(1f, 3f, 3f), first.transform.localPosition);
            Assert.IsFalse(kept.isDestroyed);

            LerpworkTweener self = null;
            self = Lerpwork.ToKept(kept, first.transform, 1f,
                                   MoveTo(new Vector3(1f, 5f, 3f)).OnUpdate(() => Lerpwork.StopKept(self)));
            Assert.AreSame(kept, self);
            Lerpwork.To(second.transform, 1f, MoveTo(Vector3.one));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            AssertNear(new Vector3(1f, 4f, 3f), first.transform.localPosition);
            AssertNear(new Vector3(0.5f, 0.5f, 0.5f), second.transform.localPosition);
            Assert.AreEqual(1, Lerpwork.Count);
            Assert.IsFalse(kept.isDestroyed);
        }

        // A kept From tween shows its values at once, even behind a delay, and tweens back to where the
        // target stood, on every play; one stopped halfway comes back from where it stopped.
        [Test]
        public void AKeptFromTweenerStartsAtItsValuesOnEveryPlay()
        {
            LerpworkTweener kept = Lerpwork.FromKept(null, first.transform, 1f, MoveTo(new Vector3(1f, 6f, 3f)));
            AssertNear(new Vector3(1f, 6f, 3f), first.transform.localPosition);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 2f, 3f), first.transform.localPosition);
            Assert.AreEqual(0, Lerpwork.Count);

            LerpworkTweener again =
                Lerpwork.FromKept(kept, first.transform, 1f, MoveTo(new Vector3(1f, 0f, 3f)).Delay(0.5f));
            Assert.AreSame(kept, again);
            AssertNear(new Vector3(1f, 0f, 3f), first.transform.localPosition);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 1f, 3f), first.transform.localPosition);
            Lerpwork.StopKept(kept);

            Assert.AreSame(kept, Lerpwork.FromKept(kept, first.transform, 1f, MoveTo(new Vector3(1f, 3f, 3f))));
            AssertNear(new Vector3(1f, 3f, 3f), first.transform.localPosition);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            AssertNear(new Vector3(1f, 1f, 3f), first.transform.localPosition);
        }

        // What cannot be played again is replaced by a new kept tweener: one killed by a query on its
        // target, one of another target (the old one killed); the owner's drop kills an ended one.
        [Test]
        public void KilledOrOtherTargetsKeptTweenersAreReplacedAndADropKillsAnEndedOne()
        {
            LerpworkTweener killed = Lerpwork.ToKept(null, first.transform, 1f, MoveTo(Vector3.one));
            Lerpwork.Kill(first.transform);
            LerpworkTweener made = Lerpwork.ToKept(killed, first.transform, 1f, MoveTo(Vector3.one));
            Assert.AreNotSame(killed, made);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);

            LerpworkTweener moved = Lerpwork.ToKept(made, second.transform, 1f, MoveTo(Vector3.one));
            Assert.AreNotSame(made, moved);
            Assert.IsTrue(made.isDestroyed);

            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            Lerpwork.DropKept(moved);
            Assert.IsTrue(moved.isDestroyed);
            Assert.AreEqual(0, Lerpwork.Count);
        }
    }
}

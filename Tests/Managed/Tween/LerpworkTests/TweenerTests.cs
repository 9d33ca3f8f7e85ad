using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A single-target tween's time line on a real game object, advanced by hand.
    [TestFixture]
    public class TweenerTests
    {
        const float kTolerance = 1e-4f;

        // Counts its writes, so a test can show that nothing was written.
        class CountingPlugin : FloatPlugin
        {
            public int writes;

            public CountingPlugin(float end) : base(end, EaseKind.Linear, false) { }

            protected override void WriteValue(object value) { ++writes; }
        }

        GameObject gameObject;
        Transform transform;

        [SetUp]
        public void MakeObject()
        {
            Lerpwork.ResetLibrary();
            gameObject = new GameObject("tweened");
            transform = gameObject.transform;
        }

        [TearDown]
        public void DropObject()
        {
            if (gameObject != null)
                Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        static LerpworkParams Linear() { return new LerpworkParams().Ease(EaseKind.Linear); }

        LerpworkTweener MoveRight(float duration, LerpworkParams parameters)
        {
            return Lerpwork.To(transform, duration, parameters.Prop("localPosition", new Vector3(1f, 0f, 0f)));
        }

        [Test]
        public void ZeroDurationWritesEveryEndAndCompletesInTheFirstAdvance()
        {
            List<string> updated = new List<string>();
            LerpworkParams parameters = new LerpworkParams()
                .Prop("localPosition", new Vector3(1f, 2f, 3f))
                .Prop("localScale", new Vector3(2f, 2f, 2f))
                .OnPluginUpdated(e => updated.Add(e.plugin.PropertyName));
            LerpworkTweener tweener = Lerpwork.To(transform, 0f, parameters);
            Assert.IsTrue(tweener.Update(0.1f), "ended");
            Assert.IsTrue(tweener.isComplete);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), transform.localPosition);
            Assert.AreEqual(new Vector3(2f, 2f, 2f), transform.localScale);
            CollectionAssert.AreEqual(new[] {"localPosition", "localScale"}, updated);
        }

        [Test]
        public void ADelayRunsInUnscaledStepTimeAndCarriesItsOvershoot()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear().Delay(1f).TimeScale(2f));
            // The manager passes frame time times the time scale: frames of 0.4 s.
            tweener.Update(0.8f);
            tweener.Update(0.8f);
            Assert.IsFalse(tweener.hasStarted, "0.8 s of 1 s delay");
            Assert.AreEqual(0.8f, tweener.delayCount, kTolerance);
            tweener.Update(0.8f);
            Assert.IsTrue(tweener.hasStarted);
            Assert.AreEqual(0.2f, tweener.fullElapsed, kTolerance, "the overshoot beyond the delay");
            Assert.AreEqual(0.2f, transform.localPosition.x, kTolerance);
        }

        [Test]
        public void ADestroyedTargetEndsTheTweenWithoutAWrite()
        {
            CountingPlugin plugin = new CountingPlugin(5f);
            LerpworkTweener tweener = Lerpwork.To(gameObject, 1f, new LerpworkParams().Prop("layer", plugin));
            tweener.Update(0.1f);
            Assert.AreEqual(1, plugin.writes);
            Object.DestroyImmediate(gameObject);
            Assert.IsTrue(tweener.Update(0.1f));
            Assert.IsTrue(tweener.isDestroyed);
            Assert.AreEqual(1, plugin.writes);
        }

        [Test]
        public void ADestroyedTransformEndsItsPlacementTween()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear());
            tweener.Update(0.25f);
            Object.DestroyImmediate(gameObject);
            Assert.IsTrue(tweener.Update(0.25f), "ended");
            Assert.IsTrue(tweener.isDestroyed);
            Assert.IsTrue(tweener.isEmpty);
        }

        [TestCase(LerpworkLoopKind.PingPongMirrored, 0.5625f, true)]
        [TestCase(LerpworkLoopKind.PingPong, 0.9375f, false)]
        public void MirroredPingPongFlipsTheEaseInTheSecondLoopOnly(LerpworkLoopKind kind, float secondLoopX, bool flipped)
        {
            LerpworkTweener tweener = MoveRight(1f, new LerpworkParams().Ease(EaseKind.QuadOut).Loops(2, kind));
            LerpworkPlugin plugin = tweener.m_Plugins[0];
            tweener.Update(0.75f);
            Assert.IsFalse(plugin.EaseFlipped);
            Assert.AreEqual(0.9375f, transform.localPosition.x, kTolerance, "QuadOut at 0.75");
            // Back from the end: 0.75 of the way again, with the mirrored ease when asked.
            tweener.Update(0.5f);
            Assert.AreEqual(flipped, plugin.EaseFlipped);
            Assert.AreEqual(secondLoopX, transform.localPosition.x, kTolerance);
            tweener.Rewind();
            Assert.IsFalse(plugin.EaseFlipped, "a rewind flips it back");
        }

        // The start is the place the first advance read, whatever the incremental loops shifted since: a
        // rewind in the third loop puts the target back there.
        [Test]
        public void ARewindAfterIncrementalLoopsReturnsToTheStartFirstRead()
        {
            transform.localPosition = new Vector3(0.5f, 2f, 0f);
            LerpworkTweener tweener = MoveRight(1f, Linear().Loops(3, LerpworkLoopKind.Incremental));
            tweener.Update(2.5f);
            Assert.AreEqual(1.75f, transform.localPosition.x, kTolerance, "half the third loop, 0.5 a loop");
            tweener.Rewind();
            Assert.AreEqual(new Vector3(0.5f, 2f, 0f), transform.localPosition);
        }

        [Test]
        public void CompleteLeavesEndlessTweensAlone()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear().Loops(-1));
            tweener.Update(0.25f);
            tweener.Complete();
            Assert.IsFalse(tweener.isDestroyed);
            Assert.AreEqual(0.25f, transform.localPosition.x, kTolerance);
        }

        [Test]
        public void CompleteKillsADelayedTweenWhereItStands()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear().Delay(1f));
            tweener.Update(0.5f);
            tweener.Complete();
            Assert.IsTrue(tweener.isDestroyed);
            Assert.AreEqual(0f, transform.localPosition.x, kTolerance);
            Assert.AreEqual(0, Lerpwork.Count);
        }

        [Test]
        public void CompleteWritesTheEndOfAFiniteTween()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear().Loops(2, LerpworkLoopKind.PingPong).AutoKill(false));
            tweener.Update(0.3f);
            tweener.Complete();
            Assert.IsTrue(tweener.isComplete);
            Assert.AreEqual(0f, transform.localPosition.x, kTolerance, "the second loop comes back");
        }

        [Test]
        public void RestartGoesBackToTheStartAndPlays()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear().AutoKill(false));
            tweener.Update(1f);
            Assert.IsTrue(tweener.isComplete);
            tweener.Restart();
            Assert.AreEqual(0f, transform.localPosition.x, kTolerance);
            Assert.IsFalse(tweener.isPaused);
            tweener.Update(0.5f);
            Assert.AreEqual(0.5f, transform.localPosition.x, kTolerance);
        }

        [Test]
        public void RestartAtTheStartOnlyPlaysSkippingTheDelayWhenAsked()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear().Delay(1f).StartPaused());
            tweener.Restart(true);
            Assert.IsFalse(tweener.isPaused);
            Assert.AreEqual(0f, tweener.restartDelay - tweener.delayCount, kTolerance, "the delay counts as passed");
            tweener.Update(0.5f);
            Assert.AreEqual(0.5f, transform.localPosition.x, kTolerance);
        }

        [Test]
        public void AReversedTweenerAtTheStartMovesOnlyWhenForced()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear());
            tweener.PlayBackwards();
            transform.localPosition = new Vector3(7f, 0f, 0f);
            Assert.IsFalse(tweener.Update(0.5f));
            Assert.AreEqual(7f, transform.localPosition.x, kTolerance);
            tweener.Update(0f, true);
            Assert.AreEqual(7f, transform.localPosition.x, kTolerance, "started now: the start is read where it stands");
        }

        [Test]
        public void ASecondPreparationOnlyWarns()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear());
            tweener.Update(0.5f);
            LogCapture.Start();
            tweener.m_Plugins[0].Prepare();
            StringAssert.Contains("prepared already", LogCapture.Stop());
            tweener.Update(0.5f);
            Assert.AreEqual(1f, transform.localPosition.x, kTolerance, "start and end unchanged");
        }

        [Test]
        public void GoToReappliesTheSameTimeOnlyWhenForced()
        {
            LerpworkTweener tweener = MoveRight(1f, Linear());
            tweener.GoTo(0.5f);
            Assert.AreEqual(0.5f, transform.localPosition.x, kTolerance);
            transform.localPosition = new Vector3(9f, 0f, 0f);
            Assert.IsFalse(tweener.GoTo(0.5f));
            Assert.AreEqual(9f, transform.localPosition.x, kTolerance, "same time, not forced");
            tweener.GoTo(0.5f, true);
            Assert.AreEqual(0.5f, transform.localPosition.x, kTolerance, "forced");
            Assert.IsTrue(tweener.GoTo(5f), "clamped to the end");
        }

        [Test]
        public void SettingAnEaseCurveSwitchesEveryPlugin()
        {
            LerpworkTweener tweener = Lerpwork.To(transform, 1f, new LerpworkParams()
                .Prop("localPosition", new Vector3(1f, 0f, 0f))
                .Prop("localScale", new Vector3(3f, 1f, 1f)));
            tweener.easeCurve = new AnimationCurve(new Keyframe(0f, 0f, 1f, 1f), new Keyframe(1f, 1f, 1f, 1f));
            Assert.AreEqual(EaseKind.Curve, tweener.easeKind);
            foreach (LerpworkPlugin plugin in tweener.m_Plugins)
                Assert.IsNotNull(plugin.m_CurveEase, plugin.PropertyName);
            tweener.Update(0.5f);
            Assert.AreEqual(0.5f, transform.localPosition.x, 1e-3f, "the linear curve, not QuadOut");
            Assert.AreEqual(2f, transform.localScale.x, 1e-3f);
        }

        [Test]
        public void ThePluginKeepsItsOwnEaseUnlessTheTweenIsSpeedBased()
        {
            LerpworkTweener own = MoveRight(1f, Linear().ReplaceProps("localPosition", new Vector3Plugin(Vector3.one, EaseKind.QuadIn)));
            Assert.AreEqual(EaseKind.QuadIn, own.m_Plugins[0].m_EaseKind);
            LerpworkTweener speed = MoveRight(1f, Linear().SpeedBased().ReplaceProps("localPosition", new Vector3Plugin(Vector3.one, EaseKind.QuadIn)));
            Assert.AreEqual(EaseKind.Linear, speed.m_Plugins[0].m_EaseKind);
        }

        [Test]
        public void ACurveKindWithoutACurveFallsBackToQuadOut()
        {
            LerpworkTweener tweener = MoveRight(1f, new LerpworkParams().EaseCurve(null));
            Assert.AreEqual(EaseKind.QuadOut, tweener.m_Plugins[0].m_EaseKind);
        }

        [Test]
        public void TheFirstToWithoutInitInitialisesWithoutKeepingTheHost()
        {
            Assert.IsFalse(Lerpwork.Initialized);
            MoveRight(1f, Linear());
            Assert.IsTrue(Lerpwork.Initialized);
            Assert.IsFalse(Lerpwork.KeepHost);
            Assert.IsNull(Lerpwork.Overwriter);
            Assert.AreEqual(1, Lerpwork.Count);
        }

        [Test]
        public void TheManagersPassMovesTheTweenAndRemovesItAtTheEnd()
        {
            MoveRight(0.5f, Linear());
            Frames.Run(3, 0.1f);
            Assert.That(transform.localPosition.x, Is.InRange(0.1f, 0.9f));
            Frames.Run(10, 0.1f);
            Assert.AreEqual(1f, transform.localPosition.x, kTolerance);
            Assert.AreEqual(0, Lerpwork.Count);
        }

        [Test]
        public void APositionOnAnotherTypeGoesThroughReflection()
        {
            Rigidless target = new Rigidless();
            Lerpwork.To(target, 1f, Linear().Prop("position", new Vector3(2f, 0f, 0f))).Update(0.5f);
            Assert.AreEqual(1f, target.position.x, kTolerance);
            LerpworkTweener bound = MoveRight(1f, Linear());
            Assert.IsTrue(bound.m_Plugins[0].m_UsesFastTransformAccess);
            Assert.IsNull(bound.m_Plugins[0].m_PropertyAccessor);
        }

        class Rigidless
        {
            public Vector3 position = Vector3.zero;
        }
    }
}

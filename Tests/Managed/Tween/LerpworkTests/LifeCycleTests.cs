using System.Collections;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LifeCycleTests
    {
        [TearDown]
        public void ResetLibrary() { Lerpwork.ResetLibrary(); }

        [Test]
        public void ZeroLoopsCompleteInTheFirstAdvance()
        {
            TestTween tween = new TestTween("t", 1f);
            tween.loops = 0;
            Assert.AreEqual(0f, tween.fullDuration);
            Assert.IsTrue(tween.Update(0.3f));
            Assert.IsTrue(tween.isComplete);
            Assert.AreEqual(0f, tween.fullElapsed);
            Assert.AreEqual(0, tween.completedLoops);
        }

        [Test]
        public void EndlessLoopsReportThePositionInTheCurrentLoop()
        {
            TestTween tween = new TestTween("t", 2f);
            tween.loops = -1;
            Assert.AreEqual(float.PositiveInfinity, tween.fullDuration);
            Assert.IsFalse(tween.Update(5f));
            Assert.AreEqual(2, tween.completedLoops);
            Assert.AreEqual(1f, tween.position);
            Assert.AreEqual(5f, tween.fullElapsed);
        }

        // Completed loops from full elapsed / duration: within 1e-7 below a boundary counts as reaching it.
        [TestCase(0.99999994f, 1)]
        [TestCase(0.9999990f, 0)]
        [TestCase(2.5f, 2)]
        [TestCase(2f, 2)]
        [TestCase(0f, 0)]
        public void LoopBoundaryTolerance(float ratio, int completed)
        {
            TestTween tween = new TestTween("t", 1f);
            tween.loops = 5;
            tween.m_FullElapsed = ratio;
            tween.SetLoops();
            Assert.AreEqual(completed, tween.completedLoops);
        }

        [Test]
        public void PingPongWithTwoLoopsEndsAtTheStart()
        {
            TestTween tween = new TestTween("t", 1f);
            tween.loops = 2;
            tween.loopKind = LerpworkLoopKind.PingPong;
            tween.Update(0.25f);
            Assert.AreEqual(0.25f, tween.applied);
            Assert.IsFalse(tween.isLoopingBack);
            tween.Update(1f);
            Assert.IsTrue(tween.isLoopingBack, "the second loop runs mirrored");
            Assert.AreEqual(0.75f, tween.applied);
            Assert.IsTrue(tween.Update(1f));
            Assert.AreEqual(2, tween.completedLoops);
            Assert.IsTrue(tween.isLoopingBack);
            Assert.AreEqual(0f, tween.applied);
        }

        [TestCase(LerpworkLoopKind.Restart, 3, 1.5f, false)]
        [TestCase(LerpworkLoopKind.Incremental, 3, 1.5f, false)]
        [TestCase(LerpworkLoopKind.PingPongMirrored, 3, 1.5f, true)]
        [TestCase(LerpworkLoopKind.PingPong, 3, 3f, false)]
        [TestCase(LerpworkLoopKind.PingPong, -1, 3.5f, true)]
        [TestCase(LerpworkLoopKind.PingPong, 0, 0.5f, false)]
        public void LoopingBack(LerpworkLoopKind kind, int loops, float fullElapsed, bool loopingBack)
        {
            TestTween tween = new TestTween("t", 1f);
            tween.loops = loops;
            tween.loopKind = kind;
            tween.m_FullElapsed = fullElapsed;
            tween.SetLoops();
            Assert.AreEqual(loopingBack, tween.isLoopingBack);
        }

        [Test]
        public void PlayLeavesACompletedTweenButPlayBackwardsPlaysItBack()
        {
            TestTween tween = new TestTween("t", 1f);
            tween.Update(2f);
            Assert.IsTrue(tween.isComplete && tween.isPaused);
            tween.Play();
            Assert.IsTrue(tween.isPaused, "a completed tween needs a rewind or restart");
            tween.PlayBackwards();
            Assert.IsFalse(tween.isPaused);
            Assert.IsTrue(tween.isReversed);
            tween.Update(0.4f);
            Assert.AreEqual(0.6f, tween.fullElapsed, 1e-6f);
        }

        [Test]
        public void PlayBackwardsAtTheStartOnlySetsTheDirection()
        {
            TestTween tween = new TestTween("t", 1f);
            tween.Pause();
            tween.PlayBackwards();
            Assert.IsTrue(tween.isReversed);
            Assert.IsTrue(tween.isPaused);
        }

        [Test]
        public void DisabledTweenIgnoresControlsButStillDies()
        {
            TestTween tween = new TestTween("t", 1f);
            tween.enabled = false;
            tween.Pause();
            tween.Reverse(true);
            Assert.IsFalse(tween.isPaused);
            Assert.IsFalse(tween.isReversed);
            Assert.IsFalse(tween.Update(2f));
            Assert.AreEqual(0f, tween.fullElapsed);
            tween.Kill();
            tween.Kill();
            Assert.IsTrue(tween.isDestroyed && tween.isEmpty);
        }

        [Test]
        public void PlainCompleteCallbackWinsOverTheEventOne()
        {
            TestTween tween = new TestTween("t", 1f);
            string called = null;
            tween.onComplete = new TweenCallbackTriple(() => called = "plain", e => called = "event", null);
            tween.Update(1f);
            Assert.AreEqual("plain", called);
        }

        [Test]
        public void CallbacksCarryTheirEventAndReplaceTheWholeKind()
        {
            TestTween tween = new TestTween("t", 1f);
            TweenEvent seen = null;
            int plainCalls = 0;
            tween.ApplyCallback(LerpworkCallbackKind.Start, () => ++plainCalls);
            tween.ApplyCallback(LerpworkCallbackKind.Start, e => seen = e, 4, "four");
            tween.Update(0.5f);
            Assert.AreEqual(0, plainCalls, "the event form cleared the plain one");
            Assert.AreSame(tween, seen.tween);
            Assert.AreEqual(new object[] {4, "four"}, seen.parameters);
            Assert.IsNull(seen.plugin);
            Assert.IsTrue(tween.hasStarted);
        }

        [Test]
        public void CallbacksOffLeaveTheTweenNotStarted()
        {
            TestTween tween = new TestTween("t", 1f);
            int starts = 0;
            tween.ApplyCallback(LerpworkCallbackKind.Start, () => ++starts);
            tween.ignoreCallbacks = true;
            tween.Update(0.25f);
            Assert.IsFalse(tween.hasStarted);
            tween.ignoreCallbacks = false;
            tween.Update(0.25f);
            Assert.IsTrue(tween.hasStarted);
            Assert.AreEqual(1, starts);
        }

        [Test]
        public void PluginOverwrittenOnTheBaseWarnsAndStoresNothing()
        {
            TestTween tween = new TestTween("t", 1f);
            LogCapture.Start();
            tween.ApplyCallback(LerpworkCallbackKind.PluginOverwritten, () => { });
            StringAssert.Contains("Lerpwork: PluginOverwritten callbacks exist only on single-target tweens",
                                  LogCapture.Stop());
            LogCapture.Start();
            tween.ApplyCallback((LerpworkCallbackKind)99, () => { });
            Assert.AreEqual("", LogCapture.Stop(), "other kinds are ignored");
            tween.Update(1f);
            Assert.IsTrue(tween.isComplete, "nothing was stored to call");

            Lerpwork.WarningLevel = 0;
            LogCapture.Start();
            tween.ApplyCallback(LerpworkCallbackKind.PluginOverwritten, () => { });
            Assert.AreEqual("", LogCapture.Stop());
        }

        [Test]
        public void WaitForCompletionNeverEndsOnAnEndlessTweenAndAtOnceOnACompleteOne()
        {
            TestTween endless = new TestTween("endless", 1f);
            endless.loops = -1;
            IEnumerator waiting = endless.WaitForCompletion();
            for (int i = 0; i < 5; ++i)
            {
                Assert.IsTrue(waiting.MoveNext());
                Assert.AreEqual(0, waiting.Current);
                endless.Update(1f);
            }

            TestTween done = new TestTween("done", 1f);
            done.Update(1f);
            Assert.IsFalse(done.WaitForCompletion().MoveNext());
            Assert.IsTrue(done.WaitForRewind().MoveNext());
        }

        [Test]
        public void ManagedBehavioursSwitchOnPlayAndComeBackOnPause()
        {
            GameObject holder = new GameObject("managed");
            try
            {
                Switched on = holder.AddComponent<Switched>();
                Switched off = holder.AddComponent<Switched>();
                on.enabled = false;
                TestTween tween = new TestTween("t", 1f);
                tween.m_ManageBehaviours = true;
                tween.m_BehavioursOnPlay = new Behaviour[] {on, null};
                tween.m_BehavioursOffPlay = new Behaviour[] {off};
                tween.Update(0.1f);
                Assert.IsTrue(on.enabled);
                Assert.IsFalse(off.enabled);
                tween.Pause();
                Assert.IsFalse(on.enabled);
                Assert.IsTrue(off.enabled);
            }
            finally
            {
                Object.DestroyImmediate(holder);
            }
        }

        [Test]
        public void MessageCallbacksSendToTheGameObjectsScripts()
        {
            GameObject holder = new GameObject("receiver");
            try
            {
                Receiver receiver = holder.AddComponent<Receiver>();
                TestTween tween = new TestTween("t", 1f);
                tween.ApplyCallback(LerpworkCallbackKind.Start, holder, "Take", 5, SendMessageOptions.RequireReceiver);
                tween.ApplyCallback(LerpworkCallbackKind.Complete, holder, "Ping", null,
                                    SendMessageOptions.DontRequireReceiver);
                tween.Update(1f);
                Assert.AreEqual("5 ping", receiver.got);

                // A receiver that is gone is no receiver.
                TestTween late = new TestTween("late", 1f);
                late.ApplyCallback(LerpworkCallbackKind.Start, holder, "Take", 6, SendMessageOptions.RequireReceiver);
                Object.DestroyImmediate(holder);
                LogCapture.Start();
                late.Update(0.5f);
                Assert.AreEqual("", LogCapture.Stop());
            }
            finally
            {
                if (holder)
                    Object.DestroyImmediate(holder);
            }
        }

        public class Switched : MonoBehaviour
        {
        }

        public class Receiver : MonoBehaviour
        {
            public string got = "";
            void Take(object value) { got += value; }
            void Ping() { got += " ping"; }
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ManagerTests
    {
        float timeScale;

        [SetUp]
        public void Keep() { timeScale = Time.timeScale; }

        [TearDown]
        public void ResetLibrary()
        {
            Time.timeScale = timeScale;
            Lerpwork.ResetLibrary();
        }

        [Test]
        public void InitRunsOnceAndLaterOptionsChangeNothing()
        {
            Lerpwork.Init();
            Lerpwork.Init(true, false, true);
            Assert.IsTrue(Lerpwork.Initialized);
            Assert.IsFalse(Lerpwork.KeepHost);
            Assert.IsNull(Lerpwork.Overwriter);
            Assert.IsNull(Lerpwork.HostObject, "no host before the first registration");
        }

        [Test]
        public void KeepHostMakesTheHostAtOnceAndKeepsItWhenIdle()
        {
            Lerpwork.Init(true, true, true);
            GameObject host = Lerpwork.HostObject;
            Assert.IsNotNull(host);
            Assert.AreEqual("Lerpwork", host.name);
            Assert.IsTrue(Lerpwork.HostComponent == host.GetComponent<Lerpwork>());
            Assert.IsNotNull(Lerpwork.Overwriter);

            TestTween.Registered("short", 0.01f);
            Frames.Run(2, 0.1f);
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.IsTrue(host != null, "a kept host survives the empty registry");
            Assert.AreSame(host, Lerpwork.HostObject);
        }

        [Test]
        public void EachUpdateKindAdvancesOnlyInItsOwnPass()
        {
            Lerpwork.Init();
            TestTween[] tweens = new TestTween[4];
            for (int kind = 0; kind < 4; ++kind)
                tweens[kind] = TestTween.Registered("kind" + kind, 100f, (LerpworkUpdateKind)kind);
            tweens[2].m_TimeScale = 2f;

            for (int kind = 0; kind < 4; ++kind)
            {
                Lerpwork.StepAll((LerpworkUpdateKind)kind, 0.25f);
                for (int other = 0; other < 4; ++other)
                    Assert.AreEqual(other <= kind ? 1 : 0, tweens[other].given.Count, "pass {0}, tween {1}", kind, other);
            }
            Assert.AreEqual(0.5f, tweens[2].given[0], "the pass's time times the tween's own scale");

            // The host's messages run the three engine passes with their own times.
            Frames.Run(1, 0.1f);
            Assert.AreEqual(new[] {0.25f, Time.deltaTime}, tweens[0].given.ToArray());
            Assert.AreEqual(new[] {0.25f, Time.deltaTime}, tweens[1].given.ToArray());
            Assert.Greater(tweens[2].given.Count, 1);
            for (int i = 1; i < tweens[2].given.Count; ++i)
                Assert.AreEqual(2f * Time.fixedDeltaTime, tweens[2].given[i], 1e-6f);
        }

        [Test]
        public void RealTimeTweenRunsAtTimeScaleZeroFromTheFrameAfterRegistration()
        {
            Time.timeScale = 0f;
            Lerpwork.Init();
            TestTween scaled = TestTween.Registered("scaled", 10f);
            TestTween real = TestTween.Registered("real", 10f, LerpworkUpdateKind.RealTime);
            Assert.AreEqual(0, real.given.Count);

            Frames.Run(1, 0.1f);
            Assert.AreEqual(1, real.given.Count, "the first step comes one frame after registration");
            Assert.AreEqual(0.1f, real.given[0], 1e-4f, "covering the time since registration");
            Assert.AreEqual(0f, scaled.fullElapsed);

            Frames.Run(2, 0.05f);
            Assert.AreEqual(3, real.given.Count);
            Assert.AreEqual(0.2f, real.fullElapsed, 1e-4f);
        }

        [Test]
        public void HostGoesWithThePassThatEmptiesTheRegistryAndComesBackWithTheNextTween()
        {
            Lerpwork.Init();
            TestTween.Registered("short", 0.01f);
            GameObject firstHost = Lerpwork.HostObject;
            Assert.IsNotNull(firstHost);

            Frames.Run(1, 0.1f);
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.IsNull(Lerpwork.HostObject);
            Assert.IsNull(Lerpwork.HostComponent);
            Frames.Run(1, 0.1f);
            Assert.IsTrue(firstHost == null, "destroyed at the end of the frame");

            TestTween real = TestTween.Registered("real", 10f, LerpworkUpdateKind.RealTime);
            Assert.IsNotNull(Lerpwork.HostObject);
            Assert.AreNotSame(firstHost, Lerpwork.HostObject);
            Frames.Run(2, 0.1f);
            Assert.AreEqual(2, real.given.Count, "the real-time loop runs again");
        }

        [Test]
        public void AHostDestroyedElsewhereDropsTheRegistryWithoutKilling()
        {
            Lerpwork.Init();
            TestTween dropped = TestTween.Registered("dropped", 10f);
            Object.DestroyImmediate(Lerpwork.HostObject);
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.IsNull(Lerpwork.HostObject);
            Assert.IsFalse(dropped.isDestroyed);

            TestTween.Registered("next", 10f);
            Assert.IsTrue(Lerpwork.HostObject != null);
            Assert.AreEqual(1, Lerpwork.Count);
        }

        [Test]
        public void CompletedTweenWithoutAutoKillStaysRegistered()
        {
            Lerpwork.Init();
            TestTween kept = TestTween.Registered("kept", 0.01f);
            kept.autoKill = false;
            Frames.Run(2, 0.1f);
            Assert.IsTrue(kept.isComplete);
            Assert.IsTrue(kept.isPaused);
            Assert.AreEqual(1, Lerpwork.Count);
            Assert.IsNotNull(Lerpwork.HostObject);
        }

        [Test]
        public void KillFromACallbackWaitsForTheEndOfThePass()
        {
            Lerpwork.Init();
            TestTween first = TestTween.Registered("first", 10f);
            TestTween second = TestTween.Registered("second", 10f);
            int countInCallback = -1;
            first.onAdvance = () =>
            {
                Assert.AreEqual(1, Lerpwork.Kill(second));
                countInCallback = Lerpwork.Count;
            };

            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Assert.AreEqual(2, countInCallback, "the entry stays during the pass");
            Assert.IsTrue(second.isDestroyed);
            Assert.AreEqual(0, second.given.Count, "its later advance changes nothing");
            Assert.AreEqual(0f, second.fullElapsed);
            Assert.AreEqual(1, Lerpwork.Count);
            Assert.AreSame(first, Lerpwork.GetAllTweens()[0]);
        }

        [Test]
        public void EndedTweensAreSweptByIdentityWhenTheRegistryShiftsDuringThePass()
        {
            Lerpwork.Init();
            TestTween adopted = TestTween.Registered("adopted", 10f);
            TestTween ending = TestTween.Registered("ending", 0.1f);
            TestTween adopter = TestTween.Registered("adopter", 10f);
            TestTween last = TestTween.Registered("last", 10f);
            // As a sequence adopting a registered tween from a callback: the entries after it move down
            // once "ending" is queued, and the pass ends before reading past the shorter registry.
            adopter.onAdvance = () => Lerpwork.Unregister(adopted);

            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            List<LerpworkTween> left = Lerpwork.GetAllTweens();
            Assert.AreEqual(new LerpworkTween[] {adopter, last}, left.ToArray());
            Assert.IsTrue(ending.isDestroyed);
            Assert.IsFalse(last.isDestroyed);
        }

        public class Gauge
        {
            public float level;
        }

        static LerpworkParams Filling(LerpworkUpdateKind kind)
        {
            return new LerpworkParams().Prop("level", 1f).UpdateType(kind);
        }

        // A pass reads the registry as it stands when it reaches each entry: a tweener made over into
        // another update kind by an earlier entry's callback, or between passes, is advanced by the pass
        // of its new kind from then on; a tween registered during a pass waits for the next one.
        [Test]
        public void KindsChangedAndTweensAddedAreAdvancedAsTheRegistryNowStands()
        {
            Lerpwork.Init();
            TestTween first = TestTween.Registered("first", 10f);
            LerpworkTweener toUpdate = Lerpwork.To(new Gauge(), 10f, Filling(LerpworkUpdateKind.LateUpdate));
            LerpworkTweener toLate = Lerpwork.To(new Gauge(), 10f, Filling(LerpworkUpdateKind.Update));
            first.onAdvance = () =>
            {
                toUpdate.ResetWith(0, 10f, Filling(LerpworkUpdateKind.Update));
                toLate.ResetWith(0, 10f, Filling(LerpworkUpdateKind.LateUpdate));
            };
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Assert.AreEqual(0.5f, toUpdate.fullElapsed, "made an Update tween before the pass reached it");
            Assert.AreEqual(0f, toLate.fullElapsed, "made a LateUpdate tween before the pass reached it");

            first.onAdvance = null;
            toLate.ResetWith(0, 10f, Filling(LerpworkUpdateKind.Update));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Assert.AreEqual(0.75f, toUpdate.fullElapsed);
            Assert.AreEqual(0.25f, toLate.fullElapsed, "made an Update tween between the passes");

            TestTween added = null;
            first.onAdvance = () =>
            {
                if (added == null)
                    added = TestTween.Registered("added", 10f);
            };
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Assert.AreEqual(0, added.given.Count, "registered during the pass");
            Assert.AreEqual(1f, toUpdate.fullElapsed, "the entries after the registering one still move");
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Assert.AreEqual(new[] {0.25f}, added.given.ToArray());
            Assert.AreEqual(new[] {0.5f, 0.25f, 0.25f, 0.25f}, first.given.ToArray());
            Lerpwork.StepAll(LerpworkUpdateKind.LateUpdate, 0.25f);
            Assert.AreEqual(1.25f, toUpdate.fullElapsed, "an Update tween stays out of the LateUpdate pass");
        }

        // The host destroyed by a callback drops the registry: the pass advances none of the entries after.
        [Test]
        public void AHostDestroyedDuringAPassEndsThePass()
        {
            Lerpwork.Init();
            TestTween first = TestTween.Registered("first", 10f);
            TestTween second = TestTween.Registered("second", 10f);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            first.onAdvance = () => Object.DestroyImmediate(Lerpwork.HostObject);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Assert.AreEqual(new[] {0.25f}, second.given.ToArray());
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.IsFalse(second.isDestroyed);
        }

        [Test]
        public void ACallbackThatThrowsStillEndsThePass()
        {
            Lerpwork.Init();
            TestTween ending = TestTween.Registered("ending", 0.1f);
            TestTween throwing = TestTween.Registered("throwing", 10f);
            throwing.onAdvance = () => { throw new System.InvalidOperationException("from a callback"); };

            Assert.Throws<System.InvalidOperationException>(() => Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f));
            Assert.IsFalse(Lerpwork.InUpdateLoop);
            Assert.AreEqual(new LerpworkTween[] {throwing}, Lerpwork.GetAllTweens().ToArray());
            Assert.IsTrue(ending.isDestroyed);
        }

        [Test]
        public void RealTimeLoopClearsTheManagerWhenItsLastTweenEnds()
        {
            Lerpwork.Init();
            TestTween.Registered("real", 0.01f, LerpworkUpdateKind.RealTime);
            Frames.Run(1, 0.1f);
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.IsNull(Lerpwork.HostObject);

            TestTween again = TestTween.Registered("again", 10f, LerpworkUpdateKind.RealTime);
            Assert.IsNotNull(Lerpwork.HostObject);
            Frames.Run(1, 0.1f);
            Assert.AreEqual(1, again.given.Count, "a new loop, from the frame after the new registration");
        }

        [Test]
        public void CompletionsOfOnePassCallBackAfterTheRemovalsInCompletionOrder()
        {
            Lerpwork.Init();
            TestTween a = TestTween.Registered("a", 0.1f);
            TestTween running = TestTween.Registered("running", 10f);
            TestTween b = TestTween.Registered("b", 0.2f);
            List<string> calls = new List<string>();
            a.ApplyCallback(LerpworkCallbackKind.Complete, () => calls.Add("a " + Lerpwork.Count + " " + b.given.Count));
            b.ApplyCallback(LerpworkCallbackKind.Complete, e => calls.Add(((TestTween)e.tween).name + " " + Lerpwork.Count));

            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            Assert.AreEqual(new[] {"a 1 1", "b 1"}, calls.ToArray());
            Assert.AreSame(running, Lerpwork.GetAllTweens()[0]);
        }

        [Test]
        public void CompleteOutsideAPassCallsBackAtOnce()
        {
            Lerpwork.Init();
            TestTween tween = TestTween.Registered("tween", 1f);
            int completions = 0;
            tween.ApplyCallback(LerpworkCallbackKind.Complete, () => ++completions);
            Assert.AreEqual(1, Lerpwork.Complete((object)tween));
            Assert.AreEqual(1, completions);
            Assert.IsTrue(tween.isDestroyed, "auto-kill kills it");
            Assert.AreEqual(1, Lerpwork.Count, "the dead entry waits for the next pass of its kind");
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            Assert.AreEqual(0, Lerpwork.Count);
        }

        [Test]
        public void FilteredCallsMatchByIdIntIdAndTweenAndCount()
        {
            Lerpwork.Init();
            TestTween a = TestTween.Registered("a", 10f);
            TestTween b = TestTween.Registered("b", 10f);
            TestTween c = TestTween.Registered("c", 10f);
            a.id = "ui";
            b.id = "ui";
            c.intId = 7;

            Assert.AreEqual(2, Lerpwork.Pause("ui"));
            Assert.IsTrue(a.isPaused && b.isPaused && !c.isPaused);
            CollectionAssert.AreEqual(new LerpworkTween[] {a, b}, Lerpwork.GetPausedTweens());
            CollectionAssert.AreEqual(new LerpworkTween[] {c}, Lerpwork.GetPlayingTweens());
            Assert.AreEqual(2, Lerpwork.Play("ui"));
            Assert.AreEqual(1, Lerpwork.Reverse(7, false));
            Assert.IsTrue(c.isReversed);
            Assert.AreEqual(0, Lerpwork.Kill(8));
            Assert.AreEqual(0, Lerpwork.Kill(7L), "a boxed long is an ordinary target");
            Assert.AreEqual(1, Lerpwork.Kill((object)7), "a boxed int is an integer id");
            Assert.AreEqual(2, Lerpwork.Count, "a kill outside a pass removes at once");
            Assert.IsTrue(c.isDestroyed);
            CollectionAssert.AreEqual(new LerpworkTween[] {a, b}, Lerpwork.GetTweensById("ui", false));
            CollectionAssert.AreEqual(new LerpworkTween[] {b}, Lerpwork.GetTweensById("ui", true).FindAll(t => t == b));
            Assert.IsTrue(Lerpwork.IsTweening("ui"));
            Assert.IsTrue(Lerpwork.IsLinkedTo("a"));
            Assert.AreEqual(0, Lerpwork.Kill("a"), "a string filter is an id, not a target");

            Assert.AreEqual(2, Lerpwork.Kill());
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.IsNull(Lerpwork.HostObject, "a kill that empties the registry clears the manager");
        }

        [Test]
        public void IdleManagerAnswersNothing()
        {
            Assert.IsNull(Lerpwork.GetTweenInfos());
            Assert.AreEqual(0, Lerpwork.Count);
            Assert.AreEqual(0, Lerpwork.Kill());
            Assert.AreEqual(0, Lerpwork.Pause("x"));
            Assert.IsFalse(Lerpwork.IsTweening(3));
            Assert.AreEqual(0, Lerpwork.GetAllTweens().Count);
            Assert.IsNull(Lerpwork.CollectPlugins());

            Lerpwork.Init();
            TestTween tween = TestTween.Registered("info", 2f);
            TweenInfo[] infos = Lerpwork.GetTweenInfos();
            Assert.AreEqual(1, infos.Length);
            Assert.AreSame(tween, infos[0].tween);
            Assert.IsFalse(infos[0].isSequence);
            CollectionAssert.AreEqual(new object[] {"info"}, infos[0].targets);
            tween.Pause();
            Assert.IsTrue(infos[0].isPaused, "the state is read at the call");
        }
    }
}

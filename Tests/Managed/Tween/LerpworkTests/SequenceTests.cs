using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Sequences on real game objects, advanced through the manager's pass.
    [TestFixture]
    public class SequenceTests
    {
        const float kTolerance = 1e-4f;

        GameObject gameObject;
        Transform transform;
        List<string> events;

        [SetUp]
        public void MakeObject()
        {
            Lerpwork.ResetLibrary();
            gameObject = new GameObject("sequenced");
            transform = gameObject.transform;
            events = new List<string>();
        }

        [TearDown]
        public void DropObject()
        {
            if (gameObject != null)
                Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        LerpworkTweener MoveX(float duration, float x, int loops)
        {
            return Lerpwork.To(transform, duration, new LerpworkParams().Ease(EaseKind.Linear).Loops(loops)
                                                        .Prop("localPosition", new Vector3(x, 0f, 0f)));
        }

        static void Step(float seconds) { Lerpwork.StepAll(LerpworkUpdateKind.Update, seconds); }

        TweenCallback Record(string name) { return () => events.Add(name); }

        LerpworkSequence Recording(int loops, LerpworkLoopKind loopKind)
        {
            return new LerpworkSequence(new LerpworkSequenceParams()
                                            .Loops(loops, loopKind)
                                            .OnPause(Record("pause"))
                                            .OnComplete(Record("complete")));
        }

        [Test]
        public void AnEmptySequenceEndsAtTheNextPassAndIsKilled()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            Assert.IsTrue(sequence.isPaused, "paused from birth");
            Assert.AreEqual(1, Lerpwork.Count, "registered from birth");
            Step(0.1f);
            Assert.IsTrue(sequence.isDestroyed);
            Assert.AreEqual(0, Lerpwork.Count);
        }

        [Test]
        public void AnAdoptedTweenLeavesTheRegistryWithAutoKillOff()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            LerpworkTweener tweener = MoveX(1f, 1f, 1);
            Assert.AreEqual(2, Lerpwork.Count);
            sequence.Append(tweener);
            Assert.AreEqual(1, Lerpwork.Count);
            Assert.AreSame(sequence, Lerpwork.GetAllTweens()[0]);
            Assert.IsFalse(tweener.autoKill);
            Assert.IsTrue(tweener.isSequenced);
        }

        [Test]
        public void ChildrenFollowTheSequencesPositionByGoTo()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            LerpworkTweener first = MoveX(1f, 1f, 1);
            GameObject other = new GameObject("second");
            LerpworkTweener second = Lerpwork.To(other.transform, 1f, new LerpworkParams().Ease(EaseKind.Linear)
                                                     .Prop("localScale", new Vector3(3f, 1f, 1f)));
            Assert.AreEqual(1f, sequence.Append(first));
            Assert.AreEqual(2f, sequence.Append(second));
            sequence.Play();
            Step(1.5f);
            Assert.AreEqual(1f, transform.localPosition.x, kTolerance);
            Assert.AreEqual(2f, other.transform.localScale.x, kTolerance, "half way");
            sequence.Rewind();
            Assert.AreEqual(0f, transform.localPosition.x, kTolerance);
            Assert.AreEqual(1f, other.transform.localScale.x, kTolerance);
            Object.DestroyImmediate(other);
        }

        [Test]
        public void AChildWithThreeLoopsAddsOneLoopAndKeepsPlayingItsLaterLoops()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            LerpworkTweener child = MoveX(1f, 1f, 3);
            Assert.AreEqual(1f, sequence.Append(child), "one loop's duration");
            sequence.AppendInterval(2f);
            sequence.Play();
            Step(1.5f);
            Assert.AreEqual(1, child.completedLoops);
            Assert.AreEqual(0.5f, transform.localPosition.x, kTolerance, "half way through the second loop");
        }

        [Test]
        public void InsertAtAnOccupiedTimeGoesBeforeTheItemThere()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            sequence.InsertItem(0.5f, null, 1f);
            LerpworkTweener tweener = MoveX(1f, 1f, 1);
            Assert.AreEqual(1.5f, sequence.Insert(0.5f, tweener));
            Assert.AreSame(tweener, sequence.m_Items[0].tween);
            Assert.AreEqual(LerpworkSequenceItemKind.Interval, sequence.m_Items[1].kind);
        }

        [Test]
        public void PrependShiftsTheItemsAndPrependIntervalWorksOnAnEmptySequence()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            Assert.AreEqual(2f, sequence.PrependInterval(2f));
            Assert.AreEqual(0f, sequence.m_Items[0].startTime);
            Assert.AreEqual(2f, sequence.m_Items[0].Duration);
            Assert.AreEqual(3f, sequence.Prepend(MoveX(1f, 1f, 1)));
            Assert.AreEqual(1f, sequence.m_Items[1].startTime, "the interval moved later");
            Assert.AreEqual(3f, sequence.fullDuration);
        }

        [Test]
        public void CallbacksAtZeroAndAtTheEndFireBeforePauseAndComplete()
        {
            LerpworkSequence sequence = Recording(1, LerpworkLoopKind.Restart);
            sequence.InsertCallback(0f, Record("start"));
            sequence.AppendInterval(1f);
            sequence.AppendCallback(Record("end"));
            sequence.Play();
            Step(0.5f);
            CollectionAssert.AreEqual(new[] {"start"}, events);
            Step(0.6f);
            CollectionAssert.AreEqual(new[] {"start", "end", "pause", "complete"}, events);
        }

        [Test]
        public void PingPongFiresCallbacksAgainOnTheWayBack()
        {
            LerpworkSequence sequence = Recording(2, LerpworkLoopKind.PingPong);
            sequence.AppendInterval(1f);
            sequence.InsertCallback(0.25f, Record("quarter"));
            sequence.Play();
            Step(0.5f);
            Step(1f);
            CollectionAssert.AreEqual(new[] {"quarter"}, events, "mirrored position 0.5 has not reached it");
            Step(0.4f);
            CollectionAssert.AreEqual(new[] {"quarter", "quarter"}, events);
        }

        [Test]
        public void CrossingALoopBoundaryFiresTheItemsBeyondThePositionFirst()
        {
            LerpworkSequence sequence = Recording(2, LerpworkLoopKind.Restart);
            sequence.AppendInterval(1f);
            sequence.InsertCallback(0.05f, Record("early"));
            sequence.InsertCallback(0.8f, Record("late"));
            sequence.Play();
            Step(0.5f);
            Step(0.6f);
            CollectionAssert.AreEqual(new[] {"early", "late", "early"}, events);
        }

        [Test]
        public void IncrementalLoopsShiftTheChildren()
        {
            LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(2, LerpworkLoopKind.Incremental));
            sequence.Append(MoveX(1f, 1f, 1));
            sequence.Play();
            Step(1.5f);
            Assert.AreEqual(1.5f, transform.localPosition.x, kTolerance);
        }

        [Test]
        public void KillingASequenceKillsItsChildren()
        {
            LerpworkSequence sequence = new LerpworkSequence();
            LerpworkTweener first = MoveX(1f, 1f, 1);
            LerpworkTweener second = MoveX(1f, 2f, 1);
            sequence.Append(first);
            sequence.Append(second);
            sequence.Kill();
            Assert.IsTrue(first.isDestroyed);
            Assert.IsTrue(second.isDestroyed);
            Assert.AreEqual(0, Lerpwork.Count);
        }

        [Test]
        public void LookupsOnItemlessSequencesAnswerEmpty()
        {
            LerpworkSequence outer = new LerpworkSequence(new LerpworkSequenceParams().Id("outer"));
            LerpworkSequence inner = new LerpworkSequence();
            Assert.AreEqual(0, inner.GetTargets().Count);
            Assert.AreEqual(0, inner.GetTweenersByTarget(transform).Count);
            Assert.IsFalse(inner.IsTweening(transform));
            Assert.IsFalse(inner.IsLinkedTo(transform));
            outer.Append(inner);
            Assert.AreEqual(0, outer.GetTargets().Count);
            Assert.AreEqual(0, outer.GetTweenersByTarget(transform).Count);
            Assert.AreEqual(1, outer.GetTweensById("outer").Count);
            Assert.AreEqual(0, Lerpwork.GetTweenersByTarget(transform, true).Count);
        }

        [Test]
        public void RemovingTheLastChildKillsTheSequenceAndItsParentsEntry()
        {
            LerpworkSequence outer = new LerpworkSequence();
            LerpworkSequence inner = new LerpworkSequence();
            LerpworkTweener child = MoveX(1f, 1f, 1);
            inner.Append(child);
            outer.Append(inner);
            outer.AppendInterval(1f);
            inner.RemoveChild(child);
            Assert.IsTrue(inner.isDestroyed);
            Assert.AreEqual(1, outer.m_Items.Count, "only the interval is left");
            Assert.IsFalse(outer.isDestroyed);
        }

        // A callback of the first child takes the third out of the sequence while the pass walks the
        // children: the third is no longer the sequence's, so that pass does not move it either.
        [Test]
        public void AChildTakenOutByACallbackDuringThePassIsNotMoved()
        {
            Transform[] moved = new Transform[3];
            LerpworkTweener[] children = new LerpworkTweener[3];
            LerpworkSequence sequence = new LerpworkSequence();
            for (int i = 0; i < 3; ++i)
            {
                moved[i] = new GameObject("child" + i).transform;
                LerpworkParams parameters =
                    new LerpworkParams().Ease(EaseKind.Linear).Prop("localPosition", new Vector3(1f, 0f, 0f));
                if (i == 0)
                    parameters.OnUpdate(() =>
                    {
                        if (events.Count == 0)
                            sequence.RemoveChild(children[2]);
                        events.Add("update");
                    });
                children[i] = Lerpwork.To(moved[i], 1f, parameters);
            }
            // Each one inserted at an occupied time goes first: the walk meets them in the order 0, 1, 2.
            for (int i = 2; i >= 0; --i)
                sequence.Insert(0f, children[i]);
            sequence.Play();
            Step(0.25f);
            Assert.AreEqual(0.25f, moved[1].localPosition.x, kTolerance, "the second child moved");
            Assert.AreEqual(0f, moved[2].localPosition.x, "the third child left before the walk reached it");
            Assert.AreEqual(2, sequence.m_Items.Count);
            Step(0.25f);
            Assert.AreEqual(0.5f, moved[1].localPosition.x, kTolerance);
            Assert.AreEqual(0f, moved[2].localPosition.x);
            for (int i = 0; i < 3; ++i)
                Object.DestroyImmediate(moved[i].gameObject);
        }

        // Four children of 1 s one after the other, each moving its own object's x from 0 to 1: played to
        // 3.5 s and sent back to 1.5 s, the first is at its end, the second half way, and the two ahead of
        // the position are back at their start.
        [Test]
        public void GoingBackPutsEveryChildAheadBackToItsStart()
        {
            Transform[] moved = new Transform[4];
            LerpworkSequence sequence = new LerpworkSequence();
            for (int i = 0; i < 4; ++i)
            {
                moved[i] = new GameObject("child" + i).transform;
                sequence.Append(Lerpwork.To(moved[i], 1f, new LerpworkParams().Ease(EaseKind.Linear)
                                                              .Prop("localPosition", new Vector3(1f, 0f, 0f))));
            }
            sequence.Play();
            Step(0.5f);
            Step(3f);
            Assert.AreEqual(new[] {1f, 1f, 1f, 0.5f}, Xs(moved));
            sequence.GoTo(1.5f);
            Assert.AreEqual(new[] {1f, 0.5f, 0f, 0f}, Xs(moved));
            Step(1f);
            Assert.AreEqual(new[] {1f, 1f, 0.5f, 0f}, Xs(moved));
            for (int i = 0; i < 4; ++i)
                Object.DestroyImmediate(moved[i].gameObject);
        }

        static float[] Xs(Transform[] transforms)
        {
            float[] xs = new float[transforms.Length];
            for (int i = 0; i < transforms.Length; ++i)
                xs[i] = transforms[i].localPosition.x;
            return xs;
        }

        // A child moving its local position with the default ease ends each pass where a lone tweener of the
        // same move, paused and sent to the same local time with GoTo, ends: the same position bit for bit
        // and the same time line. The sequence (two loops) holds the child over its first second and an
        // interval of half a second, so its steps reach the child's end and start it again.
        public static readonly object[] kChildCuts = {
            new object[] {new[] {0.1f, 0.3f, 0.35f, 0.2f}},
            new object[] {new[] {0.3f, 0.95f, 0.5f}},
            new object[] {new[] {0.5f, 0.4999999f, 0.0000001f, 0.75f, 0.25f}},
            new object[] {new[] {0.999f, 0.002f, 0.6f, 0.9f}},
        };

        [TestCaseSource(nameof(kChildCuts))]
        public void AChildEndsEachPassWhereItsOwnGoToPutsItsTwin(float[] cuts)
        {
            Vector3 end = new Vector3(4f, 2f, 1f);
            Transform twinTransform = new GameObject("twin").transform;
            LerpworkTweener child = Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localPosition", end));
            LerpworkTweener twin = Lerpwork.To(twinTransform, 1f, new LerpworkParams().Prop("localPosition", end));
            // As the sequence made its child: kept when complete.
            twin.autoKill = false;
            twin.Pause();
            LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(2));
            sequence.Append(child);
            sequence.AppendInterval(0.5f);
            sequence.Play();
            for (int i = 0; i < cuts.Length; ++i)
            {
                Step(cuts[i]);
                twin.GoTo(sequence.elapsed);
                string step = "after step " + i + " at " + sequence.fullElapsed + " s";
                Assert.AreEqual(twinTransform.localPosition.x, transform.localPosition.x, step);
                Assert.AreEqual(twinTransform.localPosition.y, transform.localPosition.y, step);
                Assert.AreEqual(twinTransform.localPosition.z, transform.localPosition.z, step);
                Assert.AreEqual(twin.elapsed, child.elapsed, step);
                Assert.AreEqual(twin.fullElapsed, child.fullElapsed, step);
                Assert.AreEqual(twin.completedLoops, child.completedLoops, step);
                Assert.AreEqual(twin.isComplete, child.isComplete, step);
            }
            Object.DestroyImmediate(twinTransform.gameObject);
        }

        // A child placed within a ten-millionth of a loop before its end has completed that loop (the
        // loop count's boundary tolerance), and one placed a little earlier has not: the child of 1 s
        // moving x linearly from 0 to 1 at local times 1 - 2^-24, 1 - 2^-23 and 1 - 2^-20, reached after
        // a first step of a quarter second.
        [TestCase(0.99999994f, 1f, true)]
        [TestCase(0.99999988f, 0.99999988f, false)]
        [TestCase(0.99999905f, 0.99999905f, false)]
        public void AChildNextToItsEndCompletesWithinTheLoopTolerance(float time, float x, bool complete)
        {
            LerpworkSequence sequence = new LerpworkSequence();
            LerpworkTweener child = MoveX(1f, 1f, 1);
            sequence.Append(child);
            sequence.AppendInterval(1f);
            sequence.Play();
            Step(0.25f);
            Step(time - 0.25f);
            Assert.AreEqual(x, transform.localPosition.x, "exactly");
            Assert.AreEqual(complete, child.isComplete);
        }

        // A looping tween's value at a time does not depend on how the time was cut into steps. One linear
        // 1 s move of x from 0 to 1 at time t, loop n = whole part of t (the last loop at the very end), local
        // time u = t - n: Restart gives u, PingPong gives 1 - u on odd loops, Incremental continues each loop
        // from the end of the one before and so gives n + u, that is t.
        static float Expected(LerpworkLoopKind kind, int loops, float time)
        {
            if (time > loops)
                time = loops;
            int loop = time >= loops ? loops - 1 : (int)System.Math.Floor(time + 1e-6);
            float local = time - loop;
            if (kind == LerpworkLoopKind.Incremental)
                return loop + local;
            if (kind == LerpworkLoopKind.PingPong && loop % 2 == 1)
                return 1f - local;
            return local;
        }

        void StepAndCheck(LerpworkLoopKind kind, int loops, float[] cuts)
        {
            float time = 0f;
            for (int i = 0; i < cuts.Length; ++i)
            {
                Lerpwork.StepAll(LerpworkUpdateKind.Update, cuts[i]);
                time += cuts[i];
                Assert.AreEqual(Expected(kind, loops, time), transform.localPosition.x, kTolerance,
                                "x after step " + i + " at " + time + " s");
            }
        }

        public static readonly float[] kSmallSteps = {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};

        // One step; a step that lands on the same local time in the next loop; whole loops; a step
        // crossing two boundaries; many small steps; a last step far beyond the end.
        public static readonly object[] kCuts = {
            new object[] {2, new[] {1.5f}},
            new object[] {2, new[] {0.5f, 1f}},
            new object[] {2, new[] {0.5f, 1f, 5f}},
            new object[] {3, new[] {0.5f, 1f, 1f}},
            new object[] {3, new[] {1f, 1f, 1f}},
            new object[] {3, new[] {0.5f, 2f}},
            new object[] {3, kSmallSteps},
        };

        [TestCaseSource(nameof(kCuts))]
        public void AnIncrementalSequenceGivesTheSameValueForEveryCut(int loops, float[] cuts)
        {
            LerpworkSequence sequence =
                new LerpworkSequence(new LerpworkSequenceParams().Loops(loops, LerpworkLoopKind.Incremental));
            sequence.Append(MoveX(1f, 1f, 1));
            sequence.Play();
            StepAndCheck(LerpworkLoopKind.Incremental, loops, cuts);
        }

        [TestCaseSource(nameof(kCuts))]
        public void AnIncrementalTweenerGivesTheSameValueForEveryCut(int loops, float[] cuts)
        {
            Lerpwork.To(transform, 1f, new LerpworkParams().Ease(EaseKind.Linear).Loops(loops, LerpworkLoopKind.Incremental)
                                           .Prop("localPosition", new Vector3(1f, 0f, 0f)));
            StepAndCheck(LerpworkLoopKind.Incremental, loops, cuts);
        }

        [TestCaseSource(nameof(kCuts))]
        public void RestartAndPingPongSequencesFollowTheirLoops(int loops, float[] cuts)
        {
            foreach (LerpworkLoopKind kind in new[] {LerpworkLoopKind.Restart, LerpworkLoopKind.PingPong})
            {
                Lerpwork.ResetLibrary();
                transform.localPosition = Vector3.zero;
                LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(loops, kind));
                sequence.Append(MoveX(1f, 1f, 1));
                sequence.Play();
                StepAndCheck(kind, loops, cuts);
            }
        }

        // Two children on the same member, one after the other (x 0 to 1, then 1 to 2): every loop shifts
        // each child by its own change, so the second loop runs x 1 to 2 to 3, whether a step lands inside
        // the first child on the local time it had before or inside the second.
        [TestCase(new[] {2.5f}, 1.5f)]
        [TestCase(new[] {0.5f, 2f}, 1.5f)]
        [TestCase(new[] {1.5f, 2f}, 2.5f)]
        public void AnIncrementalSequenceOfTwoChildrenContinuesEachLoop(float[] cuts, float x)
        {
            LerpworkSequence sequence =
                new LerpworkSequence(new LerpworkSequenceParams().Loops(2, LerpworkLoopKind.Incremental));
            sequence.Append(MoveX(1f, 1f, 1));
            sequence.Append(MoveX(1f, 2f, 1));
            sequence.Play();
            foreach (float cut in cuts)
                Lerpwork.StepAll(LerpworkUpdateKind.Update, cut);
            Assert.AreEqual(x, transform.localPosition.x, kTolerance);
        }
    }
}

using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The manager's update pass moves a tweener exactly as the tweener's own full advance does, whatever
    // state it is in: each case plays one tween through the pass and a twin, on a second object, through
    // Update (which never takes a shortcut), and compares the member and the time line after every frame.
    // Mid-way changes (a pause, a reversal, a restart into the delay, a jump, a callback set late) are
    // where a pass that skips the tests of the full advance would part from it.
    [TestFixture]
    public class UpdatePassTests
    {
        static readonly Vector3 kStart = new Vector3(0.5f, -1f, 2f);
        static readonly Vector3 kEnd = new Vector3(4.25f, 3f, -7.5f);

        GameObject passed, twin;

        [SetUp]
        public void MakeObjects()
        {
            Lerpwork.ResetLibrary();
            passed = new GameObject("passed");
            twin = new GameObject("twin");
        }

        [TearDown]
        public void DropObjects()
        {
            if (passed != null)
                NorvoEngine.Object.DestroyImmediate(passed);
            if (twin != null)
                NorvoEngine.Object.DestroyImmediate(twin);
            Lerpwork.ResetLibrary();
        }

        public enum Change
        {
            None,
            PauseThenPlay,
            PlayBackwards,
            RestartIntoDelay,
            GoToMidway,
            DisableThenEnable,
            CallbackSetLate,
            RestartLoopsSetLate,
            TimeScaleReversed,
        }

        static LerpworkParams Parameters(string member, int loops, LerpworkLoopKind loopKind, EaseKind ease,
                                         float delay, float timeScale, bool wholeUnits, LerpworkUpdateKind kind)
        {
            LerpworkParams parameters = new LerpworkParams().Prop(member, kEnd).Loops(loops, loopKind).Ease(ease)
                                            .Delay(delay).TimeScale(timeScale).UpdateType(kind);
            return wholeUnits ? parameters.WholeUnits() : parameters;
        }

        static Vector3 Read(Transform transform, string member)
        {
            switch (member)
            {
            case "position": return transform.position;
            case "localScale": return transform.localScale;
            default: return transform.localPosition;
            }
        }

        static void Place(Transform transform, string member)
        {
            if (member == "localScale")
                transform.localScale = kStart;
            else
                transform.localPosition = kStart;
        }

        static void Apply(Change change, LerpworkTweener tween, int[] updates)
        {
            switch (change)
            {
            case Change.PauseThenPlay: tween.Pause(); break;
            case Change.PlayBackwards: tween.PlayBackwards(); break;
            case Change.RestartIntoDelay: tween.Restart(); break;
            case Change.GoToMidway: tween.GoTo(tween.duration * 0.37f); break;
            case Change.DisableThenEnable: tween.enabled = false; break;
            case Change.CallbackSetLate: tween.ApplyCallback(LerpworkCallbackKind.Update, () => ++updates[0]); break;
            case Change.RestartLoopsSetLate: tween.loopKind = LerpworkLoopKind.Restart; break;
            case Change.TimeScaleReversed: tween.timeScale = -tween.timeScale; break;
            }
        }

        static void Undo(Change change, LerpworkTweener tween)
        {
            if (change == Change.PauseThenPlay)
                tween.Play();
            else if (change == Change.DisableThenEnable)
                tween.enabled = true;
        }

        static void AssertSame(float expected, float actual, string what, int frame)
        {
            Assert.AreEqual(BitConverter.DoubleToInt64Bits(expected), BitConverter.DoubleToInt64Bits(actual),
                            what + " at frame " + frame + ": " + actual + " for " + expected);
        }

        [TestCase("localPosition", 1, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.None)]
        [TestCase("localPosition", -1, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.None)]
        [TestCase("position", 3, LerpworkLoopKind.PingPong, EaseKind.Linear, 0f, 1f, false, Change.None)]
        [TestCase("localScale", 4, LerpworkLoopKind.PingPongMirrored, EaseKind.CubicIn, 0f, 1.5f, false, Change.None)]
        [TestCase("localPosition", 3, LerpworkLoopKind.Incremental, EaseKind.QuadIn, 0f, 1f, false, Change.None)]
        [TestCase("localPosition", 2, LerpworkLoopKind.PingPongMirrored, EaseKind.BackOut, 0f, 0.75f, true, Change.None)]
        [TestCase("localPosition", 2, LerpworkLoopKind.Restart, EaseKind.ElasticOut, 0.3f, 1f, false, Change.None)]
        [TestCase("localPosition", 3, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.PauseThenPlay)]
        [TestCase("localPosition", -1, LerpworkLoopKind.PingPong, EaseKind.QuadOut, 0f, 1f, false, Change.PlayBackwards)]
        [TestCase("localPosition", 2, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0.4f, 1f, false, Change.RestartIntoDelay)]
        [TestCase("localScale", 2, LerpworkLoopKind.Incremental, EaseKind.CubicOut, 0f, 1f, false, Change.GoToMidway)]
        [TestCase("localPosition", 4, LerpworkLoopKind.Restart, EaseKind.QuadInOut, 0f, 1f, false, Change.DisableThenEnable)]
        [TestCase("localPosition", 2, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.CallbackSetLate)]
        // Restarting loops of a placement member, the commonest tween, without and with what keeps it off
        // the pass's shortest step: scaled time, each member, an ease it does not name, whole units, and
        // a plug-in left mirrored or shifted by the loops before.
        [TestCase("localPosition", -1, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1.37f, false, Change.None)]
        [TestCase("position", 3, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.None)]
        [TestCase("localScale", -1, LerpworkLoopKind.Restart, EaseKind.Linear, 0f, 1f, false, Change.PauseThenPlay)]
        [TestCase("localPosition", 2, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, true, Change.None)]
        [TestCase("localPosition", -1, LerpworkLoopKind.PingPongMirrored, EaseKind.QuadOut, 0f, 1f, false,
                  Change.RestartLoopsSetLate)]
        [TestCase("localPosition", -1, LerpworkLoopKind.Incremental, EaseKind.QuadOut, 0f, 1f, false,
                  Change.RestartLoopsSetLate)]
        // The same tween disabled, played backwards, with a mirrored in-ease left flipped by the loop
        // before restarting loops were set, and behind a delay.
        [TestCase("localPosition", 4, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.DisableThenEnable)]
        [TestCase("localPosition", -1, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, 1f, false, Change.PlayBackwards)]
        [TestCase("localPosition", -1, LerpworkLoopKind.PingPongMirrored, EaseKind.QuadIn, 0f, 1f, false,
                  Change.RestartLoopsSetLate)]
        [TestCase("localPosition", 2, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0.3f, 1f, false, Change.None)]
        public void ThePassMovesATweenerAsItsOwnAdvanceDoes(string member, int loops, LerpworkLoopKind loopKind,
                                                             EaseKind ease, float delay, float timeScale,
                                                             bool wholeUnits, Change change)
        {
            // Uneven steps, so that loop ends fall inside frames as well as on them.
            PlayAgainstTwin(member, 0.9f, loops, loopKind, ease, delay, timeScale, wholeUnits, change,
                            new[] {0.05f, 0.13f, 0.021f, 0.2f, 0.0999f});
        }

        // Steps that land exactly where the time line raises something: on a loop's end and the tween's
        // end, back on its start under a reversed time scale (which pauses it there), and a frame that
        // stands still (no update for a tween that did not move) right after the callback is set.
        [TestCase(0.5f, 2, 1f, Change.None, new[] {0.25f})]
        [TestCase(0.5f, 3, 1f, Change.None, new[] {0.125f, 0.375f})]
        [TestCase(1f, -1, 1f, Change.TimeScaleReversed, new[] {0.25f})]
        [TestCase(1f, -1, 0.5f, Change.TimeScaleReversed, new[] {0.5f})]
        [TestCase(0.9f, -1, 1f, Change.CallbackSetLate, new[] {0.05f, 0.13f, 0.021f, 0.2f, 0f})]
        // Endless loops whose summed steps land a few units in the last place either side of loop ends, and
        // on 1.5 s, 0.3 s short of 5 loops of 0.3 s (0.3 in single precision is a little over), where the
        // quotient rounds up to 5 in single precision.
        [TestCase(0.3f, -1, 1f, Change.None, new[] {0.25f})]
        [TestCase(0.3f, -1, 1f, Change.None, new[] {0.1f})]
        [TestCase(0.7f, -1, 1f, Change.None, new[] {0.1f, 0.035f, 0.035f})]
        [TestCase(0.1f, -1, 1f, Change.None, new[] {0.0333333f})]
        public void ThePassTakesTheStepsThatEndRestartOrStandStillAsItsOwnAdvanceDoes(float duration, int loops,
                                                                                      float timeScale, Change change,
                                                                                      float[] steps)
        {
            PlayAgainstTwin("localPosition", duration, loops, LerpworkLoopKind.Restart, EaseKind.QuadOut, 0f, timeScale,
                            false, change, steps);
        }

        // One tween through the pass and its twin through Update, compared after every frame; the change
        // is made to both before frame 9 and undone before frame 14.
        void PlayAgainstTwin(string member, float duration, int loops, LerpworkLoopKind loopKind, EaseKind ease,
                             float delay, float timeScale, bool wholeUnits, Change change, float[] steps)
        {
            // Under a moved parent, so that a write of the wrong placement member shows.
            GameObject passedParent = new GameObject("passed parent"), twinParent = new GameObject("twin parent");
            try
            {
                Vector3 offset = new Vector3(10f, -3f, 2.5f);
                passedParent.transform.localPosition = offset;
                twinParent.transform.localPosition = offset;
                passed.transform.parent = passedParent.transform;
                twin.transform.parent = twinParent.transform;
                PlayAgainstTwinUnder(member, duration, loops, loopKind, ease, delay, timeScale, wholeUnits, change, steps);
            }
            finally
            {
                passed.transform.parent = null;
                twin.transform.parent = null;
                NorvoEngine.Object.DestroyImmediate(passedParent);
                NorvoEngine.Object.DestroyImmediate(twinParent);
            }
        }

        void PlayAgainstTwinUnder(string member, float duration, int loops, LerpworkLoopKind loopKind, EaseKind ease,
                                  float delay, float timeScale, bool wholeUnits, Change change, float[] steps)
        {
            Place(passed.transform, member);
            Place(twin.transform, member);
            LerpworkTweener tween = Lerpwork.To(passed.transform, duration, Parameters(member, loops, loopKind, ease, delay,
                                                                                       timeScale, wholeUnits,
                                                                                       LerpworkUpdateKind.Update));
            // Never reached by the pass below: only its own advance moves it.
            LerpworkTweener own = Lerpwork.To(twin.transform, duration, Parameters(member, loops, loopKind, ease, delay,
                                                                                   timeScale, wholeUnits,
                                                                                   LerpworkUpdateKind.FixedUpdate));
            int[] passUpdates = {0}, ownUpdates = {0};
            bool ownEnded = false;
            for (int frame = 0; frame < 60; ++frame)
            {
                if (frame == 9)
                {
                    Apply(change, tween, passUpdates);
                    Apply(change, own, ownUpdates);
                }
                else if (frame == 14)
                {
                    Undo(change, tween);
                    Undo(change, own);
                }
                float step = steps[frame % steps.Length];
                Lerpwork.StepAll(LerpworkUpdateKind.Update, step);
                if (!ownEnded)
                    ownEnded = own.Update((float)((double)step * own.timeScale)) && own.autoKill;

                string what = member + " at " + frame;
                Vector3 expected = Read(twin.transform, member), actual = Read(passed.transform, member);
                AssertSame(expected.x, actual.x, what + " x", frame);
                AssertSame(expected.y, actual.y, what + " y", frame);
                AssertSame(expected.z, actual.z, what + " z", frame);
                AssertSame(own.fullElapsed, tween.fullElapsed, "full elapsed", frame);
                AssertSame(own.elapsed, tween.elapsed, "elapsed", frame);
                Assert.AreEqual(own.completedLoops, tween.completedLoops, "completed loops at " + frame);
                Assert.AreEqual(own.isComplete, tween.isComplete, "complete at " + frame);
                Assert.AreEqual(own.isLoopingBack, tween.isLoopingBack, "looping back at " + frame);
                Assert.AreEqual(own.isPaused, tween.isPaused, "paused at " + frame);
                Assert.AreEqual(ownUpdates[0], passUpdates[0], "update callbacks at " + frame);
                // An ended tween leaves the registry (its twin, of another kind, stays in it).
                Assert.AreEqual(ownEnded ? 1 : 2, Lerpwork.Count, "registered at " + frame);
            }
        }

        // Each placement member the pass writes directly is the one tweened, the others stay as they were.
        [TestCase("position")]
        [TestCase("localPosition")]
        [TestCase("localScale")]
        public void EachPlacementMemberMovesAlone(string member)
        {
            Transform parent = twin.transform, transform = passed.transform;
            transform.parent = parent;
            parent.localPosition = new Vector3(10f, 0f, 0f);
            transform.localPosition = kStart;
            transform.localScale = kStart;
            Vector3 position = transform.position, localPosition = transform.localPosition;
            Vector3 scale = transform.localScale;
            Vector3 start = Read(transform, member);
            Lerpwork.To(transform, 1f, new LerpworkParams().Prop(member, kEnd).Ease(EaseKind.Linear));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Vector3 quarter = start + (kEnd - start) * 0.25f;
            Vector3 moved = Read(transform, member);
            Assert.That((moved - quarter).magnitude, Is.LessThan(1e-4f), moved.ToString());
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.75f);
            moved = Read(transform, member);
            Assert.That((moved - kEnd).magnitude, Is.LessThan(1e-4f), moved.ToString());
            if (member != "localScale")
                Assert.AreEqual(scale, transform.localScale);
            else
                Assert.AreEqual(localPosition, transform.localPosition);
            if (member == "localScale")
                Assert.AreEqual(position, transform.position);
        }

        public class Gauge
        {
            public float level;
        }

        // The ease each kind names, and the one its mirrored loops play (the in and out kinds swap; an
        // in-out kind mirrors itself).
        static void Eases(EaseKind kind, out EaseFunction ease, out EaseFunction mirrored)
        {
            switch (kind)
            {
            case EaseKind.Linear: ease = mirrored = LerpworkEases.Linear.Ease; return;
            case EaseKind.QuadIn: ease = LerpworkEases.Quad.In; mirrored = LerpworkEases.Quad.Out; return;
            case EaseKind.QuadOut: ease = LerpworkEases.Quad.Out; mirrored = LerpworkEases.Quad.In; return;
            case EaseKind.QuadInOut: ease = mirrored = LerpworkEases.Quad.InOut; return;
            case EaseKind.CubicIn: ease = LerpworkEases.Cubic.In; mirrored = LerpworkEases.Cubic.Out; return;
            case EaseKind.CubicOut: ease = LerpworkEases.Cubic.Out; mirrored = LerpworkEases.Cubic.In; return;
            case EaseKind.CubicInOut: ease = mirrored = LerpworkEases.Cubic.InOut; return;
            case EaseKind.SineOut: ease = LerpworkEases.Sine.Out; mirrored = LerpworkEases.Sine.In; return;
            default: ease = LerpworkEases.Back.Out; mirrored = LerpworkEases.Back.In; return;
            }
        }

        // A position and a float member eased by each kind, forwards and on a mirrored loop, hold the
        // values of the kind's own equations.
        [TestCase(EaseKind.Linear)]
        [TestCase(EaseKind.QuadIn)]
        [TestCase(EaseKind.QuadOut)]
        [TestCase(EaseKind.QuadInOut)]
        [TestCase(EaseKind.CubicIn)]
        [TestCase(EaseKind.CubicOut)]
        [TestCase(EaseKind.CubicInOut)]
        [TestCase(EaseKind.SineOut)]
        [TestCase(EaseKind.BackOut)]
        public void EachEaseKindShapesTheMoveByItsOwnEquation(EaseKind kind)
        {
            EaseFunction ease, mirrored;
            Eases(kind, out ease, out mirrored);
            Transform transform = passed.transform;
            transform.localPosition = Vector3.zero;
            Gauge gauge = new Gauge();
            Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localPosition", new Vector3(1f, 0f, 0f)).Ease(kind)
                                           .Loops(2, LerpworkLoopKind.PingPongMirrored));
            Lerpwork.To(gauge, 1f, new LerpworkParams().Prop("level", 8f).Ease(kind).Loops(2, LerpworkLoopKind.PingPongMirrored));
            float overshoot = Lerpwork.DefaultEaseOvershoot, period = Lerpwork.DefaultEasePeriod;
            float[] at = {0.25f, 0.5f, 0.75f};
            for (int i = 0; i < at.Length; ++i)
            {
                Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
                Assert.AreEqual(ease(at[i], 0f, 1f, 1f, overshoot, period), transform.localPosition.x, 1e-5f, "at " + at[i]);
                Assert.AreEqual(ease(at[i], 0f, 8f, 1f, overshoot, period), gauge.level, 1e-4f, "level at " + at[i]);
            }
            // Into the second loop, played back: 1.25 s in is 0.75 s along the mirrored loop.
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Assert.AreEqual(mirrored(0.75f, 0f, 1f, 1f, overshoot, period), transform.localPosition.x, 1e-5f, "mirrored");
            Assert.AreEqual(mirrored(0.75f, 0f, 8f, 1f, overshoot, period), gauge.level, 1e-4f, "mirrored level");
        }

        // The scale tween's plug-in lost to a newer tween of the same member: the older tweener, still
        // registered for its other member, no longer writes the scale.
        [Test]
        public void AnOverwrittenMemberIsNoLongerWrittenByTheOlderTweener()
        {
            Lerpwork.Init(false, true, true);
            Transform transform = passed.transform;
            transform.localScale = Vector3.one;
            LerpworkTweener older = Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localScale", kEnd)
                                                                   .Prop("localPosition", kEnd).Ease(EaseKind.Linear));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            LerpworkTweener newer = Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localScale", Vector3.one * 2f)
                                                                   .Ease(EaseKind.Linear));
            for (int frame = 0; frame < 4; ++frame)
                Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            Assert.IsFalse(older.isDestroyed, "the older tweener keeps its position member");
            // The newer tween's own scale, 0.4 s into a linear move from where the older one had put it at
            // 0.2 s (the older tweener is advanced first in the frame the newer one starts).
            Vector3 from = Vector3.one + (kEnd - Vector3.one) * 0.2f;
            Vector3 expected = from + (Vector3.one * 2f - from) * 0.4f;
            Assert.That((transform.localScale - expected).magnitude, Is.LessThan(1e-4f), transform.localScale.ToString());
            Assert.That((transform.localPosition - kEnd * 0.5f).magnitude, Is.LessThan(1e-4f),
                        "the older tweener's position, 0.5 s in: " + transform.localPosition);
            Assert.IsFalse(newer.isComplete);
        }

        // A plug-in of the caller's own class derived from the Vector3 plug-in computes its own values.
        class DoublingPlugin : Vector3Plugin
        {
            public DoublingPlugin(Vector3 end) : base(end) { }

            protected override void ApplyAt(float elapsed)
            {
                base.ApplyAt(elapsed);
                m_TransformTarget.localPosition = m_TransformTarget.localPosition * 2f;
            }
        }

        [Test]
        public void ADerivedVector3PluginWritesThroughItsOwnApply()
        {
            Transform transform = passed.transform;
            transform.localPosition = Vector3.zero;
            Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localPosition", new DoublingPlugin(new Vector3(1f, 0f, 0f)))
                                           .Ease(EaseKind.Linear));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.25f);
            Assert.AreEqual(1f, transform.localPosition.x, 1e-5f);
        }

        static LerpworkSequence Sequenced(Transform first, Transform second, LerpworkLoopKind loopKind, int[] updates)
        {
            LerpworkSequence sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(3, loopKind));
            LerpworkTweener moving = Lerpwork.To(first, 0.5f, new LerpworkParams().Prop("localPosition", kEnd));
            LerpworkTweener growing = Lerpwork.To(second, 0.4f, new LerpworkParams().Prop("localScale", kEnd)
                                                                    .Ease(EaseKind.Linear));
            if (updates != null)
            {
                moving.ApplyCallback(LerpworkCallbackKind.Update, () => ++updates[0]);
                growing.ApplyCallback(LerpworkCallbackKind.Update, () => ++updates[0]);
            }
            sequence.Insert(0f, moving);
            // Ahead of the sequence's position for its first 0.3 s of every loop, and complete before its end.
            sequence.Insert(0.3f, growing);
            sequence.Play();
            return sequence;
        }

        // A sequence places its children (reached, ahead, complete, and again on each loop) exactly as
        // their own jumps do: the twin's children have a callback, which keeps every jump the full one.
        [TestCase(LerpworkLoopKind.Restart)]
        [TestCase(LerpworkLoopKind.PingPong)]
        public void ASequencePlacesItsChildrenAsTheirFullJumpsDo(LerpworkLoopKind loopKind)
        {
            GameObject second = new GameObject("second"), twinSecond = new GameObject("twin second");
            try
            {
                Transform[] plain = {passed.transform, second.transform};
                Transform[] called = {twin.transform, twinSecond.transform};
                LerpworkSequence sequence = Sequenced(plain[0], plain[1], loopKind, null);
                int[] updates = {0};
                LerpworkSequence own = Sequenced(called[0], called[1], loopKind, updates);
                float[] steps = {0.05f, 0.13f, 0.021f, 0.2f, 0.0999f};
                for (int frame = 0; frame < 40; ++frame)
                {
                    Lerpwork.StepAll(LerpworkUpdateKind.Update, steps[frame % steps.Length]);
                    string[] members = {"localPosition", "localScale"};
                    for (int i = 0; i < 2; ++i)
                    {
                        Vector3 expected = Read(called[i], members[i]), actual = Read(plain[i], members[i]);
                        AssertSame(expected.x, actual.x, members[i] + " x", frame);
                        AssertSame(expected.y, actual.y, members[i] + " y", frame);
                        AssertSame(expected.z, actual.z, members[i] + " z", frame);
                    }
                    Assert.AreEqual(own.isComplete, sequence.isComplete, "complete at " + frame);
                    AssertSame(own.fullElapsed, sequence.fullElapsed, "the sequence's full elapsed", frame);
                }
                Assert.Greater(updates[0], 0);
                Assert.IsTrue(sequence.isComplete, "the three loops played out");
            }
            finally
            {
                NorvoEngine.Object.DestroyImmediate(second);
                NorvoEngine.Object.DestroyImmediate(twinSecond);
            }
        }

        // Killed by an earlier entry's callback in the pass, a playing tweener is not moved by it.
        [Test]
        public void ATweenerKilledEarlierInThePassStaysWhereItWas()
        {
            TestTween first = TestTween.Registered("first", 10f);
            LerpworkTweener tween = Lerpwork.To(passed.transform, 1f, new LerpworkParams().Prop("localPosition", kEnd)
                                                                          .Loops(-1));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            Vector3 before = passed.transform.localPosition;
            first.onAdvance = () => tween.Kill();
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            Assert.AreEqual(before, passed.transform.localPosition);
            Assert.IsTrue(tween.isDestroyed);
            Assert.AreEqual(0.1f, tween.fullElapsed);
            Assert.AreEqual(1, Lerpwork.Count);
        }

        // A target destroyed while its tween plays ends the tween at the next pass without a write.
        [Test]
        public void ADestroyedTargetEndsItsTweenAtTheNextPass()
        {
            LerpworkTweener tween = Lerpwork.To(passed.transform, 1f, new LerpworkParams().Prop("localPosition", kEnd));
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            NorvoEngine.Object.DestroyImmediate(passed);
            passed = null;
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f);
            Assert.IsTrue(tween.isDestroyed);
            Assert.AreEqual(0, Lerpwork.Count);
        }
    }
}

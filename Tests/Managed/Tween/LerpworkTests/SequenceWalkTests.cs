using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Every child a sequence places holds, bit for bit, what the same tween alone holds when sent to the
    // child's local time (the sequence's position less the child's start, within the child's length):
    // through loops of every kind but incremental, rewinds, restarts, backward play, items whose start
    // times are out of order, and a list changed by a callback while the sequence walks its children.
    [TestFixture]
    public class SequenceWalkTests
    {
        // A child, the tween alone that it must match, and their objects.
        class Pair
        {
            public LerpworkTweener child, alone;
            public Transform childObject, aloneObject;
        }

        List<Pair> pairs;
        List<GameObject> made;

        [SetUp]
        public void Begin()
        {
            Lerpwork.ResetLibrary();
            pairs = new List<Pair>();
            made = new List<GameObject>();
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject gameObject in made)
                Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        Transform Made(string name)
        {
            GameObject gameObject = new GameObject(name);
            made.Add(gameObject);
            return gameObject.transform;
        }

        // The default ease on the local position, the commonest child; the tween alone is kept paused.
        Pair MakePair(float duration, Vector3 to, LerpworkParams extra)
        {
            Pair pair = new Pair();
            pair.childObject = Made("child" + pairs.Count);
            pair.aloneObject = Made("alone" + pairs.Count);
            LerpworkParams parameters = extra ?? new LerpworkParams();
            pair.child = Lerpwork.To(pair.childObject, duration, parameters.Prop("localPosition", to));
            pair.alone = Lerpwork.To(pair.aloneObject, duration,
                                     new LerpworkParams().Prop("localPosition", to).AutoKill(false).StartPaused());
            pairs.Add(pair);
            return pair;
        }

        static float StartOf(LerpworkSequence sequence, LerpworkTween child)
        {
            foreach (LerpworkSequenceItem item in sequence.m_Items)
                if (ReferenceEquals(item.m_Tween, child))
                    return item.m_StartTime;
            Assert.Fail("the child is not in the sequence");
            return 0f;
        }

        void ExpectChildrenMatch(LerpworkSequence sequence, string when)
        {
            float position = sequence.isLoopingBack ? sequence.duration - sequence.elapsed : sequence.elapsed;
            for (int i = 0; i < pairs.Count; ++i)
            {
                Pair pair = pairs[i];
                float local = position - StartOf(sequence, pair.child);
                pair.alone.GoTo(local < 0f ? 0f : local, true);
                Vector3 got = pair.childObject.localPosition, expected = pair.aloneObject.localPosition;
                string what = when + ": child " + i + " at local time " + local;
                Assert.AreEqual(expected.x, got.x, 0f, what);
                Assert.AreEqual(expected.y, got.y, 0f, what);
                Assert.AreEqual(expected.z, got.z, 0f, what);
            }
        }

        static void Step(float seconds) { Lerpwork.StepAll(LerpworkUpdateKind.Update, seconds); }

        void StepAndMatch(LerpworkSequence sequence, int steps, float seconds, string when)
        {
            for (int s = 0; s < steps; ++s)
            {
                Step(seconds);
                ExpectChildrenMatch(sequence, when + ", step " + s);
            }
        }

        // Four overlapping children, the last appended after a callback placed beyond the end, so that the
        // items' start times are out of order.
        LerpworkSequence Build(LerpworkSequenceParams parameters)
        {
            LerpworkSequence sequence = new LerpworkSequence(parameters);
            sequence.Insert(0f, MakePair(1f, new Vector3(1f, 0f, 0f), null).child);
            sequence.Insert(0.5f, MakePair(1f, new Vector3(0f, 2f, 0f), null).child);
            sequence.Append(MakePair(0.75f, new Vector3(0f, 0f, 3f), null).child);
            sequence.InsertCallback(9f, () => {});
            sequence.Append(MakePair(0.5f, new Vector3(-1f, 1f, 0f), null).child);
            return sequence;
        }

        [TestCase(1, LerpworkLoopKind.Restart)]
        [TestCase(3, LerpworkLoopKind.Restart)]
        [TestCase(3, LerpworkLoopKind.PingPong)]
        [TestCase(3, LerpworkLoopKind.PingPongMirrored)]
        public void ChildrenMatchTheirTweensAloneThroughLoopsJumpsAndBackwardPlay(int loops, LerpworkLoopKind kind)
        {
            LerpworkSequence sequence = Build(new LerpworkSequenceParams().Loops(loops, kind).AutoKill(false));
            Assert.IsFalse(sequence.m_Items[3].m_StartTime <= sequence.m_Items[4].m_StartTime,
                           "the callback beyond the end comes before the last child");
            sequence.Play();
            StepAndMatch(sequence, 12, 0.3f, "playing");
            sequence.GoTo(1.2f);
            ExpectChildrenMatch(sequence, "sent back to 1.2 s");
            sequence.PlayBackwards();
            StepAndMatch(sequence, 6, 0.17f, "backwards");
            sequence.Rewind();
            ExpectChildrenMatch(sequence, "rewound");
            sequence.Restart();
            StepAndMatch(sequence, 5, 0.41f, "restarted");
            sequence.Restart();
            ExpectChildrenMatch(sequence, "restarted again");
            StepAndMatch(sequence, 30, 0.25f, "to the end");
        }

        // A callback of the first child changes the list while the walk is on it: each edit in turn, made
        // once, at the child's first update after 0.3 s.
        [TestCase("append")]
        [TestCase("insert")]
        [TestCase("join")]
        [TestCase("prepend")]
        public void ChildrenMatchTheirTweensAloneWhenACallbackEditsTheListMidWalk(string edit)
        {
            LerpworkSequence sequence = null;
            bool edited = false;
            LerpworkParams first = new LerpworkParams().OnUpdate(() =>
            {
                if (edited || sequence.elapsed < 0.3f)
                    return;
                edited = true;
                Pair added = MakePair(0.6f, new Vector3(0f, -2f, 1f), null);
                if (edit == "append")
                    sequence.Append(added.child);
                else if (edit == "insert")
                    sequence.Insert(0.2f, added.child);
                else if (edit == "join")
                    sequence.Insert(0.5f, added.child);
                else
                    sequence.Prepend(added.child);
            });
            sequence = new LerpworkSequence(new LerpworkSequenceParams().Loops(2, LerpworkLoopKind.PingPong).AutoKill(false));
            sequence.Insert(0f, MakePair(1f, new Vector3(1f, 0f, 0f), first).child);
            for (int i = 0; i < 3; ++i)
                sequence.Insert(0.5f + 0.25f * i, MakePair(1f, new Vector3(0f, 1f + i, 0f), null).child);
            sequence.Play();
            Step(0.1f);
            Step(0.25f);
            Assert.IsTrue(edited);
            // The pass that edited placed the children it walked; the next places them all.
            Step(0.05f);
            ExpectChildrenMatch(sequence, "after the edit");
            StepAndMatch(sequence, 20, 0.3f, "playing on");
            sequence.Rewind();
            ExpectChildrenMatch(sequence, "rewound");
        }

        // A callback of the second child kills the sequence in the middle of the walk: the children stay
        // where the walk left them, and later passes move none of them.
        [Test]
        public void ASequenceKilledMidWalkLeavesItsChildrenStill()
        {
            LerpworkSequence sequence = null;
            LerpworkParams killing = new LerpworkParams().OnUpdate(() =>
            {
                if (sequence.elapsed >= 0.5f)
                    sequence.Kill();
            });
            sequence = new LerpworkSequence();
            sequence.Insert(0f, MakePair(1f, new Vector3(1f, 0f, 0f), null).child);
            sequence.Insert(0f, MakePair(1f, new Vector3(0f, 1f, 0f), killing).child);
            sequence.Insert(0.25f, MakePair(1f, new Vector3(0f, 0f, 1f), null).child);
            sequence.Play();
            Step(0.3f);
            Step(0.3f);
            Assert.IsTrue(sequence.isDestroyed);
            Vector3[] left = new Vector3[pairs.Count];
            for (int i = 0; i < pairs.Count; ++i)
                left[i] = pairs[i].childObject.localPosition;
            Step(0.3f);
            for (int i = 0; i < pairs.Count; ++i)
                Assert.AreEqual(left[i], pairs[i].childObject.localPosition, "child " + i);
        }
    }
}

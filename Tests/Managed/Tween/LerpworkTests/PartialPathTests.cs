using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A tweener's partial-path calls, over a path double whose points are evenly spaced.
    [TestFixture]
    public class PartialPathTests
    {
        class Members
        {
            public float amount = 0f;
            public float other = 0f;
        }

        // Six points, five equal segments; records what the tweener asks of it.
        class EvenPath : PathPlugin
        {
            public readonly List<string> calls = new List<string>();

            public EvenPath() : base(1f, false) { }
            public EvenPath(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }

            internal override bool isClosed { get { return false; } }
            internal override int pathPointCount { get { return 6; } }
            internal override float SegmentFraction(int startIndex, int endIndex) { return (endIndex - startIndex) / 5f; }

            internal override void SetPartial(float duration, EaseKind easeKind, float startFraction, float lengthFraction)
            {
                calls.Add(string.Format("partial {0} {1} {2} {3}", duration, easeKind, startFraction, lengthFraction));
            }

            internal override void ResetPartial(float duration, EaseKind easeKind)
            {
                calls.Add(string.Format("full {0} {1}", duration, easeKind));
            }

            internal override Vector3 ConstantPointAt(float fraction) { return new Vector3(fraction, 0f, 0f); }

            protected internal override object StartValue { get; set; }
            protected internal override object EndValue { get; set; }
            protected override void ShiftByLoops(int loopCount) { }
            protected override void ComputeChange() { }
            protected override float DurationForSpeed(float speed) { return 1f; }
            protected override void ApplyAt(float elapsed) { }
        }

        [TearDown]
        public void ResetLibrary() { Lerpwork.ResetLibrary(); }

        [Test]
        public void APartialPathTakesItsShareOfTheDurationAndTheFullPathGivesItBack()
        {
            EvenPath path = new EvenPath();
            LerpworkTweener tweener =
                Lerpwork.To(new Members(), 10f, new LerpworkParams().Ease(EaseKind.SineIn).Prop("amount", path));
            Assert.AreSame(tweener, tweener.UsePartialPath(0, 2));
            Assert.AreEqual(4f, tweener.duration, 1e-5f);
            tweener.UsePartialPath(-1, -1, EaseKind.Linear);
            tweener.UseFullPath();
            CollectionAssert.AreEqual(
                new[] {"partial 4 SineIn 0.2 0.4", "partial 6 Linear 0.2 0.6", "full 10 SineIn"}, path.calls);
            Assert.AreEqual(10f, tweener.duration);
            Assert.AreEqual(new Vector3(0.5f, 0f, 0f), tweener.GetPointOnPath(0.5f));
        }

        [Test]
        public void PartialPathsRefuseTweenersOfSeveralMembersOrWithoutAPath()
        {
            LerpworkTweener two = Lerpwork.To(new Members(), 10f, new LerpworkParams().Prop("amount", new EvenPath()).Prop("other", 1f));
            LerpworkTweener none = Lerpwork.To(new Members(), 10f, "amount", 1f);
            LogCapture.Start();
            two.UsePartialPath(0, 1);
            none.UsePartialPath(0, 1);
            string log = LogCapture.Stop();
            StringAssert.Contains("one member", log);
            StringAssert.Contains("path tween", log);
            Assert.AreEqual(10f, two.duration);
            Assert.AreEqual(10f, none.duration);
            Assert.AreEqual(Vector3.zero, none.GetPointOnPath(0.5f));
            Assert.AreSame(none, none.UseFullPath(), "nothing to switch back");
        }
    }
}

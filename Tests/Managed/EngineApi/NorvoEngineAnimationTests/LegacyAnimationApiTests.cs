using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The legacy animation bindings' table.
    static class LegacyAnimation
    {
        // Every name the legacy animation bindings' table registers.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] BindingNames();
    }

    [TestFixture]
    public class LegacyAnimationApiTests
    {
        [Test]
        public void LinearMakesTwoKeysWithTheSlopeBetweenThem()
        {
            AnimationCurve curve = AnimationCurve.Linear(0f, 0f, 2f, 1f);
            Assert.AreEqual(2, curve.length);
            Keyframe first = curve[0], last = curve[1];
            Assert.AreEqual(new[] {0f, 0f, 0f, 0.5f}, new[] {first.time, first.value, first.inTangent, first.outTangent});
            Assert.AreEqual(new[] {2f, 1f, 0.5f, 0f}, new[] {last.time, last.value, last.inTangent, last.outTangent});
            Assert.AreEqual(0.5f, curve.Evaluate(1f), 1e-5f);
        }

        [Test]
        public void EaseInOutIsFlatAtBothEnds()
        {
            AnimationCurve curve = AnimationCurve.EaseInOut(0f, 1f, 1f, 3f);
            Assert.AreEqual(new[] {0f, 0f}, new[] {curve[0].inTangent, curve[0].outTangent});
            Assert.AreEqual(new[] {0f, 0f}, new[] {curve[1].inTangent, curve[1].outTangent});
            Assert.AreEqual(2f, curve.Evaluate(0.5f), 1e-5f);
        }

        [Test]
        public void ATwoArgumentKeyframeHasFlatSlopesAndNoTangentMode()
        {
            var key = new Keyframe(1f, 2f);
            Assert.AreEqual(new[] {1f, 2f, 0f, 0f}, new[] {key.time, key.value, key.inTangent, key.outTangent});
            key.tangentMode = 5;
            Assert.AreEqual(0, key.tangentMode);
        }
    }
}

using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The host's recording stand-ins for the legacy animation natives.
    static class LegacyAnimation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TakeCalls();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetStateCount(int count);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetOriginalClips(AnimationClip[] clips);
    }

    [TestFixture]
    public class LegacyAnimationApiTests
    {
        Animation m_Animation;

        [SetUp]
        public void SetUp()
        {
            m_Animation = new Animation();
            LegacyAnimation.TakeCalls();
            LegacyAnimation.SetStateCount(0);
        }

        [Test]
        public void ShortOverloadsPassTheirDefaults()
        {
            m_Animation.CrossFade("walk");
            m_Animation.CrossFade("walk", 1f);
            m_Animation.Blend("walk");
            m_Animation.Blend("walk", 0.5f);
            m_Animation.PlayQueued("walk");
            m_Animation.CrossFadeQueued("walk");
            Assert.AreEqual("CrossFade(walk, 0.3, 0)\nCrossFade(walk, 1, 0)\nBlend(walk, 1, 0.3)\nBlend(walk, 0.5, 0.3)\n" +
                            "PlayQueued(walk, 0, 0)\nCrossFadeQueued(walk, 0.3, 0, 0)",
                            LegacyAnimation.TakeCalls());
        }

        [Test]
        public void PlayOverloadsReachTheNamedAndTheDefaultCall()
        {
            Assert.IsTrue(m_Animation.Play("walk"));
            m_Animation.Play("walk", AnimationPlayMode.Queue);
            m_Animation.Play();
            m_Animation.Play(PlayMode.StopAll);
            Assert.AreEqual("Play(walk, 0)\nPlay(walk, 1)\nPlayDefaultAnimation(0)\nPlayDefaultAnimation(4)",
                            LegacyAnimation.TakeCalls());
        }

        [Test]
        public void AddClipWithANameAsksForTheFullFrameRange()
        {
            m_Animation.AddClip(null, "x");
            m_Animation.AddClip(null, "y", 3, 9);
            Assert.AreEqual("AddClip(x, -2147483648, 2147483647, false)\nAddClip(y, 3, 9, false)",
                            LegacyAnimation.TakeCalls());
        }

        [Test]
        public void GetClipOfAnUnknownNameIsNull()
        {
            Assert.IsNull(m_Animation.GetClip("missing"));
            Assert.AreEqual("GetState(missing)", LegacyAnimation.TakeCalls());
        }

        [Test]
        public void EnumerationVisitsTheStatesInOrder()
        {
            LegacyAnimation.SetStateCount(3);
            int visited = 0;
            foreach (object state in m_Animation)
            {
                Assert.IsNull(state);
                visited++;
            }
            Assert.AreEqual(3, visited);
            Assert.AreEqual("GetStateAtIndex(0)\nGetStateAtIndex(1)\nGetStateAtIndex(2)", LegacyAnimation.TakeCalls());

            LegacyAnimation.SetStateCount(0);
            var enumerator = m_Animation.GetEnumerator();
            Assert.IsFalse(enumerator.MoveNext());
            enumerator.Reset();
            Assert.IsFalse(enumerator.MoveNext());
        }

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

        [Test]
        public void AnOverrideListShowsADoubledClipOnce()
        {
            var walk = new AnimationClip();
            var run = new AnimationClip();
            LegacyAnimation.SetOriginalClips(new[] {walk, run, walk});
            try
            {
                AnimationClipPair[] pairs = new AnimatorOverrideController().clips;
                Assert.AreEqual(2, pairs.Length);
                Assert.AreSame(walk, pairs[0].originalClip);
                Assert.AreSame(run, pairs[1].originalClip);
                Assert.IsNull(pairs[0].overrideClip);
            }
            finally
            {
                LegacyAnimation.SetOriginalClips(null);
                Object.DestroyImmediate(walk);
                Object.DestroyImmediate(run);
            }
        }
    }
}

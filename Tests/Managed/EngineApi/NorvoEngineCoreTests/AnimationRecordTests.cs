using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AnimationRecordTests
    {
        // The animator fills the records natively; the tests set their fields the same way.
        static T Filled<T>(params object[] fieldValues)
        {
            object record = default(T);
            FieldInfo[] fields = typeof(T).GetFields(BindingFlags.Instance | BindingFlags.NonPublic);
            for (int i = 0; i < fieldValues.Length; i++)
                fields[i].SetValue(record, fieldValues[i]);
            return (T)record;
        }

        [Test]
        public void NamesHashWithCrc32()
        {
            Assert.AreEqual(1748754976, Animator.StringToHash("Run"));
            Assert.AreEqual(-827840423, Animator.StringToHash("Base Layer.Run"));
            Assert.AreEqual(0, Animator.StringToHash(null));
        }

        [Test]
        public void StateNamesMatchEitherHash()
        {
            var state = Filled<AnimatorStateInfo>(Animator.StringToHash("Run"), Animator.StringToHash("Base Layer.Run"),
                                                  0.5f, 2.0f, Animator.StringToHash("Moving"), 1);
            Assert.IsTrue(state.IsName("Run"));
            Assert.IsTrue(state.IsName("Base Layer.Run"));
            Assert.IsFalse(state.IsName("Walk"));
            Assert.IsTrue(state.IsTag("Moving"));
            Assert.IsTrue(state.loop);
            Assert.AreEqual(0.5f, state.normalizedTime);

            var transition = Filled<AnimatorTransitionInfo>(Animator.StringToHash("A -> B"), Animator.StringToHash("Dash"), 0.25f);
            Assert.IsTrue(transition.IsName("A -> B"));
            Assert.IsTrue(transition.IsUserName("Dash"));
            Assert.IsFalse(transition.IsUserName("A -> B"));
        }

        [Test]
        public void AnimationInfoWithoutClipHasNone()
        {
            Assert.IsNull(default(AnimationInfo).clip);
            var mask = new MatchTargetWeightMask(Vector3.one, 0.5f);
            Assert.AreEqual(Vector3.one, mask.positionXYZWeight);
            Assert.AreEqual(0.5f, mask.rotationWeight);
        }
    }
}

using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A newer tweener taking over the members that older ones drive on the same target.
    [TestFixture]
    public class OverwriteTests
    {
        GameObject gameObject;
        Transform transform;
        int overwritten;

        [SetUp]
        public void MakeObject()
        {
            Lerpwork.ResetLibrary();
            Lerpwork.Init(false, true, true);
            gameObject = new GameObject("overwritten");
            transform = gameObject.transform;
            overwritten = 0;
        }

        [TearDown]
        public void DropObject()
        {
            if (gameObject != null)
                Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        LerpworkTweener Move(params object[] ends)
        {
            LerpworkParams parameters = new LerpworkParams().Ease(EaseKind.Linear).OnPluginOverwritten(() => ++overwritten);
            foreach (object end in ends)
                parameters.Prop("localPosition", end);
            return Lerpwork.To(transform, 1f, parameters);
        }

        static void Step() { Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.1f); }

        static int PluginCount(LerpworkTweener tweener) { return tweener.m_Plugins != null ? tweener.m_Plugins.Count : 0; }

        [Test]
        public void DisabledBothTweenersAreRecordedAndBothDrive()
        {
            LerpworkTweener older = Move(new Vector3(1f, 0f, 0f));
            Step();
            LerpworkTweener newer = Move(new Vector3(0f, 1f, 0f));
            Step();
            Assert.AreEqual(2, Lerpwork.Overwriter.runningTweens.Count);
            Assert.AreEqual(1, PluginCount(older));
            Assert.AreEqual(1, PluginCount(newer));
            Assert.IsFalse(older.isDestroyed);
        }

        [Test]
        public void DifferentAxesCoexistAndAWholeMemberTweenOverwritesBoth()
        {
            Lerpwork.EnableOverwriter(false);
            LerpworkTweener x = Move(new Vector3XPlugin(5f));
            LerpworkTweener y = Move(new Vector3YPlugin(5f));
            Step();
            Assert.AreEqual(1, PluginCount(x), "x and y axes do not conflict");
            Assert.AreEqual(1, PluginCount(y));
            Assert.That(transform.localPosition.x, Is.GreaterThan(0f));
            Assert.That(transform.localPosition.y, Is.GreaterThan(0f));

            LerpworkTweener whole = Move(Vector3.zero);
            Step();
            Assert.IsTrue(x.isDestroyed);
            Assert.IsTrue(y.isDestroyed);
            Assert.AreEqual(2, overwritten, "once for each killed tweener");
            Assert.AreEqual(1, Lerpwork.Overwriter.runningTweens.Count);
            Assert.AreSame(whole, Lerpwork.Overwriter.runningTweens[0]);
        }

        [Test]
        public void APausedOlderTweenerKeepsItsPlugins()
        {
            Lerpwork.EnableOverwriter(false);
            LerpworkTweener older = Move(new Vector3(1f, 0f, 0f));
            Step();
            older.Pause();
            Move(new Vector3(0f, 1f, 0f));
            Step();
            Assert.AreEqual(1, PluginCount(older));
            Assert.IsFalse(older.isDestroyed);
            Assert.AreEqual(0, overwritten);
        }

        [Test]
        public void AnOlderTweenerLosesEveryPluginOnTheMemberInOneCall()
        {
            Lerpwork.EnableOverwriter(false);
            LerpworkTweener older = Move(new Vector3XPlugin(5f), new Vector3ZPlugin(5f));
            Step();
            Assert.AreEqual(2, PluginCount(older));
            Move(new Vector3YPlugin(1f));
            Step();
            Assert.AreEqual(2, PluginCount(older), "y takes nothing from x and z");
            Move(Vector3.one);
            Step();
            Assert.IsTrue(older.isDestroyed);
            Assert.AreEqual(3, overwritten, "x and z of the older one, y of the other");
        }

        [Test]
        public void TweenersOfOneSequenceKeepTheirPlugins()
        {
            Lerpwork.EnableOverwriter(false);
            LerpworkSequence sequence = new LerpworkSequence();
            LerpworkTweener first = Move(new Vector3(1f, 0f, 0f));
            LerpworkTweener second = Move(new Vector3(0f, 1f, 0f));
            sequence.Insert(0f, first);
            sequence.Insert(0f, second);
            sequence.Play();
            Step();
            Assert.IsTrue(first.hasStarted && second.hasStarted);
            Assert.AreEqual(1, PluginCount(first));
            Assert.AreEqual(1, PluginCount(second));
        }
    }
}

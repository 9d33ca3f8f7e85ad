using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [RequireComponent(typeof(Light))]
    class NeedsOne : MonoBehaviour { }

    [RequireComponent(typeof(Camera), typeof(Light))]
    class NeedsOneMore : NeedsOne { }

    class NeedsNothingMore : NeedsOneMore { }

    [DisallowMultipleComponent]
    class SoleBase : MonoBehaviour { }

    [DisallowMultipleComponent]
    class SoleAgain : SoleBase { }

    class SoleLeaf : SoleAgain { }

    [EditorScriptMarker]
    class EditorBase { }

    class EditorLeaf : EditorBase { }

    class Callee
    {
        public string calls = "";
        void Ping() { calls += "ping;"; }
        void Ping(string text) { calls += "ping " + text + ";"; }
        static string Twice(string text) { return text + text; }
    }

    class Counter { public int value; }

    class CounterEx : Counter { }

    [TestFixture]
    public class ReflectionSupportTests
    {
        static object Call(string className, string name, params object[] args)
        {
            System.Type helper = typeof(GameObject).Assembly.GetType("NorvoEngine." + className);
            MethodInfo method = helper.GetMethod(name, BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic);
            try
            {
                return method.Invoke(null, args);
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        static System.Type[] Required(System.Type klass) { return (System.Type[])Call("AttributeHelperEngine", "GetRequiredComponents", klass); }

        [Test]
        public void ASingleAttributeOnADirectScriptGivesAllThreeSlots()
        {
            CollectionAssert.AreEqual(new System.Type[] { typeof(Light), null, null }, Required(typeof(NeedsOne)));
            CollectionAssert.AreEqual(new[] { typeof(Camera), typeof(Light), typeof(Light) }, Required(typeof(NeedsOneMore)));
            CollectionAssert.AreEqual(new[] { typeof(Camera), typeof(Light), typeof(Light) }, Required(typeof(NeedsNothingMore)));
            Assert.IsNull(Required(typeof(Counter)));
        }

        [Test]
        public void TheSingleComponentMarkerNearestToMonoBehaviourWins()
        {
            Assert.AreEqual(typeof(SoleBase), Call("AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", typeof(SoleLeaf)));
            Assert.AreEqual(typeof(SoleBase), Call("AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", typeof(SoleBase)));
        }

        [Test]
        public void AClassOutsideTheScriptChainIsWalkedToTheRoot()
        {
            Assert.IsTrue((bool)Call("AttributeHelperEngine", "CheckIsEditorScript", typeof(EditorLeaf)));
            Assert.IsFalse((bool)Call("AttributeHelperEngine", "CheckIsEditorScript", typeof(Callee)));
        }

        [Test]
        public void MethodsAreCalledByNameWithOrWithoutTheirArgument()
        {
            var callee = new Callee();
            Call("SetupCoroutine", "InvokeMember", callee, "Ping", null);
            Call("SetupCoroutine", "InvokeMember", callee, "Ping", "there");
            Assert.AreEqual("ping;ping there;", callee.calls);
            Assert.AreEqual("abab", Call("SetupCoroutine", "InvokeStatic", typeof(Callee), "Twice", "ab"));
            Assert.Throws<MissingMethodException>(() => Call("SetupCoroutine", "InvokeStatic", typeof(Callee), "Ping", null));
        }

        [Test]
        public void StateObjectsAreKeptPerControlAndReplacedForAnotherType()
        {
            var counter = (Counter)Call("GUIStateObjects", "GetStateObject", typeof(Counter), 901);
            counter.value = 5;
            Assert.AreSame(counter, Call("GUIStateObjects", "GetStateObject", typeof(Counter), 901));
            Assert.AreSame(counter, Call("GUIStateObjects", "QueryStateObject", typeof(Counter), 901));

            var derived = Call("GUIStateObjects", "GetStateObject", typeof(CounterEx), 901);
            Assert.AreNotSame(counter, derived);
            Assert.AreSame(derived, Call("GUIStateObjects", "QueryStateObject", typeof(Counter), 901));
            Assert.IsNull(Call("GUIStateObjects", "QueryStateObject", typeof(Callee), 901));
            Assert.IsNull(Call("GUIStateObjects", "QueryStateObject", typeof(Counter), 902), "nothing stored for the id");
        }

        [Test]
        public void StoredValuesCompareByValue()
        {
            Assert.AreEqual(new StoredValueAttribute(3), new StoredValueAttribute(3));
            Assert.AreNotEqual(new StoredValueAttribute(3), new StoredValueAttribute(4));
            Assert.AreEqual(new StoredValueAttribute(null), new StoredValueAttribute(null));
            Assert.AreNotEqual(new StoredValueAttribute(null), new StoredValueAttribute(3));
            Assert.AreEqual(3.GetHashCode(), new StoredValueAttribute(3).GetHashCode());
        }

        class Sized
        {
            [NorvoEngine.Range(-1, 5)] public float level;
        }

        [Test]
        public void TheRangeAttributeKeepsItsBoundsAndAnOrder()
        {
            var range = (NorvoEngine.RangeAttribute)typeof(Sized).GetField("level").GetCustomAttributes(
                typeof(NorvoEngine.PropertyAttribute), false)[0];
            Assert.AreEqual(-1f, range.min);
            Assert.AreEqual(5f, range.max);
            Assert.AreEqual(0, range.order);
            range.order = 2;
            Assert.AreEqual(2, range.order);
        }

        [Test]
        public void TheLogWriterSetupRoutesTheConsoleIntoTheLog()
        {
            System.IO.TextWriter previous = Console.Out;
            try
            {
                LogWriterSetup.Init();
                LogCapture.Start();
                Console.WriteLine("through the setup");
                LogCapture.Stop();
                StringAssert.Contains("through the setup", LogCapture.Printed());
            }
            finally
            {
                Console.SetOut(previous);
            }
        }
    }
}

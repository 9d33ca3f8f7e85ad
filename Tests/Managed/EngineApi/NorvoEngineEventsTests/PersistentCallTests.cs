using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.Events;

namespace NorvoTests
{
    [TestFixture]
    public class PersistentCallTests : SceneFixture
    {
        EventListener a;
        GameObject other;

        [SetUp]
        public void MakeListener()
        {
            EventListener.journal.Clear();
            a = Make("A").AddComponent<EventListener>();
            other = Make("Other");
        }

        string InvokeOnce(NorvoEvent theEvent)
        {
            theEvent.Invoke();
            string text = string.Join(", ", EventListener.journal.ToArray());
            EventListener.journal.Clear();
            return text;
        }

        // Each case registers one record on a fresh event and names what one invocation must log.
        public static readonly object[] BindingCases = {
            new object[] { "void", "A:void" },
            new object[] { "int on int", "A:int 3" },
            new object[] { "int on float only", "" },
            new object[] { "float on float", "A:onlyfloat 2.5" },
            new object[] { "string", "A:string hi" },
            new object[] { "bool", "A:bool True" },
            new object[] { "object of its type", "A:transform Other" },
            new object[] { "object of another type", "A:transform null" },
            new object[] { "object type unknown", "A:object Other" },
            new object[] { "bad mode", "" },
        };

        [TestCaseSource("BindingCases")]
        public void RecordsBindOnlyToMethodsOfExactlyTheirParameterTypes(string kind, string expected)
        {
            var theEvent = new NorvoEvent();
            PersistentCallGroup group = Persistent.Group(theEvent);
            group.AddListener();
            PersistentCall call = group.GetListener(0);
            switch (kind)
            {
            case "void": group.RegisterVoidPersistentListener(0, a, "OnVoid"); break;
            case "int on int": group.RegisterIntPersistentListener(0, a, 3, "OnInt"); break;
            case "int on float only": group.RegisterIntPersistentListener(0, a, 3, "OnlyFloat"); break;
            case "float on float": group.RegisterFloatPersistentListener(0, a, 2.5f, "OnlyFloat"); break;
            case "string": group.RegisterStringPersistentListener(0, a, "hi", "OnString"); break;
            case "bool": group.RegisterBoolPersistentListener(0, a, true, "OnBool"); break;
            case "object of its type": group.RegisterObjectPersistentListener(0, a, other.transform, "OnTransform"); break;
            case "object of another type":
                group.RegisterObjectPersistentListener(0, a, other.transform, "OnTransform");
                Persistent.SetStored(call.arguments, "m_ObjectArgument", other);
                break;
            case "object type unknown":
                group.RegisterObjectPersistentListener(0, a, other, "OnObject");
                Persistent.SetStored(call.arguments, "m_ObjectArgumentAssemblyTypeName", "No.Such.Type, NoSuchAssembly");
                break;
            case "bad mode":
                group.RegisterVoidPersistentListener(0, a, "OnVoid");
                call.mode = (PersistentListenerMode)7;
                break;
            }
            Assert.AreEqual(expected, InvokeOnce(theEvent));
        }

        [Test]
        public void TheObjectArgumentCarriesTheTypeNameOfALiveObjectOnly()
        {
            var arguments = new ArgumentCache();
            arguments.objectArgument = other.transform;
            Assert.AreEqual(typeof(Transform).AssemblyQualifiedName, arguments.objectArgumentAssemblyTypeName);
            arguments.objectArgument = null;
            Assert.AreEqual("", arguments.objectArgumentAssemblyTypeName);
        }

        [Test]
        public void RecordsRebindOnlyWhenTheEventIsMarkedDirty()
        {
            var theEvent = new NorvoEvent();
            PersistentCallGroup group = Persistent.Group(theEvent);
            group.AddListener();
            group.RegisterVoidPersistentListener(0, a, "OnVoid");
            group.GetListener(0).callState = NorvoEventCallState.Off;
            Assert.AreEqual("", InvokeOnce(theEvent));

            // Editing the records alone changes nothing until a rebuild.
            group.GetListener(0).callState = NorvoEventCallState.RuntimeOnly;
            Assert.AreEqual("", InvokeOnce(theEvent));
            theEvent.SetPersistentListenerState(0, NorvoEventCallState.RuntimeOnly);
            Assert.AreEqual("A:void", InvokeOnce(theEvent));

            group.UnregisterPersistentListener(0);
            Assert.AreEqual("A:void", InvokeOnce(theEvent));
            theEvent.OnAfterDeserialize();
            Assert.AreEqual("", InvokeOnce(theEvent));
        }

        [Test]
        public void ADestroyedTargetKeepsItsBoundCallUntilTheNextRebuild()
        {
            var theEvent = new NorvoEvent();
            EventListener doomed = Make("Doomed").AddComponent<EventListener>();
            Persistent.Group(theEvent).AddListener();
            Persistent.Group(theEvent).RegisterVoidPersistentListener(0, doomed, "OnVoid");
            Assert.AreEqual("Doomed:void", InvokeOnce(theEvent));
            NorvoEngine.Object.DestroyImmediate(doomed);
            theEvent.OnAfterDeserialize();
            Assert.AreEqual("", InvokeOnce(theEvent));
            Assert.IsFalse(Persistent.Group(theEvent).GetListener(0).IsValid());
        }

        [Test]
        public void TheEventArgumentReachesAnEventDefinedRecord()
        {
            var theEvent = new FloatEvent();
            Persistent.Add(theEvent);
            Persistent.Group(theEvent).RegisterEventPersistentListener(0, a, "OnlyFloat");
            theEvent.Invoke(1.5f);
            Assert.AreEqual(new[] { "A:onlyfloat 1.5" }, EventListener.journal.ToArray());
        }

        [Test]
        public void RecordsAreRemovedByTargetAndNameAndReadBackByIndex()
        {
            var theEvent = new NorvoEvent();
            PersistentCallGroup group = Persistent.Group(theEvent);
            for (int i = 0; i < 3; i++)
                group.AddListener();
            group.RegisterVoidPersistentListener(0, a, "OnVoid");
            group.RegisterIntPersistentListener(1, a, 1, "OnInt");
            group.RegisterVoidPersistentListener(2, a, "OnVoid");
            group.AddListener(null);
            group.RemoveListeners(a, "OnVoid");
            Assert.AreEqual(2, theEvent.GetPersistentEventCount());
            Assert.AreEqual("OnInt", theEvent.GetPersistentMethodName(0));
            Assert.AreEqual(a, theEvent.GetPersistentTarget(0));
            Assert.AreEqual("", theEvent.GetPersistentMethodName(1));
            Assert.IsNull(theEvent.GetPersistentTarget(1));
            Assert.Throws<ArgumentOutOfRangeException>(() => theEvent.GetPersistentMethodName(2));
        }
    }

    [TestFixture]
    public class InvokableCallTests
    {
        static readonly MethodInfo OnFloat =
            typeof(EventListener).GetMethod("OnFloat", BindingFlags.Instance | BindingFlags.NonPublic);

        [Test]
        public void TypedCallsCheckTheirArgumentsBeforeAnyListenerRuns()
        {
            int runs = 0;
            var floatCall = new InvokableCall<float>(value => runs++);
            Assert.Throws<ArgumentException>(() => floatCall.Invoke(new object[] { 1.0f, 2.0f }));
            var mismatch = Assert.Throws<ArgumentException>(() => floatCall.Invoke(new object[] { "one" }));
            StringAssert.Contains("System.String", mismatch.Message);
            StringAssert.Contains("System.Single", mismatch.Message);
            Assert.Throws<NullReferenceException>(() => floatCall.Invoke(new object[] { null }));
            Assert.AreEqual(0, runs);

            string received = "unset";
            new InvokableCall<string>(value => received = value).Invoke(new object[] { null });
            Assert.IsNull(received);
            var pair = new InvokableCall<int, string>((n, s) => runs += n);
            Assert.Throws<ArgumentException>(() => pair.Invoke(new object[] { 1, 2 }));
            pair.Invoke(new object[] { 3, "x" });
            Assert.AreEqual(3, runs);
        }

        [Test]
        public void ConstructionNamesTheMissingParameter()
        {
            var noTarget = Assert.Throws<ArgumentNullException>(() => new InvokableCall<float>(null, OnFloat));
            Assert.AreEqual("target", noTarget.ParamName);
            var noMethod = Assert.Throws<ArgumentNullException>(() => new InvokableCall(new object(), null));
            Assert.AreEqual("function", noMethod.ParamName);
        }

        [Test]
        public void FindMatchesTheTargetByIdentityAndTheMethod()
        {
            var listener = new object();
            MethodInfo method = typeof(object).GetMethod("GetHashCode");
            var call = new InvokableCall<float>(new Recorder().Record);
            Assert.IsFalse(call.Find(listener, method));
            var recorder = new Recorder();
            call = new InvokableCall<float>(recorder.Record);
            Assert.IsTrue(call.Find(recorder, typeof(Recorder).GetMethod("Record")));
            Assert.IsFalse(call.Find(new Recorder(), typeof(Recorder).GetMethod("Record")));
        }

        class Recorder
        {
            public void Record(float value) { }
        }
    }
}

using System;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.Events;

namespace NorvoTests
{
    [TestFixture]
    public class EventInvocationTests : SceneFixture
    {
        EventListener a, b;

        [SetUp]
        public void MakeListeners()
        {
            EventListener.journal.Clear();
            a = Make("A").AddComponent<EventListener>();
            b = Make("B").AddComponent<EventListener>();
        }

        string Journal()
        {
            string text = string.Join(", ", EventListener.journal.ToArray());
            EventListener.journal.Clear();
            return text;
        }

        [Test]
        public void PersistentListenersRunBeforeRuntimeOnesEachInTheirOwnOrder()
        {
            var theEvent = new NorvoEvent();
            theEvent.AddListener(() => EventListener.journal.Add("R1"));
            Persistent.Group(theEvent).AddListener();
            Persistent.Group(theEvent).RegisterVoidPersistentListener(0, b, "OnVoid");
            Persistent.Group(theEvent).AddListener();
            Persistent.Group(theEvent).RegisterIntPersistentListener(1, a, 7, "OnInt");
            theEvent.AddListener(() => EventListener.journal.Add("R2"));
            theEvent.Invoke();
            Assert.AreEqual("B:void, A:int 7, R1, R2", Journal());
        }

        [Test]
        public void ListenersAddedOrRemovedDuringAPassWaitForTheNextPass()
        {
            var theEvent = new NorvoEvent();
            NorvoAction added = () => EventListener.journal.Add("added");
            NorvoAction removed = () => EventListener.journal.Add("removed");
            bool first = true;
            theEvent.AddListener(() => {
                EventListener.journal.Add("R1");
                if (first)
                {
                    theEvent.AddListener(added);
                    theEvent.RemoveListener(removed);
                    first = false;
                }
            });
            theEvent.AddListener(removed);
            theEvent.Invoke();
            Assert.AreEqual("R1, removed", Journal());
            theEvent.Invoke();
            Assert.AreEqual("R1, added", Journal());
        }

        [Test]
        public void ANestedInvocationRunsItsOwnPassAndTheOuterPassGoesOnWithItsArguments()
        {
            var theEvent = new FloatEvent();
            theEvent.AddListener(value => {
                EventListener.journal.Add("R1 " + value);
                if (value == 1.0f)
                    theEvent.Invoke(2.0f);
            });
            theEvent.AddListener(value => EventListener.journal.Add("R2 " + value));
            theEvent.Invoke(1.0f);
            Assert.AreEqual("R1 1, R1 2, R2 2, R2 1", Journal());
            theEvent.Invoke(3.0f);
            Assert.AreEqual("R1 3, R2 3", Journal());
        }

        [Test]
        public void ADelegateAddedTwiceRunsTwiceAndOneRemovalTakesBoth()
        {
            var theEvent = new PairEvent();
            NorvoAction<int, string> listener = (number, text) => EventListener.journal.Add(text + number);
            theEvent.AddListener(listener);
            theEvent.AddListener(listener);
            theEvent.Invoke(4, "x");
            Assert.AreEqual("x4, x4", Journal());
            theEvent.RemoveListener(listener);
            theEvent.Invoke(5, "y");
            Assert.AreEqual("", Journal());
        }

        [Test]
        public void RemoveAllListenersKeepsThePersistentOnes()
        {
            var theEvent = new FloatEvent();
            Persistent.Add(theEvent);
            Persistent.Group(theEvent).RegisterEventPersistentListener(0, a, "OnFloat");
            theEvent.AddListener(value => EventListener.journal.Add("R1"));
            theEvent.RemoveAllListeners();
            theEvent.Invoke(0.5f);
            Assert.AreEqual("A:float 0.5", Journal());
        }

        [Test]
        public void AListenerErrorEndsThePassAndTheNextPassStartsClean()
        {
            var theEvent = new NorvoEvent();
            bool fail = true;
            theEvent.AddListener(() => {
                EventListener.journal.Add("R1");
                if (fail)
                    throw new InvalidOperationException("listener failed");
            });
            theEvent.AddListener(() => EventListener.journal.Add("R2"));
            Assert.Throws<InvalidOperationException>(() => theEvent.Invoke());
            Assert.AreEqual("R1", Journal());
            fail = false;
            theEvent.Invoke();
            Assert.AreEqual("R1, R2", Journal());
        }

        [Test]
        public void AnInstanceListenerWithoutATargetIsSkippedAndAStaticOneRuns()
        {
            MethodInfoCall(typeof(EventListener).GetMethod("StaticVoid", Flags)).Invoke(new object[0]);
            Assert.AreEqual("static", Journal());
            var call = new InvokableCall<float>((NorvoAction<float>)Delegate.CreateDelegate(
                typeof(NorvoAction<float>), null, typeof(EventListener).GetMethod("OnFloat", Flags)));
            call.Invoke(new object[] { 1.0f });
            Assert.AreEqual("", Journal());
        }

        const System.Reflection.BindingFlags Flags = System.Reflection.BindingFlags.Instance |
                                                     System.Reflection.BindingFlags.Static |
                                                     System.Reflection.BindingFlags.NonPublic;

        static InvokableCall MethodInfoCall(System.Reflection.MethodInfo method)
        {
            return new InvokableCall((NorvoAction)Delegate.CreateDelegate(typeof(NorvoAction), method));
        }
    }
}

using System;
using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class EventTests : SceneFixture
    {
        // A listener object whose calls are written to a shared log under its name.
        class Listener
        {
            readonly string name;
            readonly List<string> log;
            public Action<CEvent> onData;

            public Listener(string name, List<string> log)
            {
                this.name = name;
                this.log = log;
            }

            public void Plain() { log.Add(name + ".plain"); }
            public void Other() { log.Add(name + ".other"); }

            public void Data(CEvent raised)
            {
                log.Add(name + ".data");
                if (onData != null)
                    onData(raised);
            }
        }

        List<string> log;
        Listener a, b;

        [SetUp]
        public void MakeListeners()
        {
            log = new List<string>();
            a = new Listener("a", log);
            b = new Listener("b", log);
        }

        // Both sources behave alike.
        static IEnumerable<string> Kinds() { return new[] {"plain object", "behaviour"}; }

        ICEventSource MakeSource(string kind)
        {
            return kind == "behaviour" ? (ICEventSource)Make("Events").AddComponent<CEventBehaviour>() : new CEventSource();
        }

        [TestCaseSource("Kinds")]
        public void AListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne(string kind)
        {
            ICEventSource source = MakeSource(kind);
            source.AddHandler("Hit", a.Plain);
            source.AddHandler("Hit", a.Plain);
            source.Raise("Hit");
            CollectionAssert.AreEqual(new[] {"a.plain", "a.plain"}, log);
            log.Clear();
            source.RemoveHandler("Hit", a.Plain);
            source.RemoveHandler("Hit", b.Plain);
            source.RemoveHandler("Miss", a.Plain);
            source.RaiseEvent("Hit");
            CollectionAssert.AreEqual(new[] {"a.plain"}, log);
        }

        [TestCaseSource("Kinds")]
        public void ANameAndItsHashAreOneEventButOnlyANamedRaiseCarriesTheName(string kind)
        {
            ICEventSource source = MakeSource(kind);
            var seen = new List<CEvent>();
            a.onData = seen.Add;
            source.AddHandler("X", a.Data);
            int id = CEvent.HashName("X");
            Assert.AreEqual('X', id);
            source.RaiseEvent(id, 7);
            source.Raise("X");
            Assert.AreEqual(2, seen.Count);
            Assert.AreEqual("", seen[0].Name);
            Assert.AreEqual(7, seen[0].Data);
            Assert.AreSame(source, seen[0].Dispatcher);
            Assert.AreSame(source, seen[0].Target);
            Assert.AreSame(a, seen[0].CurrentTarget);
            Assert.AreEqual("X", seen[1].Name);
            Assert.IsNull(seen[1].Data);
        }

        [TestCase("", 0)]
        [TestCase("ab", 31 * 'a' + 'b')]
        [TestCase("the quick brown fox", 1302335171)]
        [TestCase("Hit the dragon with everything", -1143852132)]
        public void NamesHashByThirtyOneInWrappingArithmetic(string name, int id)
        {
            Assert.AreEqual(id, CEvent.HashName(name));
        }

        [TestCaseSource("Kinds")]
        public void DataListenersRunBeforePlainOnesWhateverTheOrderOfAdding(string kind)
        {
            ICEventSource source = MakeSource(kind);
            source.AddHandler(5, a.Plain);
            source.AddHandler(5, b.Data);
            source.AddHandler(5, a.Data);
            source.Raise(5);
            CollectionAssert.AreEqual(new[] {"b.data", "a.data", "a.plain"}, log);
        }

        [Test]
        public void StopLetsTheCurrentTargetFinishAndStopImmediatelyEndsAll()
        {
            var source = new CEventSource();
            a.onData = raised => raised.Stop();
            source.AddHandler(1, a.Data);
            source.AddHandler(1, b.Data);
            source.AddHandler(1, a.Plain);
            source.AddHandler(1, b.Plain);
            source.AddHandler(1, a.Other);
            source.Raise(1);
            CollectionAssert.AreEqual(new[] {"a.data", "a.plain", "a.other"}, log, "a's later listeners still run");

            log.Clear();
            a.onData = raised => raised.StopImmediately();
            source.Raise(1);
            CollectionAssert.AreEqual(new[] {"a.data"}, log);
        }

        [Test]
        public void ARaiseWalksTheListenersAsTheyWereWhenItBegan()
        {
            var source = new CEventSource();
            a.onData = raised =>
            {
                source.RemoveHandler(1, b.Data);
                source.AddHandler(1, a.Other);
            };
            source.AddHandler(1, a.Data);
            source.AddHandler(1, b.Data);
            source.Raise(1);
            CollectionAssert.AreEqual(new[] {"a.data", "b.data"}, log, "removed during the raise, still called");
            log.Clear();
            source.Raise(1);
            CollectionAssert.AreEqual(new[] {"a.data", "a.other"}, log, "the changes hold from the next raise");
        }

        [Test]
        public void AThrowingListenerEndsTheRaiseAndReachesTheCaller()
        {
            var source = new CEventSource();
            a.onData = raised => { throw new InvalidOperationException("listener broke"); };
            source.AddHandler("Boom", a.Data);
            source.AddHandler("Boom", b.Plain);
            Assert.Throws<InvalidOperationException>(() => source.Raise("Boom"));
            CollectionAssert.AreEqual(new[] {"a.data"}, log);
        }

        [TestCaseSource("Kinds")]
        public void ClearingAndTearingDownForgetEveryListener(string kind)
        {
            ICEventSource source = MakeSource(kind);
            source.AddHandler(1, a.Plain);
            source.AddHandler(1, a.Data);
            source.ClearHandlers();
            source.Raise(1);
            source.AddHandler("n", b.Plain);
            source.Teardown();
            source.Raise("n");
            CollectionAssert.IsEmpty(log);
        }
    }
}

using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class OrderedLookupSetTests
    {
        static OrderedLookupSet<string> Set(params string[] items)
        {
            OrderedLookupSet<string> set = new OrderedLookupSet<string>();
            foreach (string item in items)
                set.Add(item);
            return set;
        }

        // The items by index, with every recorded position checked against its slot.
        static string[] Items(OrderedLookupSet<string> set)
        {
            string[] items = new string[set.Count];
            for (int i = 0; i < set.Count; ++i)
            {
                items[i] = set[i];
                Assert.AreEqual(i, set.IndexOf(set[i]), "the recorded position of " + set[i]);
            }
            return items;
        }

        [Test]
        public void RemovingMovesTheLastItemIntoTheHole()
        {
            OrderedLookupSet<string> set = Set("a", "b", "c", "d");
            Assert.IsTrue(set.Remove("b"));
            CollectionAssert.AreEqual(new[] { "a", "d", "c" }, Items(set));
            Assert.AreEqual(1, set.IndexOf("d"));
            Assert.AreEqual(-1, set.IndexOf("b"));
            Assert.IsFalse(set.Contains("b"));
            Assert.IsFalse(set.Remove("b"));
            set.RemoveAt(2);
            CollectionAssert.AreEqual(new[] { "a", "d" }, Items(set), "removing the last slot moves nothing");
        }

        [Test]
        public void AddingTwiceKeepsOneEntry()
        {
            OrderedLookupSet<string> set = Set("a", "b", "a");
            CollectionAssert.AreEqual(new[] { "a", "b" }, Items(set));
        }

        [Test]
        public void RemoveAllTestsTheItemsSwappedIntoRemovedSlots()
        {
            OrderedLookupSet<string> set = Set("a", "b", "c", "d");
            set.RemoveAll(item => item == "c" || item == "d");
            CollectionAssert.AreEqual(new[] { "a", "b" }, Items(set));
            set = Set("x", "a", "y", "z");
            set.RemoveAll(item => item != "a");
            CollectionAssert.AreEqual(new[] { "a" }, Items(set));
        }

        [Test]
        public void SortRecordsTheNewPositions()
        {
            OrderedLookupSet<string> set = Set("c", "a", "d", "b");
            set.Sort(string.CompareOrdinal);
            CollectionAssert.AreEqual(new[] { "a", "b", "c", "d" }, Items(set));
        }

        [Test]
        public void TheIndexerReplacesAnItemAndItsPosition()
        {
            OrderedLookupSet<string> set = Set("a", "b", "c");
            set[1] = "e";
            CollectionAssert.AreEqual(new[] { "a", "e", "c" }, Items(set));
            Assert.IsFalse(set.Contains("b"));
            set[1] = "e";
            CollectionAssert.AreEqual(new[] { "a", "e", "c" }, Items(set), "the same item in its own slot");
        }

        [Test]
        public void TheIndexerRefusesAnItemHeldElsewhere()
        {
            OrderedLookupSet<string> set = Set("a", "b", "c");
            Assert.Throws<ArgumentException>(() => set[0] = "c");
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, Items(set), "nothing changed");
        }

        [Test]
        public void ClearAndCopyTo()
        {
            OrderedLookupSet<string> set = Set("a", "b");
            string[] copy = new string[3];
            set.CopyTo(copy, 1);
            CollectionAssert.AreEqual(new[] { null, "a", "b" }, copy);
            set.Clear();
            Assert.AreEqual(0, set.Count);
            Assert.IsFalse(set.Contains("a"));
            set.Add("a");
            CollectionAssert.AreEqual(new[] { "a" }, Items(set));
        }

        [Test]
        public void InsertAndEnumerationAreRefused()
        {
            OrderedLookupSet<string> set = Set("a");
            Assert.Throws<NotSupportedException>(() => set.Insert(0, "b"));
            Assert.Throws<NotImplementedException>(() => ((IEnumerable<string>)set).GetEnumerator());
            Assert.Throws<NotImplementedException>(() => ((IEnumerable)set).GetEnumerator());
            CollectionAssert.AreEqual(new[] { "a" }, Items(set));
        }
    }

    [TestFixture]
    public class PoolTests
    {
        class Item
        {
            public int gets;
            public int releases;
        }

        static RecyclingPool<Item> CountingPool()
        {
            return new RecyclingPool<Item>(item => item.gets++, item => item.releases++);
        }

        [Test]
        public void AReleasedObjectIsHandedOutAgain()
        {
            RecyclingPool<Item> pool = CountingPool();
            Item first = pool.Get(), second = pool.Get();
            Assert.AreNotSame(first, second);
            Assert.AreEqual(2, pool.createdCount);
            Assert.AreEqual(2, pool.activeCount);
            pool.Release(first);
            pool.Release(second);
            Assert.AreEqual(0, pool.activeCount);
            Assert.AreEqual(2, pool.freeCount);
            Assert.AreSame(second, pool.Get(), "the last released comes back first");
            Assert.AreEqual(2, pool.createdCount);
            Assert.AreEqual(2, second.gets);
            Assert.AreEqual(1, second.releases);
        }

        [Test]
        public void ReleasingTheLastReleasedObjectAgainIsLoggedAndRefused()
        {
            RecyclingPool<Item> pool = CountingPool();
            Item item = pool.Get();
            pool.Release(item);
            LogCapture.Start();
            pool.Release(item);
            StringAssert.StartsWith("0: ", LogCapture.Stop());
            Assert.AreEqual(1, pool.freeCount);
            Assert.AreEqual(1, item.releases);
            Assert.AreSame(item, pool.Get());
            Assert.AreNotSame(item, pool.Get(), "it was not stored twice");
        }

        [Test]
        public void APooledListIsEmptyWhenTaken()
        {
            List<Component> list = SharedListPool<Component>.Get();
            list.Add(null);
            list.Add(null);
            SharedListPool<Component>.Release(list);
            List<Component> again = SharedListPool<Component>.Get();
            Assert.AreSame(list, again);
            CollectionAssert.IsEmpty(again);
            SharedListPool<Component>.Release(again);
        }
    }

    [TestFixture]
    public class PropertyChangeHelperTests : SceneFixture
    {
        [TestCase(1f, 1f, 1f, 0.5f, true)]
        [TestCase(1f, 0.9f, 1f, 1f, true)]
        [TestCase(1f, 1f, 1f, 1f, false)]
        public void AColourChangesWhenAnyChannelDiffers(float r, float g, float b, float a, bool changed)
        {
            Color current = Color.white;
            Color next = new Color(r, g, b, a);
            Assert.AreEqual(changed, PropertyChangeHelper.SetColorIfChanged(ref current, next));
            Assert.AreEqual(next, current);
        }

        [Test]
        public void AValueIsStoredOnlyWhenItDiffers()
        {
            Vector2 current = new Vector2(1f, 2f);
            Assert.IsFalse(PropertyChangeHelper.SetValueIfChanged(ref current, new Vector2(1f, 2f)));
            Assert.IsTrue(PropertyChangeHelper.SetValueIfChanged(ref current, new Vector2(1f, 3f)));
            Assert.AreEqual(3f, current.y);
        }

        [Test]
        public void AReferenceComparesByTheTypesOwnEquality()
        {
            string current = null;
            Assert.IsFalse(PropertyChangeHelper.SetReferenceIfChanged(ref current, null));
            Assert.IsTrue(PropertyChangeHelper.SetReferenceIfChanged(ref current, "a"));
            Assert.IsFalse(PropertyChangeHelper.SetReferenceIfChanged(ref current, new string('a', 1)));
            Assert.IsTrue(PropertyChangeHelper.SetReferenceIfChanged(ref current, null));
            Assert.IsNull(current);

            GameObject gone = Make("Gone");
            GameObject held = gone;
            NorvoEngine.Object.DestroyImmediate(gone);
            Assert.IsFalse(PropertyChangeHelper.SetReferenceIfChanged(ref held, null),
                           "a destroyed engine object equals null");
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class DepthOrderTests : SceneFixture
    {
        // Counts how often an order is pushed into what draws it.
        class CountingSortable : Sortable
        {
            public int applied;
            protected override void ApplySortingOrder() { applied++; }
        }

        CountingSortable MakeAt(string name, float y)
        {
            GameObject holder = Make(name);
            holder.transform.position = new Vector3(0f, y, 0f);
            return holder.AddComponent<CountingSortable>();
        }

        [Test]
        public void HeightsWithinATenThousandthCompareEqual()
        {
            CountingSortable a = MakeAt("A", 10.00000f);
            CountingSortable b = MakeAt("B", 10.00005f);
            Assert.AreEqual(0, DepthSorter.CompareByHeight(a, b));
            Assert.AreEqual(0, DepthSorter.CompareByHeight(b, a));
            b.transform.position = new Vector3(0f, 10.001f, 0f);
            Assert.AreEqual(1, DepthSorter.CompareByHeight(a, b), "the higher one comes first");
            Assert.AreEqual(-1, DepthSorter.CompareByHeight(b, a));
        }

        [Test]
        public void TheHighestObjectGetsOrderZeroAndLowerOnesLargerOrders()
        {
            var sorter = new DepthSorter();
            CountingSortable low = MakeAt("Low", -3f);
            CountingSortable high = MakeAt("High", 5f);
            CountingSortable middle = MakeAt("Middle", 1f);
            sorter.GetSortables().AddRange(new Sortable[] {low, high, middle});
            sorter.SortNow();
            Assert.AreEqual(0, high.GetSortingOrder());
            Assert.AreEqual(1, middle.GetSortingOrder());
            Assert.AreEqual(2, low.GetSortingOrder());
        }

        [Test]
        public void ASecondPassOverAnUnchangedSceneAppliesNothing()
        {
            var sorter = new DepthSorter();
            CountingSortable a = MakeAt("A", 5f);
            CountingSortable b = MakeAt("B", -3f);
            sorter.GetSortables().AddRange(new Sortable[] {b, a});
            sorter.SortNow();
            sorter.SortNow();
            Assert.AreEqual(1, a.applied);
            Assert.AreEqual(1, b.applied);
            a.SetSortingOrder(0);
            Assert.AreEqual(1, a.applied, "the same order twice is applied once");
            CountingSortable fresh = MakeAt("Fresh", 0f);
            fresh.SetSortingOrder(-1);
            Assert.AreEqual(0, fresh.applied, "a fresh sortable already holds -1");
        }

        [Test]
        public void AnEmptyListSortsAndADestroyedEntryLosesItsPlace()
        {
            var sorter = new DepthSorter();
            sorter.SortNow();
            CountingSortable kept = MakeAt("Kept", -3f);
            CountingSortable gone = MakeAt("Gone", 5f);
            sorter.GetSortables().AddRange(new Sortable[] {kept, gone});
            Object.DestroyImmediate(gone.gameObject);
            sorter.SortNow();
            Assert.AreEqual(1, sorter.GetSortables().Count);
            Assert.AreEqual(0, kept.GetSortingOrder());
        }

        [Test]
        public void ChildrenFollowTheirParentAtTheirOffsetsDownTheTree()
        {
            CountingSortable parent = MakeAt("Parent", 0f);
            CountingSortable child = MakeAt("Child", 0f);
            CountingSortable grandchild = MakeAt("Grandchild", 0f);
            parent.SetSortingOrder(10);
            parent.AddChild(child, 2);
            Assert.AreEqual(12, child.GetSortingOrder(), "set at once");
            child.AddChild(grandchild, 1);
            parent.SetSortingOrder(12);
            Assert.AreEqual(14, child.GetSortingOrder());
            Assert.AreEqual(15, grandchild.GetSortingOrder());
            parent.RemoveChild(child);
            parent.SetSortingOrder(20);
            Assert.AreEqual(14, child.GetSortingOrder(), "a removed child no longer follows");
        }

        [Test]
        public void TheSortingRoutineSortsEveryFrameWithoutAnInterval()
        {
            var sorter = new DepthSorter();
            CountingSortable a = MakeAt("A", 0f);
            CountingSortable b = MakeAt("B", 1f);
            sorter.GetSortables().AddRange(new Sortable[] {a, b});
            GameObject owner = Make("Owner");
            RoomMap map = owner.AddComponent<RoomMap>();
            map.StartCoroutine(sorter.CreateSortRoutine(map));
            Assert.AreEqual(1, a.GetSortingOrder());
            a.transform.position = new Vector3(0f, 2f, 0f);
            Frames.Run(2);
            Assert.AreEqual(0, a.GetSortingOrder());
            Assert.AreEqual(1, b.GetSortingOrder());
        }
    }
}

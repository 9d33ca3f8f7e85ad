using System.Collections.Generic;
using NUnit.Framework;
using Battle;
using Persistence;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class InventoryItemsKeysTests : WorldSaveFixture
    {
        readonly List<string> events = new List<string>();
        InventoryState inventory;

        [SetUp]
        public void Listen()
        {
            events.Clear();
            inventory = new InventoryState();
            inventory.ItemAdded += (item, amount) => events.Add("added " + item.name + " " + amount);
            inventory.ItemRemoved += (item, amount) => events.Add("removed " + item.name + " " + amount);
            inventory.ItemCountChanged += (item, count) => events.Add("count " + item.name + " " + count);
            inventory.KeyCountChanged += (type, count) => events.Add("keys " + type + " " + count);
            inventory.Changed += () => events.Add("changed");
        }

        [Test]
        public void AStackLimitOfOneKeepsOneAndAnnouncesBothAdds()
        {
            Item ring = MakeItem<Item>("Ring", 7, 1);
            inventory.AddItem(ring, false);
            inventory.AddItem(ring, false);
            Assert.AreEqual(1, inventory.GetItemCount(ring));
            CollectionAssert.AreEqual(new[] { "added Ring 1", "count Ring 1", "added Ring 1", "count Ring 1" }, events);
            Assert.AreEqual(1, SaveUtility.GetInt(InventoryState.kItemCountPrefix + 7, -1));
        }

        [TestCase(-1, 5, 5)]
        [TestCase(3, 5, 3)]
        public void AddItemsIsLimitedByTheStack(int maxCount, int amount, int kept)
        {
            Item potion = MakeItem<Item>("Potion", 1, maxCount);
            inventory.AddItems(potion, amount, false);
            Assert.AreEqual(kept, inventory.GetItemCount(potion));
            inventory.AddItems(MakeItem<Item>("Nothing", 2), 0, false);
            Assert.IsFalse(inventory.HasItemNamed("Nothing"), "an amount of 0 adds nothing new");
        }

        [Test]
        public void TheLastRemovalDropsTheItemAndItsStoredCount()
        {
            Item potion = MakeItem<Item>("Potion", 3);
            inventory.AddItems(potion, 2, false);
            Assert.IsTrue(inventory.RemoveItem(potion, false));
            Assert.AreEqual(1, SaveUtility.GetInt(InventoryState.kItemCountPrefix + 3, -1));
            events.Clear();
            Assert.IsTrue(inventory.RemoveItem(potion, false));
            CollectionAssert.AreEqual(new[] { "removed Potion 1", "count Potion 0" }, events);
            Assert.IsFalse(inventory.HasItem(potion));
            Assert.IsEmpty(inventory.GetItemOrder());
            Assert.IsFalse(SaveUtility.HasKey(InventoryState.kItemCountPrefix + 3));
            Assert.IsFalse(inventory.RemoveItem(potion, false), "an absent item");
            inventory.AddItem(null, false);
        }

        // Each level loads its own copy of the item table: the potions carried out of one level are
        // counted, added to and used with the next level's potion, and listed as that object once adopted.
        [Test]
        public void AnotherCopyOfAnItemCountsAsTheSameItem()
        {
            Item firstLevelPotion = MakeItem<Item>("Potion", 1);
            Item ether = MakeItem<Item>("Ether", 2);
            inventory.AddItems(firstLevelPotion, 5, false);
            inventory.AddItem(ether, false);
            Item secondLevelPotion = MakeItem<Item>("Potion", 1);
            Assert.AreEqual(5, inventory.GetItemCount(secondLevelPotion));
            inventory.AdoptItems(new[] { secondLevelPotion });
            Assert.AreSame(secondLevelPotion, inventory.GetItemOrder()[0], "the live copy, in its place");
            Assert.AreSame(ether, inventory.GetItemOrder()[1]);
            inventory.AddItems(MakeItem<Item>("Potion", 1), 2, false);
            Assert.IsTrue(inventory.RemoveItem(secondLevelPotion, false));
            Assert.AreEqual(6, inventory.GetItemCount(firstLevelPotion));
            Assert.AreEqual(2, inventory.GetItemOrder().Count);
            inventory.RemoveItems(MakeItem<Item>("Potion", 1), 6, false);
            CollectionAssert.AreEqual(new[] { ether }, inventory.GetItemOrder());
        }

        [Test]
        public void KindListsGoByExactClassInAcquisitionOrder()
        {
            Badge badge = MakeItem<Badge>("Badge", 10);
            ItemDescriptor late = MakeItem<ItemDescriptor>("Late", 11);
            late.kind = 2;
            ItemDescriptor early = MakeItem<ItemDescriptor>("Early", 12);
            early.kind = 1;
            ItemDescriptor tie = MakeItem<ItemDescriptor>("Alpha", 13);
            tie.kind = 2;
            ItemVariant variant = MakeItem<ItemVariant>("Variant", 14);
            foreach (Item item in new Item[] { badge, late, variant, early, tie, MakeItem<Item>("Plain", 15) })
                inventory.AddItem(item, false);
            CollectionAssert.AreEqual(new[] { badge }, inventory.GetBadges());
            CollectionAssert.AreEqual(new[] { late, early, tie }, inventory.GetItemsOfSortedKind());
            CollectionAssert.AreEqual(new[] { early, tie, late }, inventory.GetItemsOfSortedKindSorted());
            CollectionAssert.AreEqual(new[] { variant }, inventory.GetItemsOfThirdKind());
        }

        [Test]
        public void ASeenItemIsMarkedOnce()
        {
            Item map = MakeItem<Item>("Map", 21);
            Assert.IsFalse(inventory.IsItemSeen(map));
            inventory.MarkItemSeen(map, false);
            Assert.IsTrue(inventory.IsItemSeen(map));
            Assert.AreEqual(1, SaveUtility.GetInt(InventoryState.kItemSeenPrefix + 21, 0));
        }

        [Test]
        public void KeysAreMirroredIntoTheCurrentLevel()
        {
            PlayLevel("cave");
            inventory.AddKeys(KeyType.Silver, 2, false);
            inventory.UseKey(KeyType.Silver, false);
            Assert.AreEqual(1, inventory.GetKeyCount(KeyType.Silver));
            Assert.AreEqual(1, Progress.GetKeyCounts()[KeyType.Silver]);
            CollectionAssert.AreEqual(new[] { "keys Silver 2", "changed", "keys Silver 1", "changed" }, events);
            inventory.SetMirrorKeysToProgress(false);
            inventory.AddKeys(KeyType.Silver, 5, false);
            Assert.AreEqual(1, Progress.GetKeyCounts()[KeyType.Silver]);
        }

        [Test]
        public void UsingAMissingKeyChangesNothingButIsAnnounced()
        {
            inventory.UseKey(KeyType.Gold, false);
            Assert.AreEqual(0, inventory.GetKeyCount(KeyType.Gold));
            CollectionAssert.AreEqual(new[] { "keys Gold 0", "changed" }, events);
        }

        [Test]
        public void RestoredKeysAreAnnouncedWithoutChangedOrMirror()
        {
            PlayLevel("cave");
            inventory.SetKeys(new Dictionary<KeyType, int> { { KeyType.Crystal, 3 } });
            CollectionAssert.AreEqual(new[] { "keys Crystal 3" }, events);
            Assert.IsEmpty(Progress.GetKeyCounts());
            inventory.ClearKeys();
            Assert.IsEmpty(inventory.GetKeys());
            foreach (KeyType type in System.Enum.GetValues(typeof(KeyType)))
                Assert.AreEqual(0, inventory.GetKeyCount(type));
        }

        [Test]
        public void ResetListsEveryKeyTypeAtZero()
        {
            inventory.AddKeys(KeyType.Gold, 1, false);
            inventory.AddItem(MakeItem<Item>("Potion", 1), false);
            inventory.Reset();
            Assert.AreEqual(System.Enum.GetValues(typeof(KeyType)).Length, inventory.GetKeys().Count);
            Assert.AreEqual(0, inventory.GetKeyCount(KeyType.Gold));
            Assert.IsEmpty(inventory.GetItemOrder());
        }
    }
}

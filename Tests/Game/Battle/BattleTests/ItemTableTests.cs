using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ItemTableTests
    {
        // A kind of badge the table does not number.
        class SpecialBadge : Badge
        {
        }

        readonly List<Object> made = new List<Object>();

        T MakeItem<T>(string title, int id) where T : Item
        {
            T item = ScriptableObject.CreateInstance<T>();
            item.title = title;
            item.id = id;
            made.Add(item);
            return item;
        }

        Badge MakeBadge(string title, int id, int sortOrder, bool listed = true)
        {
            Badge badge = MakeItem<Badge>(title, id);
            badge.sortOrder = sortOrder;
            badge.listed = listed;
            return badge;
        }

        // The table wakes with its items already listed, as one loaded from a file does.
        ItemTable Wake(params Item[] items)
        {
            var table = ScriptableObject.CreateInstance<ItemTable>();
            made.Add(table);
            foreach (Item item in items)
            {
                table.items.Add(item);
                table.ids.Add(item.id);
            }
            Wakes.Again(table);
            return table;
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (Object asset in made)
                if (asset)
                    Object.DestroyImmediate(asset);
            made.Clear();
        }

        [Test]
        public void IdsResolveToTheFirstItemThatHasThem()
        {
            Item potion = MakeItem<ItemDescriptor>("Potion", 3);
            Item ether = MakeItem<ItemDescriptor>("Ether", 3);
            ItemTable table = Wake(potion, ether);
            Assert.AreSame(potion, table.GetItem(3));
            Assert.IsNull(table.GetItem(4));
            Assert.AreSame(ether, table.FindByTitle("Ether"));
            Assert.IsNull(table.FindByTitle("ether"));
            Assert.AreEqual(3, table.GetId(ether));
        }

        [Test]
        public void AnEmptyTableAnswersNullAndZero()
        {
            ItemTable table = Wake();
            Assert.AreSame(table, ItemTable.Instance);
            Assert.IsNull(table.GetRandomItem());
            Assert.IsNull(table.GetItem(0));
            Assert.AreEqual(0, table.GetBadgeCount());
            Assert.AreEqual(0, table.GetListedBadgeCount());
            Assert.AreEqual(0, table.CountOfType(typeof(Badge), true));
            Assert.AreEqual(0, table.FindAllOfKind<Item>().Count);
        }

        [Test]
        public void ListedBadgesAreNumberedBySortOrderThenOrdinallyByTitle()
        {
            Badge late = MakeBadge("Zest", 1, 2);
            Badge lower = MakeBadge("apple", 2, 1);
            Badge upper = MakeBadge("Berry", 3, 1);
            Badge hidden = MakeBadge("Aaa", 4, 0, false);
            hidden.SetCatalogueIndex(7);
            ItemTable table = Wake(late, lower, upper, hidden, MakeItem<ItemDescriptor>("Potion", 5));
            Assert.AreEqual(0, upper.GetCatalogueIndex(), "upper case sorts first, ordinally");
            Assert.AreEqual(1, lower.GetCatalogueIndex());
            Assert.AreEqual(2, late.GetCatalogueIndex());
            Assert.AreEqual(7, hidden.GetCatalogueIndex(), "an unlisted badge is not renumbered");
            Assert.AreEqual(4, table.GetBadgeCount());
            Assert.AreEqual(3, table.GetListedBadgeCount());
            Assert.AreEqual(3, table.CountOfType(typeof(Badge), false));
            Assert.AreEqual(4, table.CountOfType(typeof(Badge), true));
        }

        [Test]
        public void ADerivedBadgeIsFoundByKindButNotCounted()
        {
            Badge plain = MakeBadge("Plain", 1, 0);
            SpecialBadge special = MakeItem<SpecialBadge>("Special", 2);
            ItemTable table = Wake(plain, special);
            Assert.AreEqual(1, table.GetBadgeCount());
            Assert.AreEqual(1, table.CountOfType(typeof(Badge), true));
            CollectionAssert.AreEqual(new Badge[] { plain, special }, table.FindAllOfKind<Badge>());
        }

        [Test]
        public void ARandomItemComesFromTheSeededGenerator()
        {
            ItemTable table = Wake(MakeItem<Item>("A", 1), MakeItem<Item>("B", 2), MakeItem<Item>("C", 3));
            NorvoEngine.Random.seed = 11;
            var first = new List<Item>();
            for (int i = 0; i < 8; ++i)
                first.Add(table.GetRandomItem());
            NorvoEngine.Random.seed = 11;
            for (int i = 0; i < 8; ++i)
                Assert.AreSame(first[i], table.GetRandomItem());
            foreach (Item item in first)
                CollectionAssert.Contains(table.items, item);
        }

        [Test]
        public void NewRecordsHaveTheirDefaults()
        {
            Assert.AreEqual(100, new BadgeEffect().percent);
            var reward = new LevelUpReward(12);
            Assert.AreEqual(12, reward.id);
            Assert.AreEqual(1, reward.count);
            Assert.AreEqual(LevelUpRewardType.StatBonus, reward.type);
            Assert.IsNull(reward.ability);
            Assert.IsNull(reward.upgrade);
            Assert.IsNull(reward.item);
        }
    }
}

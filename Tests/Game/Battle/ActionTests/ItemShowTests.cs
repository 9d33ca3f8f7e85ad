using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The party leader's kind: the names of picked-up items one after another, the item held up, and a
    // dropped item's flight to the leader.
    [TestFixture]
    public class ItemShowTests : ActionFixture
    {
        const int kPopupFrames = 4;
        ItemShowBC leader;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void MakeLeader()
        {
            leader = BuildCharacter<ItemShowBC>("Leader", false, 30);
            AddClip(leader.animation, "Idle", 10);
            AddClip(leader.animation, ItemAction.kUseClip, 10);
            GameObject popup = Make(ItemNamePopup.kPrefabName);
            popup.SetActive(false);
            popup.AddComponent<ItemNamePopup>().displaySeconds = kPopupFrames * kFrame;
            pool.Preload(popup, 1);
            PooledPrefab<sp2dSprite>(ItemAction.kIconPrefab, 2);
        }

        [TearDown]
        public void DropAssets()
        {
            foreach (Object asset in assets)
                Object.DestroyImmediate(asset);
            assets.Clear();
        }

        ItemDescriptor MakeItem(string name)
        {
            var item = ScriptableObject.CreateInstance<ItemDescriptor>();
            item.name = name;
            item.title = name + "_name";
            assets.Add(item);
            return item;
        }

        static List<ItemNamePopup> ShownPopups()
        {
            var shown = new List<ItemNamePopup>();
            foreach (ItemNamePopup popup in Object.FindObjectsOfType<ItemNamePopup>())
                if (popup.gameObject.activeInHierarchy)
                    shown.Add(popup);
            return shown;
        }

        // Steps until the queue is shown, counting the popups shown and the most shown at once.
        int StepThroughPopups(int frames, out int mostAtOnce)
        {
            var seen = new List<ItemNamePopup>();
            ItemNamePopup last = null;
            mostAtOnce = 0;
            for (int i = 0; i < frames; ++i)
            {
                List<ItemNamePopup> shown = ShownPopups();
                mostAtOnce = Mathf.Max(mostAtOnce, shown.Count);
                if (shown.Count == 1 && shown[0] != last)
                {
                    last = shown[0];
                    seen.Add(last);
                    Assert.AreSame(leader.transform, last.transform.parent, "moves with the leader");
                }
                else if (shown.Count == 0)
                    last = null;
                Step(1);
            }
            return seen.Count;
        }

        [Test]
        public void TestItemsQueuedInOneFramePopUpOneAfterAnother()
        {
            leader.QueueItemPopup(MakeItem("A"));
            leader.QueueItemPopup(MakeItem("B"));
            leader.QueueItemPopup(MakeItem("C"));
            System.Collections.IEnumerator sequence = leader.GetPickupPopupSequence();
            Step(2);
            leader.QueueItemPopup(MakeItem("D"));
            Assert.AreSame(sequence, leader.GetPickupPopupSequence(), "the running sequence shows it too");
            int mostAtOnce;
            Assert.AreEqual(4, StepThroughPopups(6 * (kPopupFrames + 2), out mostAtOnce));
            Assert.AreEqual(1, mostAtOnce, "one at a time");
            Assert.IsNull(leader.GetPickupPopupSequence(), "ended with the queue");
        }

        [Test]
        public void TestDeactivatedLeaderForgetsItsPopupsAndTheNextItemResumesTheQueue()
        {
            leader.QueueItemPopup(MakeItem("A"));
            leader.QueueItemPopup(MakeItem("B"));
            Step(1);
            leader.gameObject.SetActive(false);
            Assert.IsNull(leader.GetPickupPopupSequence());
            leader.gameObject.SetActive(true);
            leader.QueueItemPopup(MakeItem("C"));
            int mostAtOnce;
            Assert.AreEqual(2, StepThroughPopups(4 * (kPopupFrames + 2), out mostAtOnce), "B and C");
            Assert.AreEqual(1, mostAtOnce);
        }

        [Test]
        public void TestShowingASecondItemReplacesTheIcon()
        {
            ItemDescriptor first = MakeItem("First"), second = MakeItem("Second");
            leader.StartShowItem(first);
            Step(8);
            sp2dSprite firstIcon = leader.itemIcon;
            Assert.IsNotNull(firstIcon, "up from frame 6 of the use clip");
            Assert.AreSame(first, leader.shownItem);
            leader.StartShowItem(second);
            Assert.AreSame(second, leader.shownItem);
            Step(8);
            Assert.IsFalse(firstIcon.gameObject.activeSelf, "the old icon is back in the pool");
            Assert.IsNotNull(leader.itemIcon);
            Assert.IsTrue(leader.itemIcon.gameObject.activeSelf);
            Assert.AreSame(second, leader.shownItem);
            Step(20);
            Assert.IsNotNull(leader.itemIcon, "held up until another sequence");
        }

        [Test]
        public void TestASecondInteractionHandsTheFirstSparkBack()
        {
            AddClip(leader.animation, ItemShowBC.kInteractionClip, 10);
            GameObject spark = Make(ItemShowBC.kSparkPrefab);
            spark.SetActive(false);
            pool.Preload(spark, 2);
            leader.transform.position = new Vector3(10f, 20f, 0f);
            leader.StartInteraction();
            Step(6);
            Transform first = leader.interactionEffect;
            Assert.IsNotNull(first, "the spark shows from frame 4");
            Assert.AreEqual(leader.transform.position + leader.interactionEffectOffset, first.position);
            leader.StartInteraction();
            Step(1);
            Assert.IsFalse(first.gameObject.activeSelf, "back in the pool");
            Step(12);
            Assert.IsNull(leader.interactionEffect, "the second one ended with its clip");
            Assert.AreEqual("Idle", leader.animation.CurrentClip.name);
        }

        [Test]
        public void TestCollectedDropFliesToTheLeaderWhoShowsItsName()
        {
            var party = new List<PlayerCharacter>();
            PlayerCharacter member = leader.gameObject.AddComponent<PlayerCharacter>();
            member.combatant = leader;
            party.Add(member);
            controller.StartBattle(party, new BattleSetup(), null, null, false);
            PooledPrefab<BattleDrop>(DamageCalculator.kPickupPrefab, 1);
            GameObject dropObject = pool.Spawn(DamageCalculator.kPickupPrefab, true, Vector3.zero, true);
            BattleDrop drop = dropObject.GetComponent<BattleDrop>();
            ItemDescriptor gem = MakeItem("Gem");
            drop.SetItem(gem);
            drop.Collect();
            Assert.IsNull(leader.GetPickupPopupSequence(), "not before it arrives");
            Step(12);
            Assert.AreEqual(1, ShownPopups().Count, "its name shows over the leader");
            Assert.IsFalse(dropObject.activeSelf, "the drop is back in the pool");
        }
    }
}

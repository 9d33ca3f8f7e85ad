using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // What the leader does around door keys, chests and key locks: walks up, holds things up and puts
    // them away, reacts where a tap leads nowhere, and is busy exactly while it does so.
    [TestFixture]
    public class LeaderMovesTests : LeaderFixture
    {
        [SetUp]
        public void MakeTheLevel()
        {
            TreasureChest.ResetForTests();
            PuzzleDoorKeyPickup.ResetForTests();
            MakeLevel();
        }

        ItemTable TableWith(params Item[] items)
        {
            ItemTable table = ScriptableObject.CreateInstance<ItemTable>();
            Keep(table);
            foreach (Item item in items)
            {
                table.items.Add(item);
                table.ids.Add(item.id);
            }
            manager.itemTable = table;
            return table;
        }

        RoomArrivalTrigger ActiveTrigger()
        {
            RoomArrivalTrigger trigger = Make("Trigger").AddComponent<RoomArrivalTrigger>();
            trigger.active = true;
            return trigger;
        }

        [Test]
        public void TheLeaderWalksToADoorKeyHoldsItUpFromTheSecondFrameAndIsFreedAtTheEnd()
        {
            Item key = MakeItem<ItemDescriptor>("KeyEast", 11);
            TableWith(key);
            GameObject holder = Make("Door key");
            holder.SetActive(false);
            holder.transform.position = new Vector3(100f, 0f, 0f);
            PuzzleDoorKeyPickup pickup = holder.AddComponent<PuzzleDoorKeyPickup>();
            pickup.uiItem = holder.AddComponent<sp2dUIItem>();
            pickup.keySprite = Make("Key sprite", holder.transform).AddComponent<sp2dSprite>();
            pickup.roomTrigger = ActiveTrigger();
            pickup.m_keyType = PuzzleDoor1ArmType.East;
            holder.SetActive(true);
            Step(1);
            pickup.OnPressed();
            pickup.OnClicked();
            Assert.IsTrue(leader.busy, "busy from the click");
            int shownAtFrame = -1;
            Vector3 shownAt = Vector3.zero;
            for (int frame = 0; frame < 80 && RoomArrivalTrigger.WorldBusy; frame++)
            {
                Step(1);
                ItemDisplay shown = ShownDisplay();
                if (shown && shownAtFrame < 0)
                {
                    shownAtFrame = leader.animation.CurrentClip.animation.currentFrame;
                    shownAt = shown.transform.position;
                    Assert.AreEqual(HoldUpMoves.kHoldUpClip, leader.animation.CurrentClip.name);
                }
            }
            Assert.AreEqual(new Vector3(100f, -10f, 0f), leader.transform.position, "walked to below the key");
            Assert.GreaterOrEqual(shownAtFrame, HoldUpMoves.kShownFrame);
            Assert.AreEqual(new Vector3(100f, 46f, 0f), shownAt, "56 over the leader");
            CollectionAssert.AreEqual(new[] { HoldUpMoves.kHoldUpClip, HoldUpMoves.kHoldClip, HoldUpMoves.kLowerClip, "Idle" },
                                      ClipsFrom(HoldUpMoves.kHoldUpClip));
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy || leader.busy || blocker.IsBlocked());
            Assert.AreEqual(1, InventoryState.GetActive().GetItemCount(key));
        }

        TreasureChest MakeChest(string key, params Item[] contents)
        {
            GameObject holder = Make("Chest");
            holder.SetActive(false);
            TreasureChest chest = holder.AddComponent<TreasureChest>();
            chest.uiItem = holder.AddComponent<sp2dUIItem>();
            chest.chestKey = key;
            chest.contents.AddRange(contents);
            chest.roomTrigger = ActiveTrigger();
            holder.SetActive(true);
            Step(1);
            return chest;
        }

        static void Open(TreasureChest chest)
        {
            chest.OnPressed();
            chest.OnClicked();
            chest.OnReleased();
        }

        void RunChest(TreasureChest chest, int frames = 200)
        {
            Open(chest);
            for (int frame = 0; frame < frames && !chest.IsOpened(); frame++)
                Step(1);
            Step(2);
        }

        [Test]
        public void AnItemIsReachedForHeldUpAndPutAwayAndTheLeaderStandsOnTheSideItCameFrom()
        {
            leader.transform.position = new Vector3(300f, 0f, 0f);
            TreasureChest chest = MakeChest("potion", MakeItem<Item>("Potion", 1));
            float lowest = float.MaxValue, highest = float.MinValue;
            Open(chest);
            for (int frame = 0; frame < 200 && !chest.IsOpened(); frame++)
            {
                Step(1);
                if (leader.animation.CurrentClip.name == HoldUpMoves.kReachClip)
                {
                    lowest = Mathf.Min(lowest, leader.transform.position.y);
                    highest = Mathf.Max(highest, leader.transform.position.y);
                }
            }
            Assert.AreEqual(new Vector3(40f, -30f + 0f, 0f), leader.transform.position, "right of the chest");
            Assert.AreEqual(Direction.Left, leader.facingSource.direction);
            Assert.AreEqual(-25f, highest, 1e-4f, "5 up while reaching");
            CollectionAssert.AreEqual(new[] { HoldUpMoves.kReachClip, HoldUpMoves.kHoldUpClip, HoldUpMoves.kHoldClip,
                                              HoldUpMoves.kLowerClip, "Idle" },
                                      ClipsFrom(HoldUpMoves.kReachClip));
            Assert.IsFalse(leader.busy || RoomArrivalTrigger.WorldBusy);
        }

        [Test]
        public void AnEmptyChestIsReachedIntoAndTheLeaderReactsBeforeItIsFreed()
        {
            TreasureChest chest = MakeChest("empty");
            RunChest(chest);
            CollectionAssert.AreEqual(new[] { HoldUpMoves.kReachClip, BattleCharacter.kReactionClip, "Idle" },
                                      ClipsFrom(HoldUpMoves.kReachClip));
            Assert.IsTrue(Progress.IsOpenedObject("empty"));
            Assert.IsFalse(leader.busy || leader.IsReacting());
        }

        [Test]
        public void AKeyFadesIntoItsIconAndTheHoldUpIsPlayedBackDown()
        {
            var bronze = MakeItem<KeyItem>("Bronze key", 7);
            bronze.keyType = KeyType.Bronze;
            TreasureChest chest = MakeChest("key", bronze);
            GameObject icon = null;
            Open(chest);
            ItemDisplay display = null;
            for (int frame = 0; frame < 200 && !chest.IsOpened(); frame++)
            {
                Step(1);
                display = display ?? ShownDisplay();
                foreach (Transform spawned in NorvoEngine.Object.FindObjectsOfType<Transform>())
                    if (spawned.name.StartsWith(HoldUpMoves.kKeyIconPrefix) && spawned.gameObject.activeInHierarchy)
                        icon = spawned.gameObject;
            }
            Assert.IsNotNull(icon, "the key's icon came from the pool");
            Assert.AreEqual(display.transform.position, icon.transform.position, "where the key was held");
            Assert.IsTrue(display.behaviour.enabled, "the display goes back whole");
            Assert.AreEqual(Color.white, display.sprite.GetColor());
            Assert.AreEqual(HoldUpMoves.kHoldUpClip, ClipsFrom(HoldUpMoves.kHoldClip)[1], "played back down");
            Assert.IsFalse(leader.animation.GetClip(HoldUpMoves.kHoldUpClip).animation.reverse);
        }

        [TestCase(0, true)]
        [TestCase(1, false)]
        public void ABadgeFliesToTheBadgeSpotAndTheHintPanelComesOnlyBeforeTheTutorial(int tutorialValue, bool hinted)
        {
            SaveUtility.SetInt(BadgeMenu.kProgressKey, tutorialValue, false);
            ScreenLayers layers = Make("Layers").AddComponent<ScreenLayers>();
            layers.badgeTarget = Sprite(Make("Badge spot"));
            layers.badgeTarget.transform.position = new Vector3(-400f, 280f, 0f);
            GameObject hintPanel = Prefab<Transform>(TreasureChest.kBadgeHintPanel).gameObject;
            TreasureChest chest = MakeChest("badge", MakeItem<Badge>("Star badge", 30));
            Open(chest);
            Vector3 farthest = Vector3.zero;
            bool panelShown = false;
            for (int frame = 0; frame < 200 && !chest.IsOpened(); frame++)
            {
                Step(1);
                ItemDisplay shown = ShownDisplay();
                if (shown && shown.transform.position.x < farthest.x)
                    farthest = shown.transform.position;
                foreach (Transform panel in NorvoEngine.Object.FindObjectsOfType<Transform>())
                    if (panel.name.StartsWith(TreasureChest.kBadgeHintPanel) && panel.gameObject != hintPanel)
                    {
                        panelShown = true;
                        Assert.IsTrue(blocker.IsBlocked());
                        panel.gameObject.SetActive(false); // the player closes it
                    }
            }
            Assert.AreEqual(layers.badgeTarget.transform.position, farthest, "flown all the way");
            Assert.AreEqual(hinted, panelShown);
            Assert.IsTrue(chest.IsOpened());
            Assert.IsFalse(leader.busy || blocker.IsBlocked());
        }

        [Test]
        public void AClickThatOpensNoChestMakesTheStandingLeaderReactButNotAWalkingOne()
        {
            TreasureChest chest = MakeChest("closed room");
            chest.roomTrigger.active = false;
            leader.movement.StartCoroutine(leader.movement.MoveTo(new Vector3(300f, 0f, 0f)));
            Step(1);
            Open(chest);
            Assert.IsFalse(leader.IsReacting(), "walking");
            Step(40);
            Open(chest);
            Assert.IsTrue(leader.IsReacting());
            Assert.IsFalse(chest.used || blocker.IsBlocked());
        }

        KeyLockTrigger MakeLock()
        {
            Room room = Make("Room").AddComponent<Room>();
            room.data.blocked2 = true;
            KeyLock keyLock = Make("Lock", room.transform).AddComponent<KeyLock>();
            keyLock.room = room;
            keyLock.direction = 2;
            keyLock.lockKey = "lock";
            KeyLockTrigger trigger = Make("Lock trigger", room.transform).AddComponent<KeyLockTrigger>();
            trigger.keyLock = keyLock;
            trigger.keyType = KeyType.Bronze;
            return trigger;
        }

        [Test]
        public void WithoutAKeyALockMakesTheStandingLeaderReactAndAWalkingOneNot()
        {
            KeyLockTrigger trigger = MakeLock();
            StartCoroutineOn(leader.movement, leader.movement.MoveTo(new Vector3(300f, 0f, 0f)));
            Step(1);
            trigger.OnPressed();
            Assert.IsFalse(leader.IsReacting(), "walking: nothing at all");
            Step(40);
            trigger.OnPressed();
            Assert.IsTrue(leader.IsReacting());
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy || Progress.IsUnlockedLock("lock"));
        }

        static void StartCoroutineOn(MonoBehaviour host, System.Collections.IEnumerator routine)
        {
            host.StartCoroutine(routine);
        }

        [Test]
        public void AKeyIsHeldUpAtTheLockFadesIntoItsIconAndTheLockOpensOnce()
        {
            var bronze = MakeItem<KeyItem>("Bronze key", 7);
            bronze.keyType = KeyType.Bronze;
            TableWith(bronze);
            KeyLockTrigger trigger = MakeLock();
            InventoryState.GetActive().AddKeys(KeyType.Bronze, 2, false);
            trigger.OnPressed();
            trigger.OnPressed();
            Assert.AreEqual(1, InventoryState.GetActive().GetKeyCount(KeyType.Bronze), "the second tap is ignored");
            Item held = null;
            for (int frame = 0; frame < 120 && RoomArrivalTrigger.WorldBusy; frame++)
            {
                Step(1);
                ItemDisplay shown = ShownDisplay();
                if (shown)
                    held = shown.item;
            }
            Assert.AreSame(bronze, held, "the table's key item of that kind");
            Assert.IsFalse(trigger.gameObject.activeSelf || trigger.keyLock.gameObject.activeSelf);
            Assert.IsFalse(trigger.keyLock.room.data.blocked2);
            Assert.IsFalse(leader.busy || blocker.IsBlocked());
            CollectionAssert.AreEqual(new[] { HoldUpMoves.kHoldUpClip, HoldUpMoves.kHoldClip, HoldUpMoves.kHoldUpClip, "Idle" },
                                      ClipsFrom(HoldUpMoves.kHoldUpClip));
        }

        [Test]
        public void ADoorArmWithoutItsKeyMakesTheLeaderReactAndAKeyThatFitsNoArmIsRefused()
        {
            GameObject holder = Make("Door");
            holder.SetActive(false);
            PuzzleDoor door = holder.AddComponent<PuzzleDoor>();
            holder.SetActive(true);
            Step(1);
            door.StartCoroutine(door.UseKeyRoutine(null));
            Assert.IsTrue(leader.IsReacting());
            Step(10);
            Assert.AreEqual(BattleCharacter.kReactionClip, ClipsFrom(BattleCharacter.kReactionClip)[0]);

            var key = MakeItem<ItemDescriptor>("KeyEast", 11);
            KeyItemAction action = Make("Key action").AddComponent<KeyItemAction>();
            action.Begin(leader, new List<BattleCharacter>(), null, key);
            System.Collections.IEnumerator run = action.Perform();
            while (run.MoveNext()) {}
            action.Finish();
            Assert.AreEqual(BattleCharacter.kRefusalClip, leader.animation.CurrentClip.name);
            Assert.AreEqual(1, InventoryState.GetActive().GetItemCount(key), "given back");
        }
    }
}

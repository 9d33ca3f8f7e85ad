using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using Flow;
using World;

namespace NorvoTests
{
    // Key pickups, key locks and treasure chests in a room of the current level.
    [TestFixture]
    public class KeysAndChestsTests : WorldSaveFixture
    {
        const float kFrame = 0.05f;

        [SetUp]
        public void PlayTheLevel()
        {
            PlayLevel("vault");
            RoomArrivalTrigger.WorldBusy = false;
            TreasureChest.ResetForTests();
            PuzzleDoorKeyPickup.ResetForTests();
        }

        static void Step(int frames) { Frames.Run(frames, kFrame); }

        RoomArrivalTrigger ActiveTrigger()
        {
            RoomArrivalTrigger trigger = Make("Trigger").AddComponent<RoomArrivalTrigger>();
            trigger.active = true;
            return trigger;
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
            return chest;
        }

        // A pool with an item display prefab for the presentations.
        void PooledDisplay()
        {
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            GameObject prefab = Make(ItemDisplay.kPrefab);
            prefab.SetActive(false);
            prefab.AddComponent<ItemDisplay>();
            pool.Preload(prefab, 1);
        }

        static void Open(TreasureChest chest)
        {
            chest.OnPressed();
            chest.OnClicked();
            chest.OnReleased();
        }

        [Test]
        public void AChestGrantsEverythingInOrderPresentsLastFirstAndStaysOpenAfterARestart()
        {
            var a = MakeItem<Item>("Apple", 1);
            var b = MakeItem<Item>("Bread", 2);
            var c = MakeItem<Item>("Cheese", 3);
            TreasureChest chest = MakeChest("chest", a, b, c);
            chest.counts.AddRange(new[] { 1, 2 });
            chest.gameObject.SetActive(true);
            PooledDisplay();
            Step(1);
            Open(chest);
            var presented = new List<string>();
            for (int frame = 0; frame < 120; frame++)
            {
                Step(1);
                foreach (ItemDisplay shown in NorvoEngine.Object.FindObjectsOfType<ItemDisplay>())
                    if (shown.gameObject.activeInHierarchy && shown.item &&
                        (presented.Count == 0 || presented[presented.Count - 1] != shown.item.name))
                        presented.Add(shown.item.name);
            }
            InventoryState inventory = InventoryState.GetActive();
            Assert.AreEqual(new[] { 1, 2, 1 },
                            new[] { inventory.GetItemCount(a), inventory.GetItemCount(b), inventory.GetItemCount(c) });
            CollectionAssert.AreEqual(new[] { "Cheese", "Bread", "Apple" }, presented);
            Assert.IsTrue(chest.IsOpened() && Progress.IsOpenedObject("chest"));
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);

            SaveAndRestart();
            Progress.LoadSaved();
            PlayLevel("vault");
            TreasureChest again = MakeChest("chest", a);
            again.gameObject.SetActive(true);
            Step(1);
            Assert.IsTrue(again.IsOpened(), "restored as opened");
        }

        [Test]
        public void AKeyEntryGrantsOneKeyAndAnEmptyChestIsSavedAsOpened()
        {
            var key = MakeItem<KeyItem>("Bronze key", 7);
            key.keyType = (KeyType)1;
            TreasureChest chest = MakeChest("keys", key);
            chest.counts.Add(5);
            TreasureChest empty = MakeChest("empty");
            chest.gameObject.SetActive(true);
            empty.gameObject.SetActive(true);
            Step(1);
            LogCapture.Start();
            Open(chest);
            Step(60);
            Open(empty);
            Step(60);
            LogCapture.Stop();
            Assert.AreEqual(1, InventoryState.GetActive().GetKeyCount((KeyType)1));
            Assert.IsTrue(Progress.IsOpenedObject("empty"));
        }

        [Test]
        public void AClickThatOpensNothingStillSaysSoAndTheReleaseFreesTheInput()
        {
            TreasureChest chest = MakeChest("busy");
            chest.roomTrigger.active = false;
            InputBlocker blocker = Make("Blocker").AddComponent<InputBlocker>();
            var said = new List<bool>();
            chest.Tapped += started => said.Add(started);
            chest.gameObject.SetActive(true);
            Step(1);
            chest.OnPressed();
            Assert.IsTrue(blocker.IsBlocked());
            chest.OnClicked();
            chest.OnReleased();
            CollectionAssert.AreEqual(new[] { false }, said);
            Assert.IsFalse(blocker.IsBlocked() || chest.used);
        }

        KeyLock MakeLock(int direction, out Room room)
        {
            room = Make("Room").AddComponent<Room>();
            room.data.blocked1 = room.data.blocked2 = true;
            GameObject holder = Make("Lock", room.transform);
            KeyLock keyLock = holder.AddComponent<KeyLock>();
            keyLock.middle = Make("Middle", holder.transform).transform;
            keyLock.endA = Make("EndA", holder.transform).transform;
            keyLock.endB = Make("EndB", holder.transform).transform;
            keyLock.direction = direction;
            keyLock.lockKey = "lock";
            return keyLock;
        }

        [Test]
        public void TwiceTheBaseLengthDoublesTheMiddleAndMovesTheEnds()
        {
            Room room;
            KeyLock keyLock = MakeLock(2, out room);
            keyLock.baseLength = 50f;
            keyLock.length = 100f;
            Assert.AreEqual(2f, keyLock.middle.localScale.y, 1e-5f);
            Assert.AreEqual(246f, keyLock.endA.localPosition.y, 1e-4f);
            Assert.AreEqual(-230f, keyLock.endB.localPosition.y, 1e-4f);
        }

        [TestCase(2, false)]
        [TestCase(0, true)]
        public void UnlockingClearsOnlyTheExitOfItsDirection(int direction, bool stillBlocked)
        {
            Room room;
            KeyLock keyLock = MakeLock(direction, out room);
            keyLock.Unlock();
            Step(2);
            Assert.AreEqual(stillBlocked, room.data.blocked2);
            Assert.IsTrue(room.data.blocked1);
            Assert.IsFalse(keyLock.gameObject.activeSelf, "opened visually either way");
        }

        [Test]
        public void ALockTriggerUsesAKeyAndWithoutOneDoesNothing()
        {
            Room room;
            KeyLock keyLock = MakeLock(2, out room);
            KeyLockTrigger trigger = Make("Trigger").AddComponent<KeyLockTrigger>();
            trigger.keyLock = keyLock;
            trigger.keyType = (KeyType)2;
            trigger.OnPressed();
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy || Progress.IsUnlockedLock("lock"));
            InventoryState.GetActive().AddKeys((KeyType)2, 1, false);
            trigger.OnPressed();
            Assert.AreEqual(0, InventoryState.GetActive().GetKeyCount((KeyType)2));
            Assert.IsTrue(Progress.IsUnlockedLock("lock"));
            Step(30);
            Assert.IsFalse(room.data.blocked2 || RoomArrivalTrigger.WorldBusy);
        }

        [Test]
        public void ATakenLockKeyStaysTakenAfterARestart()
        {
            KeyPickup pickup = Make("Key").AddComponent<KeyPickup>();
            pickup.pickupKey = "lock-key";
            pickup.keyType = (KeyType)1;
            Step(1);
            pickup.OnClicked();
            Assert.AreEqual(1, InventoryState.GetActive().GetKeyCount((KeyType)1));

            SaveAndRestart();
            Progress.LoadSaved();
            PlayLevel("vault");
            KeyPickup again = Make("Key again").AddComponent<KeyPickup>();
            again.pickupKey = "lock-key";
            Step(1);
            Assert.IsFalse(again.gameObject.activeSelf);
        }

        PuzzleDoorKeyPickup MakeDoorKey(string key)
        {
            GameObject holder = Make("Door key");
            holder.SetActive(false);
            PuzzleDoorKeyPickup pickup = holder.AddComponent<PuzzleDoorKeyPickup>();
            pickup.pickupKey = key;
            pickup.uiItem = holder.AddComponent<sp2dUIItem>();
            pickup.keySprite = Make("Key sprite", holder.transform).AddComponent<sp2dSprite>();
            pickup.glow = Make("Glow", holder.transform).transform;
            pickup.roomTrigger = ActiveTrigger();
            holder.SetActive(true);
            Step(1);
            return pickup;
        }

        [Test]
        public void ACollectedDoorKeyHidesAndIgnoresTapsAndAReleaseWithoutAClickFreesTheInput()
        {
            InputBlocker blocker = Make("Blocker").AddComponent<InputBlocker>();
            PuzzleDoorKeyPickup fresh = MakeDoorKey("fresh");
            fresh.OnPressed();
            Assert.IsTrue(blocker.IsBlocked());
            fresh.OnReleased();
            Assert.IsFalse(blocker.IsBlocked() || fresh.collected);

            Progress.MarkCollectedPickup("taken", false);
            PuzzleDoorKeyPickup taken = MakeDoorKey("taken");
            Assert.IsTrue(taken.collected);
            Assert.IsFalse(taken.keySprite.gameObject.activeSelf || taken.glow.gameObject.activeSelf);
        }

        [Test]
        public void ADoorKeyIsAddedAndRecordedOnceItHasBeenShown()
        {
            var key = MakeItem<ItemDescriptor>("KeyEast", 11);
            ItemTable table = ScriptableObject.CreateInstance<ItemTable>();
            Keep(table);
            table.items.Add(key);
            table.ids.Add(11);
            PuzzleDoorKeyPickup pickup = MakeDoorKey("east");
            pickup.keyType = PuzzleDoor1ArmType.East;
            LogCapture.Start();
            pickup.OnPressed();
            pickup.OnClicked();
            pickup.OnReleased();
            Step(20);
            Assert.AreEqual(0, InventoryState.GetActive().GetItemCount(key), "still held up");
            Step(20);
            LogCapture.Stop();
            Assert.AreEqual(1, InventoryState.GetActive().GetItemCount(key));
            Assert.IsTrue(Progress.IsCollectedPickup("east"));
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
        }

        ChestHintEvent HintOn(TreasureChest chest)
        {
            ChestHintEvent hint = Make("Hint").AddComponent<ChestHintEvent>();
            hint.chest = chest;
            return hint;
        }

        [Test]
        public void AChestHintOnAnOpenChestEndsAtOnce()
        {
            Progress.MarkOpenedObject("open", false);
            TreasureChest chest = MakeChest("open");
            chest.gameObject.SetActive(true);
            Step(1);
            Assert.IsFalse(HintOn(chest).Run().MoveNext());
        }

        [Test]
        public void ATapThatOpensNothingEndsTheChestHintsFirstWaitAndALaterOpeningEndsTheHint()
        {
            TreasureChest chest = MakeChest("hinted");
            chest.roomTrigger.active = false;
            chest.gameObject.SetActive(true);
            Step(1);
            ChestHintEvent hint = HintOn(chest);
            var run = hint.Run();
            Assert.IsTrue(run.MoveNext());
            Assert.IsTrue(chest.roomTrigger.active, "openable at once");
            RoomArrivalTrigger.WorldBusy = true;
            Open(chest);
            RoomArrivalTrigger.WorldBusy = false;
            Assert.IsTrue(hint.chestTapped);
            Assert.IsFalse(chest.used);
            Assert.IsTrue(run.MoveNext(), "waits for an opening");
            Open(chest);
            Step(5);
            Assert.IsTrue(hint.chestDone);
            Assert.IsFalse(run.MoveNext());
            Assert.IsFalse(chest.roomTrigger.active);
        }
    }
}

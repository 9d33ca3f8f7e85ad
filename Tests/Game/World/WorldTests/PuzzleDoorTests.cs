using System.Globalization;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;
using World;
using S = World.PuzzleDoorTapPlatformType;

namespace NorvoTests
{
    [TestFixture]
    public class PuzzleDoorTests : PuzzleDoorFixture
    {
        [SetUp]
        public void PlayTheLevel() { PlayLevel("puzzle"); }

        static readonly S[] six = { S.Sun, S.Moon, S.Star, S.Wave, S.Leaf, S.Iris };

        bool[] ShownSlots()
        {
            var shown = new bool[6];
            for (int i = 0; i < 5; i++)
                shown[i] = arms[i].gameObject.activeSelf;
            shown[5] = door.centrePiece.activeSelf;
            return shown;
        }

        // Slots 1 to 5, then the centre piece.
        [TestCase(1, new[] { false, false, true, false, false, true })]
        [TestCase(2, new[] { false, true, false, true, false, false })]
        [TestCase(3, new[] { false, true, true, true, false, true })]
        [TestCase(4, new[] { true, true, false, true, true, false })]
        [TestCase(0, new[] { true, true, true, true, true, true })]
        [TestCase(7, new[] { true, true, true, true, true, true })]
        public void TheArmCountShowsItsSlotsLikeThePipsOfADie(int count, bool[] shown)
        {
            MakeDoor("door", PuzzleDoorMode.Arms);
            StartDoor();
            door.armCount = 3;
            door.armCount = count;
            CollectionAssert.AreEqual(shown, ShownSlots());
        }

        [Test]
        public void PlatformsAreCentredInARowAndThoseBeyondTheCountHidden()
        {
            MakeDoor("door", PuzzleDoorMode.TapPlatforms, six);
            StartDoor();
            float[] xs = { -200f, -120f, -40f, 40f, 120f, 200f };
            for (int i = 0; i < 6; i++)
                Assert.AreEqual(new Vector3(xs[i], -150f, 0f), door.platforms[i].transform.localPosition);
            Assert.IsFalse(arms[0].gameObject.activeSelf || door.centrePiece.activeSelf, "no arms in this mode");

            door.platformCount = 1;
            Assert.AreEqual(new Vector3(0f, -150f, 0f), door.platforms[0].transform.localPosition);
            Assert.IsFalse(door.platforms[1].gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { S.Sun }, panel.solution, "hidden platforms take no part");
        }

        [Test]
        public void TheRightOrderSavesTheDoorAfterHalfASecondAndOpensItHalfASecondLater()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, S.Sun, S.Moon, S.Star);
            StartDoor();
            room.data.blocked1 = true;
            LogCapture.Start();
            for (int i = 0; i < 3; i++)
                Tap(i);
            Step(9);
            Assert.IsFalse(Progress.IsOpenedDoor("tap-door"), "0.45 s");
            Step(2);
            Assert.IsTrue(Progress.IsOpenedDoor("tap-door"), "0.55 s");
            Assert.IsFalse(door.IsOpen);
            Step(8);
            Assert.IsFalse(door.IsOpen, "0.95 s");
            Step(2);
            Assert.IsTrue(door.IsOpen, "1.05 s");
            Assert.AreEqual(new Vector3(140f, 0f, 0f), door.leftLeaf.localPosition);
            Step(45);
            LogCapture.Stop();
            Assert.IsFalse(room.data.blocked1, "the exit is free once the door has opened");
        }

        [Test]
        public void OneWrongSymbolResetsEveryPlatformAfterHalfASecondAndTheHintComesASecondLater()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, S.Sun, S.Moon, S.Star);
            StartDoor();
            Tap(1);
            Tap(0);
            Tap(2);
            Assert.IsTrue(door.platforms[0].pressed);
            Step(11);
            Assert.IsFalse(door.platforms[0].pressed || door.platforms[1].pressed || door.platforms[2].pressed);
            CollectionAssert.IsEmpty(door.enteredSequence);
            Step(18);
            Assert.AreEqual(0, door.hintsPlayed, "1.45 s");
            Step(2);
            Assert.AreEqual(1, door.hintsPlayed, "1.55 s");
            Assert.IsFalse(Progress.IsOpenedDoor("tap-door"));
        }

        // While the door checks a full order every stone is lit and takes no tap: a tap then counts for
        // nothing, so after the failure the stone is dark with nothing entered, and the stone plays its
        // refusal instead of nothing.
        [Test]
        public void ATapOnALitStoneWhileTheOrderIsCheckedIsRefusedVisiblyAndCountsForNothing()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, S.Sun, S.Moon, S.Star);
            StartDoor();
            PuzzleDoorTapPlatform sun = door.platforms[0];
            sun.animation = sun.gameObject.AddComponent<Animation>();
            foreach (string name in new[] { PuzzleDoorTapPlatform.kPressClip, PuzzleDoorTapPlatform.kRefusalClip,
                                            PuzzleDoorTapPlatform.kFailureClip })
            {
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "m_LocalPosition.z", AnimationCurve.Linear(0f, 0f, 1f, 0f));
                sun.animation.AddClip(clip, name);
            }
            Tap(1);
            Tap(0);
            Tap(2);
            Step(3);
            Tap(0);
            Assert.IsTrue(sun.animation.IsPlaying(PuzzleDoorTapPlatform.kRefusalClip), "the lit stone refuses the tap");
            Assert.AreEqual(3, door.enteredSequence.Count);
            Step(8);
            Assert.IsFalse(sun.pressed, "the refused tap left nothing to count once the stones are out");
            CollectionAssert.IsEmpty(door.enteredSequence);
            Tap(0);
            Assert.IsTrue(sun.pressed && sun.animation.IsPlaying(PuzzleDoorTapPlatform.kPressClip),
                          "a dark stone takes the next tap");
            CollectionAssert.AreEqual(new[] { S.Sun }, door.enteredSequence);
        }

        [Test]
        public void AHiddenPlatformShortensTheSolutionButNotThePanelLayoutAndTheShownOnesStillOpenTheDoor()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, six);
            door.platforms[2].gameObject.SetActive(false);
            StartDoor();
            door.platforms[2].gameObject.SetActive(false);
            panel.Refresh();
            CollectionAssert.AreEqual(new[] { S.Sun, S.Moon, S.Wave, S.Leaf, S.Iris }, panel.solution);
            Assert.IsTrue(panel.element6.gameObject.activeSelf && panel.wideExtra.activeSelf, "laid out for six");
            foreach (int i in new[] { 0, 1, 3, 4, 5 })
                Tap(i);
            Step(12);
            Assert.IsTrue(Progress.IsOpenedDoor("tap-door"), "five of five taps are the whole sequence");
        }

        [Test]
        public void ADoorAlreadyOpenedStartsOpenWithItsExitFree()
        {
            Progress.MarkOpenedDoor("open-door", false);
            MakeDoor("open-door", PuzzleDoorMode.Arms);
            StartDoor();
            Assert.AreEqual(new Vector3(140f, 0f, 0f), door.leftLeaf.localPosition);
            Assert.AreEqual(new Vector3(-140f, 0f, 0f), door.rightLeaf.localPosition);
            Assert.IsFalse(room.data.blocked1);
        }

        // The key behind a door opened in an earlier session and never taken is there to take; one taken
        // stays gone.
        [Test]
        public void ADoorAlreadyOpenedShowsWhatItHidUnlessItWasTaken()
        {
            foreach (bool taken in new[] { false, true })
            {
                Progress.MarkOpenedDoor("open-door", false);
                if (taken)
                    Progress.MarkCollectedPickup("door-key", false);
                MakeDoor("open-door", PuzzleDoorMode.Arms);
                KeyPickup key = Make("Key", door.transform).AddComponent<KeyPickup>();
                key.pickupKey = "door-key";
                door.openShowA = key;
                door.openShowB = Make("Glow", door.transform).transform;
                StartDoor();
                Step(1);
                Assert.AreEqual(!taken, key.gameObject.activeSelf, taken ? "taken" : "not taken");
                Assert.IsTrue(door.openShowB.gameObject.activeSelf, taken ? "taken" : "not taken");
            }
        }

        [Test]
        public void LeavingAWaypointOfTheRoomMidSequenceClearsTheEntries()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, S.Sun, S.Moon, S.Star);
            StartDoor();
            Tap(0);
            Tap(1);
            RoomWaypoint elsewhere = Make("Elsewhere").AddComponent<RoomWaypoint>();
            door.OnPlayerMoved(null, Flow.Direction.None, elsewhere, null);
            Assert.AreEqual(2, door.enteredSequence.Count, "a waypoint of another room");
            RoomWaypoint here = Make("Here", room.transform).AddComponent<RoomWaypoint>();
            here.room = room;
            door.OnPlayerMoved(null, Flow.Direction.None, here, null);
            CollectionAssert.IsEmpty(door.enteredSequence);
            Assert.IsFalse(door.platforms[0].pressed);
        }

        [Test]
        public void AnArmTappedWithoutItsKeyStaysUnsolvedAndTheArmsTakeTapsAgain()
        {
            MakeDoor("door", PuzzleDoorMode.Arms);
            StartDoor();
            RoomArrivalTrigger.WorldBusy = true;
            door.OnArmClicked(arms[1].uiItem);
            Assert.IsNull(door.currentArm, "ignored while the world is busy");
            RoomArrivalTrigger.WorldBusy = false;
            door.OnArmClicked(arms[1].uiItem);
            Step(2);
            Assert.AreSame(arms[1], door.currentArm);
            Assert.IsFalse(arms[1].solved || RoomArrivalTrigger.WorldBusy);
            Assert.IsTrue(arms[1].uiItem.enabled && arms[3].uiItem.enabled);
        }

        // Each arm kind takes the key item of its own id.
        [TestCase(PuzzleDoor1ArmType.North, 10)]
        [TestCase(PuzzleDoor1ArmType.East, 11)]
        [TestCase(PuzzleDoor1ArmType.West, 12)]
        [TestCase(PuzzleDoor1ArmType.South, 13)]
        [TestCase(PuzzleDoor1ArmType.Centre, 14)]
        public void AnArmKindTakesTheKeyOfItsId(PuzzleDoor1ArmType kind, int id)
        {
            var table = ScriptableObject.CreateInstance<Battle.ItemTable>();
            try
            {
                for (int key = 10; key <= 14; ++key)
                {
                    table.items.Add(MakeItem<Battle.ItemDescriptor>("Key " + key, key));
                    table.ids.Add(key);
                }
                Battle.ItemDescriptor found = PuzzleDoor.KeyEntryFor(kind);
                Assert.IsNotNull(found);
                Assert.AreEqual(id, found.id);
            }
            finally
            {
                Object.DestroyImmediate(table);
            }
        }

        [Test]
        public void AHeldKeyIsSpentThroughItsPooledActionWhichGoesBackAfterwards()
        {
            GameObject poolObject = Make("Pool");
            ObjectPool pool = poolObject.AddComponent<ObjectPool>();
            GameObject prefab = Make("KeyUse");
            prefab.SetActive(false);
            prefab.AddComponent<Battle.ItemAction>();
            pool.Preload(prefab, 1);
            var key = MakeItem<Battle.ItemDescriptor>("KeyEast", 11);
            key.actionName = "KeyUse";
            InventoryState.GetActive().AddItem(key, false);
            MakeDoor("door", PuzzleDoorMode.Arms);
            StartDoor();
            door.StartCoroutine(door.UseKeyRoutine(key));
            Step(3);
            Assert.AreEqual(0, InventoryState.GetActive().GetItemCount(key));
            Assert.IsNotNull(pool.Spawn("KeyUse", true, Vector3.zero, false), "the action is back in the pool");
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
        }

        [Test]
        public void ASolvedArmIsMarkedOnceAndStartsSolvedOnTheNextVisit()
        {
            MakeDoor("door", PuzzleDoorMode.Arms);
            arms[1].body = Sprite<SpriteToolkit.sp2dNineSliceSprite>(Make("Body", arms[1].transform));
            arms[1].armLength = 90f;
            StartDoor();
            arms[1].MarkSolved();
            arms[1].MarkSolved();
            CollectionAssert.AreEqual(new[] { "door-arm2" }, Progress.GetCurrentRecord().resolvedObjects);

            MakeDoor("door", PuzzleDoorMode.Arms);
            arms[1].body = Sprite<SpriteToolkit.sp2dNineSliceSprite>(Make("Body", arms[1].transform));
            arms[1].armLength = 90f;
            StartDoor();
            Assert.IsTrue(arms[1].solved);
            Assert.IsFalse(arms[0].solved);
            Assert.AreEqual(90f, arms[1].body.dimensions.y);
        }

        [Test]
        public void ANegativeSortingOrderSurvivesTheRefresh()
        {
            MakeDoor("door", PuzzleDoorMode.Arms);
            arms[0].sprite1 = Sprite<SpriteToolkit.sp2dSprite>(Make("S1", arms[0].transform));
            arms[0].sprite1.SetSortingOrder(-3);
            arms[0].RefreshSortingOrders();
            Assert.AreEqual(-3, arms[0].sprite1.GetSortingOrder());
        }

        [Test]
        public void APanelUnderFivePlatformsIsNarrowAndPlacesElementNineOverElementTwo()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, S.Sun, S.Moon, S.Star);
            panel.element2.transform.localPosition = new Vector3(17f, 0f, 0f);
            panel.element9.transform.localPosition = new Vector3(0f, 5f, 0f);
            StartDoor();
            Assert.AreEqual(new Vector2(73f, 83f), panel.background.dimensions);
            Assert.IsFalse(panel.wideExtra.activeSelf);
            Assert.AreEqual(new Vector3(17f, 5f, 0f), panel.element9.transform.localPosition);
            bool[] shown = { true, true, false, false, true, false };
            var symbols = new[] { panel.element1, panel.element2, panel.element3, panel.element4, panel.element5,
                                  panel.element6 };
            for (int i = 0; i < symbols.Length; i++)
                Assert.AreEqual(shown[i], symbols[i].gameObject.activeSelf, "element " + (i + 1));
        }

        [Test]
        public void APlatformPressesOnceUntilResetAndAResetOfAnUnpressedOneLeavesItsOverlays()
        {
            MakeDoor("tap-door", PuzzleDoorMode.TapPlatforms, S.Sun);
            PuzzleDoorTapPlatform platform = door.platforms[0];
            platform.overlay1 = Sprite<SpriteToolkit.sp2dSprite>(Make("Overlay", platform.transform));
            StartDoor();
            platform.overlay1.gameObject.SetActive(true);
            platform.ResetPress();
            Assert.IsTrue(platform.overlay1.gameObject.activeSelf, "unpressed: nothing to reset");
            platform.Press();
            platform.Press();
            Assert.IsTrue(platform.pressed);
            platform.ResetPress();
            Assert.IsFalse(platform.pressed || platform.overlay1.gameObject.activeSelf);
        }

        [Test]
        public void SymbolNamesAreLowerCasedTheSameUnderEveryCulture()
        {
            CultureInfo before = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("tr-TR");
                Assert.AreEqual("iris", PuzzleDoorTapPlatform.SymbolName(S.Iris));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = before;
            }
        }
    }
}

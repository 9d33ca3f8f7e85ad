using System.Collections;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class LevelExitGateTests : LeaderFixture
    {
        Level current;
        Room gateRoom;
        RoomWaypoint gateEntry;
        RoomWaypoint sideEntry;
        CameraRig rig;
        LevelExitGate gate;

        [SetUp]
        public void MakeGateLevel()
        {
            MakeLevel();
            current = Progress.GetCurrentLevel();
            gateRoom = Make("Gate room").AddComponent<Room>();
            gateEntry = Make("Entry", gateRoom.transform).AddComponent<RoomWaypoint>();
            gateEntry.room = gateRoom;
            sideEntry = Make("Side", gateRoom.transform).AddComponent<RoomWaypoint>();
            sideEntry.room = gateRoom;
            GameObject rigObject = Make("Rig");
            rigObject.SetActive(false);
            rigObject.AddComponent<Camera>();
            rigObject.AddComponent<GameCamera>();
            rig = rigObject.AddComponent<CameraRig>();
            rigObject.AddComponent<CameraPan>();
            rigObject.SetActive(true);
            gate = MakeGate(LevelExitGate.kExitMode);
        }

        LevelExitGate MakeGate(int mode)
        {
            GameObject holder = Make("Gate", gateRoom.transform);
            holder.SetActive(false);
            RoomArrivalTrigger trigger = holder.AddComponent<RoomArrivalTrigger>();
            trigger.room = gateRoom;
            trigger.drivesTarget = false;
            LevelExitGate made = holder.AddComponent<LevelExitGate>();
            made.gateMode = mode;
            made.completePanel = Make("Complete panel").AddComponent<LevelCompletePanel>();
            made.completePanel.gate = made;
            made.idleObject = Make("Idle", holder.transform).transform;
            made.exitWaypoints.Add(gateEntry);
            holder.SetActive(true);
            return made;
        }

        // The pan's move into the room and the camera's settling after it.
        void Arrive(RoomWaypoint at)
        {
            gate.OnPlayerMoved(gateRoom, Direction.None, null, at);
            rig.MoveTo(Vector3.zero, kFrame, 0);
            Step(3);
        }

        void Leave()
        {
            Room other = Make("Other").AddComponent<Room>();
            gate.OnPlayerMoved(other, Direction.None, gateEntry, null);
        }

        // The zoom the camera holds once its quarter-second zoom has run.
        float SettledZoom()
        {
            Step(6);
            return rig.gameCamera.GetZoomFactor();
        }

        [Test]
        public void AWaypointOutsideTheExitWaypointsDoesNothing()
        {
            Arrive(sideEntry);
            Assert.IsFalse(gate.completed);
            Assert.IsFalse(gate.completePanel.gameObject.activeSelf);
            Assert.IsFalse(Progress.IsLevelCompleted(current));
        }

        [Test]
        public void ReEntryShowsThePanelAgainButCompletesOnce()
        {
            Level next = MakeLevel("next");
            gate.nextLevel = next;
            gate.unlockNumber = 3;
            int completions = 0;
            Progress.LevelCompleted += level => completions++;
            Arrive(gateEntry);
            Assert.IsTrue(gate.completed);
            Assert.IsTrue(Progress.IsLevelCompleted(current));
            Assert.IsTrue(Progress.HasLevel(next));
            Assert.IsTrue(Progress.IsNumberUnlocked(3));
            Assert.IsTrue(gate.completePanel.gameObject.activeSelf);
            Assert.IsFalse(gate.idleObject.gameObject.activeSelf);
            Assert.AreEqual(0.7f, SettledZoom(), 1e-4f, "zoomed in on the panel");

            Leave();
            Assert.IsFalse(gate.completePanel.gameObject.activeSelf);
            Assert.IsTrue(gate.idleObject.gameObject.activeSelf);
            Assert.AreEqual(1f, SettledZoom(), 1e-4f, "zoomed out on leaving");
            Arrive(gateEntry);
            Assert.IsTrue(gate.completePanel.gameObject.activeSelf, "the panel again");
            Assert.IsFalse(gate.idleObject.gameObject.activeSelf);
            Assert.AreEqual(0.7f, SettledZoom(), 1e-4f, "zoomed in again");
            Assert.AreEqual(1, completions, "completed once per gate");
        }

        // A level's waypoints do not name their room, and the room the party leaves is hidden before the
        // move is announced: the panel still goes when the party walks out through such a waypoint.
        [Test]
        public void LeavingThroughAWaypointOfTheHiddenGateRoomHidesThePanel()
        {
            RoomWaypoint door = Make("Door", gateRoom.transform).AddComponent<RoomWaypoint>();
            Arrive(gateEntry);
            Assume.That(gate.completePanel.gameObject.activeSelf);
            gateRoom.gameObject.SetActive(false);
            gate.OnPlayerMoved(Make("Other").AddComponent<Room>(), Direction.None, door, null);
            Assert.IsFalse(gate.completePanel.gameObject.activeSelf);
            Assert.IsTrue(gate.idleObject.gameObject.activeSelf);
        }

        // The popup's choice on the level-complete panel: a level from its page, or none from its close
        // button. Either closes the popup once; a chosen level becomes the current one and its scene is
        // the one left for.
        [TestCase(true)]
        [TestCase(false)]
        public void AChoiceOnThePanelClosesThePopupAndLeavesForTheChosenScene(bool levelChosen)
        {
            Level next = MakeLevel("next");
            next.sceneName = "NextScene";
            gate.nextLevel = next;
            GameObject popupObject = Make("Popup");
            popupObject.SetActive(false);
            PopupPanel popup = popupObject.AddComponent<PopupPanel>();
            gate.completePanel.popup = popup;
            int closed = 0;
            popup.Closed += () => closed++;
            Arrive(gateEntry);
            Assert.IsTrue(popupObject.activeSelf, "the panel opens the popup");

            LoadingScreen.nextScene = "";
            if (levelChosen)
                popup.OnPageLevelChosen(next);
            else
                popup.OnCloseClicked();
            for (int frame = 0; frame < 200 && LoadingScreen.nextScene == ""; frame++)
                Step(1);
            Assert.IsFalse(popupObject.activeSelf, "the popup closed");
            Assert.AreEqual(1, closed);
            Assert.AreSame(levelChosen ? next : current, Progress.GetCurrentLevel());
            Assert.AreEqual(levelChosen ? "NextScene" : LevelExitGate.kDefaultScene, LoadingScreen.nextScene);
        }

        // The gate's room hidden while the party is away is shown by the arrival itself, after the arrival
        // was announced; the gate still takes it, at an exit waypoint only.
        [TestCase(true, true)]
        [TestCase(false, false)]
        public void AGateInAHiddenRoomTakesTheArrivalThatShowsIt(bool atExit, bool completes)
        {
            gateRoom.gameObject.SetActive(false);
            manager.currentRoom = gateRoom;
            manager.currentEntry = atExit ? gateEntry : sideEntry;
            rig.MoveTo(Vector3.zero, kFrame, 0);
            gateRoom.gameObject.SetActive(true);
            Step(3);
            Assert.AreEqual(completes, gate.completed);
            Assert.AreEqual(completes, gate.completePanel.gameObject.activeSelf);
        }

        [Test]
        public void AGateThatDoesNotListenNeverCompletes()
        {
            LevelExitGate idle = MakeGate(0);
            idle.exitWaypoints.Clear();
            rig.GetPan().SendMessage("OnDisable");
            rig.MoveTo(Vector3.zero, kFrame, 0);
            Step(3);
            Assert.IsFalse(idle.completed);
            Assert.IsFalse(Progress.IsLevelCompleted(current));
        }

        [Test]
        public void HeldItemsAreKeptOnlyOnTheFirstCompletion()
        {
            current.flagged = true;
            Item potion = MakeItem<ItemDescriptor>("Potion", 4);
            InventoryState level = InventoryState.CreateTemporary(InventoryState.GetDefault());
            Progress.SetInventory(level);
            level.AddItems(potion, 2, false);
            Arrive(gateEntry);
            Assert.AreEqual(2, InventoryState.GetDefault().GetItemCount(potion));

            LevelExitGate replay = MakeGate(LevelExitGate.kExitMode);
            replay.OnCameraSettled();
            Assert.AreEqual(2, InventoryState.GetDefault().GetItemCount(potion), "a replay adds nothing");
        }

        // The room moves leave the rig's base on the room shown: the exit's pan still ends on the gate's x
        // (the room wide enough to let it) and keeps the camera's height, wherever the gate's room lies on
        // the map.
        [Test]
        public void TheExitCentresTheCameraOnTheGateInARoomAwayFromTheStart()
        {
            gateRoom.roomWidth = 4000f;
            gateRoom.transform.position = new Vector3(960f, 0f, 0f);
            gate.transform.localPosition = new Vector3(120f, 30f, 0f);
            rig.SetBasePosition(gateRoom.transform.position);
            rig.SetOffset(new Vector3(0f, 6f, 0f));
            gate.StartCoroutine(gate.ExitRoutine(null));
            Step(Mathf.CeilToInt(gate.cameraTime / kFrame) + 2);
            Assert.AreEqual(1080f, rig.transform.position.x, 1e-3f, "on the gate");
            Assert.AreEqual(6f, rig.transform.position.y, 1e-3f, "at the camera's height");
        }

        // A gate near the east wall of a room one view wide, as the game's rooms are: centred on the gate,
        // the view would show what lies past the wall, so the camera stops where the view meets both walls,
        // wherever the room lies and however far the view was drawn back.
        [TestCase(0f, 1f)]
        [TestCase(2400f, 0.7f)]
        public void TheExitCameraKeepsItsViewWithinTheGateRoom(float roomX, float startZoom)
        {
            float halfView = rig.gameCamera.GetScreenExtents().width * 0.5f;
            gateRoom.roomWidth = 2f * halfView;
            gateRoom.transform.position = new Vector3(roomX, 0f, 0f);
            gate.transform.localPosition = new Vector3(0.8f * halfView, 0f, 0f);
            rig.SetBasePosition(gateRoom.transform.position);
            rig.gameCamera.SetZoomFactor(startZoom);
            Step(2);
            gate.StartCoroutine(gate.ExitRoutine(null));
            Step(Mathf.CeilToInt(gate.cameraTime / kFrame) + 2);
            Assert.AreEqual(1f, rig.gameCamera.GetZoomFactor(), 1e-3f, "back at zoom 1");
            Assert.AreEqual(roomX, rig.transform.position.x, 1e-3f, "the view between the room's walls");
        }

        [Test]
        public void APartyOfThreeWaitsForEachWalkThenAllThenHalfASecondBeforeLeaving()
        {
            for (int i = 1; i < 3; i++)
                manager.party.Add(MakeMember("Member" + i).GetComponent<PlayerCharacter>());
            for (int i = 0; i < 3; i++)
                manager.party[i].transform.position = gate.transform.position + LevelExitGate.GateOffsets[i];
            LoadingScreen.nextScene = "";
            float started = Time.time;
            gate.StartCoroutine(gate.ExitRoutine(null));
            float left = -1f;
            for (int frame = 0; frame < 200 && left < 0f; frame++)
            {
                Step(1);
                if (LoadingScreen.nextScene != "")
                    left = Time.time - started;
            }
            Assert.AreEqual(LevelExitGate.kDefaultScene, LoadingScreen.nextScene, "no level chosen: the default scene");
            float least = 3 * gate.memberDelay + 0.5f + gate.afterWarpDelay;
            Assert.That(left, Is.InRange(least - 1e-3f, least + 4 * kFrame), "walks started memberDelay apart");
            Assert.IsTrue(InputBlocker.instance.IsBlocked(), "input stays blocked until the scene changes");
        }
    }
}

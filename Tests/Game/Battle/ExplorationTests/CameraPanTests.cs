using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // Drags of the mouse pointer over two rooms side by side: the start room has an exit to the right.
    [TestFixture]
    public class CameraPanTests : SceneFixture
    {
        const int kMouse0 = 323;
        const float kFrame = 1f / 30f;
        CameraRig rig;
        CameraPan pan;
        Room start;
        Room right;
        readonly List<Direction> exits = new List<Direction>();
        Vector3 at;

        [SetUp]
        public void MakeRooms()
        {
            start = Make("Start").AddComponent<Room>();
            right = Make("Right").AddComponent<Room>();
            right.transform.position = new Vector3(960f, 0f, 0f);
            start.data.neighbour2 = right;
            start.data.waypoint2 = Make("Start right exit", start.transform).AddComponent<RoomWaypoint>();
            right.data.neighbour4 = start;
            right.data.waypoint4 = Make("Right left exit", right.transform).AddComponent<RoomWaypoint>();
            GameObject rigObject = Make("Rig");
            rig = rigObject.AddComponent<CameraRig>();
            pan = rigObject.AddComponent<CameraPan>();
            pan.SetRoom(start, null);
            exits.Clear();
            pan.RoomExit += (room, direction, exit, entry) => exits.Add(direction);
            at = new Vector3(400f, 300f, 0f);
            DeviceInput.Mouse(at.x, at.y);
            Frames.Run(2, kFrame);
        }

        [TearDown]
        public void LetGo()
        {
            DeviceInput.Key(kMouse0, false);
            Frames.Run(1, kFrame);
            PauseState.GetInstance().Resume();
            Lerpwork.Kill();
        }

        void Press()
        {
            DeviceInput.Key(kMouse0, true);
            Frames.Run(1, kFrame);
        }

        // One frame per step, the pointer moved by (dx, dy) each.
        void DragBy(float dx, float dy, int steps)
        {
            for (int i = 0; i < steps; i++)
            {
                at += new Vector3(dx, dy, 0f);
                DeviceInput.Mouse(at.x, at.y);
                Frames.Run(1, kFrame);
            }
        }

        void Release()
        {
            DeviceInput.Key(kMouse0, false);
            Frames.Run(1, kFrame);
        }

        [TestCase(8f, false)]
        [TestCase(9f, true)]
        public void APanStartsOnlyBeyondTheThreshold(float travel, bool panning)
        {
            Press();
            DragBy(-travel, 0f, 1);
            Assert.AreEqual(panning, pan.IsPanning());
        }

        [Test]
        public void EqualTravelLocksTheVerticalAxis()
        {
            Press();
            DragBy(-9f, -9f, 1);
            Assert.IsTrue(pan.IsPanning());
            Vector3 before = rig.GetBasePosition();
            DragBy(-4f, -4f, 1);
            Vector3 moved = rig.GetBasePosition() - before;
            Assert.AreEqual(0f, moved.x, 1e-4f, "x is locked out");
            Assert.AreNotEqual(0f, moved.y);
        }

        [Test]
        public void DraggingTowardASideWithoutAnExitMovesAtAQuarterAndNeverLeaves()
        {
            Press();
            DragBy(10f, 0f, 1);
            Vector3 before = rig.GetBasePosition();
            DragBy(8f, 0f, 1);
            Assert.AreEqual(-2f, rig.GetBasePosition().x - before.x, 1e-4f, "the finger's 8 at a quarter");
            DragBy(20f, 0f, 20);
            CollectionAssert.IsEmpty(exits);
        }

        // An up neighbour as well: the same 80 of travel leaves upwards (exit distance 75) but not sideways (100).
        [TestCase(0f, -22f, new[] { Direction.Up })]
        [TestCase(-22f, 0f, new Direction[0])]
        public void TheVerticalExitDistanceIsShorterThanTheHorizontal(float dx, float dy, Direction[] left)
        {
            Room up = Make("Up").AddComponent<Room>();
            up.transform.position = new Vector3(0f, 640f, 0f);
            start.data.neighbour1 = up;
            up.data.waypoint3 = Make("Up bottom exit", up.transform).AddComponent<RoomWaypoint>();
            Press();
            DragBy(dx, dy, 4); // 88, less the 8 that start the pan
            CollectionAssert.AreEqual(left, exits);
        }

        [Test]
        public void DraggingPastTheExitDistanceHeadsForTheRoomOnThatSide()
        {
            Press();
            DragBy(-20f, 0f, 6);
            CollectionAssert.AreEqual(new[] { Direction.Right }, exits);
            Assert.AreSame(right, pan.room);
            Assert.AreSame(right.data.waypoint4, pan.entry);
            Frames.Run(30, kFrame);
            Vector3 camera = rig.transform.position;
            Assert.AreEqual(960f, camera.x, 1e-3f, "the camera ends on the new room's centre, not by the drag");
            Assert.AreEqual(0f, camera.y, 1e-3f);
        }

        [Test]
        public void AFlickChangesRoomsAndASlowDragSpringsBack()
        {
            Press();
            DragBy(-10f, 0f, 1);
            DragBy(-12f, 0f, 2);
            Release();
            CollectionAssert.AreEqual(new[] { Direction.Right }, exits, "24 in the last 0.2 s is a flick");

            Frames.Run(30, kFrame);
            pan.SetRoom(start, null);
            exits.Clear();
            Press();
            DragBy(-10f, 0f, 1);
            Frames.Run(10, kFrame);
            DragBy(-1f, 0f, 1);
            Release();
            CollectionAssert.IsEmpty(exits);
            Assert.IsTrue(pan.IsSpringingBack());
        }

        [Test]
        public void WhilePausedPressesAreIgnored()
        {
            PauseState.GetInstance().Pause();
            Press();
            DragBy(-20f, 0f, 6);
            Assert.IsFalse(pan.IsPanning());
            CollectionAssert.IsEmpty(exits);
        }
    }
}

using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // Drags the camera rig across the exploration map along one axis and changes rooms when the drag goes
    // far enough toward an exit, or is flicked that way; otherwise it springs back. Thresholds are in
    // screen pixels once Start scaled them. Sits on the rig's object; the exploration manager enables it
    // only while exploration input is on.
    public class CameraPan : MonoBehaviour
    {
        const float kFlickWindowSeconds = 0.2f;
        const float kSpringBackSeconds = 0.25f;
        const int kMoveEase = 2;

        public CameraRig rig;
        public Room room;
        public RoomWaypoint entry;
        // Only the moves of the flick window are kept, so a long drag does not grow them.
        const int kRecordedMoves = 64;
        readonly List<Vector3> dragDeltas = new List<Vector3>(kRecordedMoves);
        readonly List<float> dragTimes = new List<float>(kRecordedMoves);
        public event Action<Room, Direction, RoomWaypoint, RoomWaypoint> RoomExit;
        public float panThreshold = 8f;
        public float flickThreshold = 8f;
        public float roomSwitchDuration = 0.35f;
        public float exitDistanceX = 100f;
        public float exitDistanceY = 75f;
        public float unusedDistance = 50f;
        public float resistance = 0.25f;
        public float unusedFactor = 0.9f;
        Vector3 pointer;
        Vector3 previousPointer;
        Vector3 drag;
        Vector3 pressAnchor;
        Vector3 baseAtPress;
        Direction dragDirection;
        bool pressed;
        bool panning;
        bool horizontal;
        bool springingBack;
        float pixelScale = 1f;

        void Awake()
        {
            if (!rig)
                rig = GetComponent<CameraRig>();
        }

        void Start()
        {
            GameCamera camera = GameCamera.Instance;
            Camera screen = camera ? camera.ScreenCamera : null;
            if (screen && camera.nativeWidth > 0)
                pixelScale = screen.pixelWidth / (float)camera.nativeWidth;
            panThreshold *= pixelScale;
            flickThreshold *= pixelScale;
            exitDistanceX *= pixelScale;
            exitDistanceY *= pixelScale;
        }

        void OnDisable()
        {
            pressed = false;
            panning = false;
        }

        public void SetRoom(Room value, RoomWaypoint entryPoint)
        {
            room = value;
            entry = entryPoint;
        }

        public bool IsPanning() { return panning; }
        public bool IsSpringingBack() { return springingBack; }
        public float GetPixelScale() { return pixelScale; }

        public static Direction Opposite(Direction d)
        {
            switch (d)
            {
            case Direction.Up:
                return Direction.Down;
            case Direction.Right:
                return Direction.Left;
            case Direction.Down:
                return Direction.Up;
            case Direction.Left:
                return Direction.Right;
            default:
                return Direction.Right;
            }
        }

        void Update()
        {
            PauseState pause = PauseState.GetInstance();
            if (pause != null && pause.IsPaused())
                return;
            previousPointer = pointer;
            pointer = Input.mousePosition;
            if (!rig || rig.IsMoving() || springingBack)
                return;
            if (Input.GetMouseButtonDown(0))
                Press();
            if (Input.GetMouseButton(0))
            {
                if (!panning)
                    HeldBeforePan();
                else
                    HeldPanning();
            }
            if (Input.GetMouseButtonUp(0))
                Release();
        }

        // A touch begins where the finger lands: the jump from where the last one ended is no drag.
        void Press()
        {
            previousPointer = pointer;
            pressAnchor = pointer;
            baseAtPress = rig.GetBasePosition();
            drag = Vector3.zero;
            pressed = true;
            dragDeltas.Clear();
            dragTimes.Clear();
        }

        void HeldBeforePan()
        {
            if (!pressed)
                return;
            drag += pointer - previousPointer;
            if (Mathf.Abs(drag.x) <= panThreshold && Mathf.Abs(drag.y) <= panThreshold)
                return;
            panning = true;
            horizontal = Mathf.Abs(drag.y) < Mathf.Abs(drag.x);
            if (horizontal)
                pressAnchor.x += drag.x > 0 ? panThreshold : -panThreshold;
            else
                pressAnchor.y += drag.y > 0 ? panThreshold : -panThreshold;
        }

        Vector3 RecordMove()
        {
            Vector3 m = pointer - previousPointer;
            m.z = 0f;
            if (horizontal)
                m.y = 0f;
            else
                m.x = 0f;
            float now = Time.time;
            int stale = 0;
            while (stale < dragTimes.Count && dragTimes[stale] < now - kFlickWindowSeconds)
                stale++;
            if (stale > 0 || dragDeltas.Count == kRecordedMoves)
            {
                int drop = Mathf.Max(stale, dragDeltas.Count == kRecordedMoves ? 1 : 0);
                dragDeltas.RemoveRange(0, drop);
                dragTimes.RemoveRange(0, drop);
            }
            dragDeltas.Add(m);
            dragTimes.Add(now);
            return m;
        }

        // A side the finger travels toward without a usable exit moves the camera at the resistance.
        bool CanLeaveToward(Direction travel)
        {
            return room && room.CanExit(travel) && (!entry || entry.AllowsLeaving((int)travel));
        }

        void HeldPanning()
        {
            Vector3 m = RecordMove();
            Vector3 o = pressAnchor - pointer;
            Vector3 b = rig.GetBasePosition();
            bool leaving;
            if (!horizontal)
            {
                dragDirection = o.y <= 0 ? Direction.Up : Direction.Down;
                leaving = o.y > exitDistanceY || o.y < -exitDistanceY;
                float f = 1f;
                if (o.y != 0 && !CanLeaveToward(o.y > 0 ? Direction.Up : Direction.Down))
                {
                    f = resistance;
                    leaving = false;
                }
                b.y += (-m.y / pixelScale) * f;
            }
            else
            {
                dragDirection = o.x <= 0 ? Direction.Right : Direction.Left;
                leaving = Mathf.Abs(o.x) > exitDistanceX;
                float f = 1f;
                if (o.x != 0 && !CanLeaveToward(o.x > 0 ? Direction.Right : Direction.Left))
                {
                    f = resistance;
                    leaving = false;
                }
                b.x += (-m.x / pixelScale) * f;
            }
            if (leaving && room && room.CanExit(Opposite(dragDirection)))
            {
                panning = false;
                pressed = false;
                GoToNeighbour(dragDirection, false);
                return;
            }
            rig.SetBasePosition(b);
        }

        void Release()
        {
            if (panning)
            {
                RecordMove();
                Vector3 sum = Vector3.zero;
                float since = Time.time - kFlickWindowSeconds;
                for (int i = dragDeltas.Count - 1; i >= 0 && dragTimes[i] >= since; i--)
                    sum += dragDeltas[i];
                if (sum.magnitude > flickThreshold)
                    GoToNeighbour(dragDirection, false);
                if (!rig.IsMoving())
                {
                    springingBack = true;
                    Lerpwork.To(rig, kSpringBackSeconds, new LerpworkParams()
                                                             .Prop(CameraRig.kBasePositionProperty, baseAtPress)
                                                             .Ease((EaseKind)kMoveEase)
                                                             .OnComplete(OnSpringBackComplete));
                }
                panning = false;
            }
            pressed = false;
        }

        public void GoToNeighbour(Direction d, bool flag)
        {
            Direction travel = Opposite(d);
            if (!CanLeaveToward(travel))
                return;
            Room target = room.data.GetNeighbour(travel);
            RoomWaypoint exitPoint = room.data.GetWaypoint(travel);
            RoomWaypoint entryPoint = target ? target.data.GetWaypoint(Opposite(travel)) : null;
            if (!target)
                return;
            room = target;
            entry = entryPoint;
            rig.MoveTo(target.transform.position, roomSwitchDuration, kMoveEase);
            Action<Room, Direction, RoomWaypoint, RoomWaypoint> handlers = RoomExit;
            if (handlers != null)
                handlers(target, travel, exitPoint, entryPoint);
        }

        public void OnSpringBackComplete() { springingBack = false; }
    }
}

using System.Collections;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // A tappable object in a room that runs a world event, and keeps the other members' health widgets
    // up while the party is in its room.
    public class RoomTapPoint : MonoBehaviour
    {
        public sp2dUIItem tapItem;
        public WorldEvent eventObject;
        public Behaviour highlight;
        public Room roomLink; // the room the object belongs to: its nearest parent room
        CameraPan pan;
        CameraRig arrivalRig;

        void Start()
        {
            if (!tapItem)
                tapItem = GetComponent<sp2dUIItem>();
            if (!highlight)
                highlight = GetComponent<sp2dUIHoverItem>();
            roomLink = GetComponentInParent<Room>();
            OnEnable();
        }

        void OnEnable()
        {
            OnDisable();
            if (tapItem)
                tapItem.OnClick += OnTapped;
            CameraRig rig = CameraRig.GetInstance();
            pan = rig ? rig.GetPan() : null;
            if (pan)
                pan.RoomExit += OnRoomExit;
        }

        void OnDisable()
        {
            if (tapItem)
                tapItem.OnClick -= OnTapped;
            if (pan)
                pan.RoomExit -= OnRoomExit;
            pan = null;
        }

        public void OnTapped()
        {
            if (BattleRunning.active || !eventObject || eventObject.IsDone() || !ExplorationManager.Instance)
                return;
            BattleRunning.active = true;
            if (highlight)
                highlight.enabled = false;
            StartCoroutine(TapRoutine());
        }

        IEnumerator TapRoutine()
        {
            if (tapItem)
                tapItem.enabled = false;
            IEnumerator run = ExplorationManager.Instance.RunEvent(eventObject);
            while (run.MoveNext())
                yield return run.Current;
            if (tapItem && !eventObject.IsDone())
                tapItem.enabled = true;
            BattleRunning.active = false;
        }

        public void OnRoomExit(Room room, Direction travel, RoomWaypoint exitPoint, RoomWaypoint entry)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (room && room == roomLink && rig)
            {
                arrivalRig = rig;
                rig.MoveFinished += OnCameraArrived;
            }
            if (exitPoint && roomLink && exitPoint.GetComponentInParent<Room>() == roomLink)
            {
                if (arrivalRig)
                    arrivalRig.MoveFinished -= OnCameraArrived;
                arrivalRig = null;
                ForOtherMembers(false);
            }
        }

        public void OnCameraArrived()
        {
            if (arrivalRig)
                arrivalRig.MoveFinished -= OnCameraArrived;
            arrivalRig = null;
            ForOtherMembers(true);
        }

        static void ForOtherMembers(bool show)
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (!manager)
                return;
            for (int i = 1; i < manager.party.Count; i++)
            {
                GemHealthTap tap = manager.party[i] ? manager.party[i].healthTap : null;
                if (!tap)
                    continue;
                if (show)
                    tap.ShowUntilHidden();
                else
                    tap.remaining = 0f;
            }
        }
    }
}

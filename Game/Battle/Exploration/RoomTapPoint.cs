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
        IEnumerator running; // the tap's event run, until it ends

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
            Unhook();
            if (tapItem)
                tapItem.OnClick += OnTapped;
            CameraRig rig = CameraRig.GetInstance();
            pan = rig ? rig.GetPan() : null;
            if (pan)
                pan.RoomExit += OnRoomExit;
        }

        void OnDisable()
        {
            EndRun();
            Unhook();
        }

        void Unhook()
        {
            if (tapItem)
                tapItem.OnClick -= OnTapped;
            if (pan)
                pan.RoomExit -= OnRoomExit;
            pan = null;
        }

        public void OnTapped()
        {
            if (RoomArrivalTrigger.WorldBusy || !eventObject || eventObject.IsDone() || !ExplorationManager.Instance)
                return;
            RoomArrivalTrigger.WorldBusy = true;
            if (highlight)
                highlight.enabled = false;
            running = TapRoutine();
            StartCoroutine(running);
        }

        // A run cut short (the object switched off or destroyed, the scene changed) still gives the world
        // back: disposing the routine runs its finally block, which ends the manager's run as well.
        IEnumerator TapRoutine()
        {
            if (tapItem)
                tapItem.enabled = false;
            IEnumerator run = ExplorationManager.Instance.RunEvent(eventObject);
            try
            {
                while (run.MoveNext())
                    yield return run.Current;
            }
            finally
            {
                var disposable = run as System.IDisposable;
                if (disposable != null)
                    disposable.Dispose();
                if (tapItem && eventObject && !eventObject.IsDone())
                    tapItem.enabled = true;
                RoomArrivalTrigger.WorldBusy = false;
                running = null;
            }
        }

        void EndRun()
        {
            IEnumerator run = running;
            running = null;
            if (run == null)
                return;
            StopCoroutine(run);
            ((System.IDisposable)run).Dispose();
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

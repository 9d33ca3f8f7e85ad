using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using SpriteToolkit;

namespace World
{
    // The gate in a level's last room. When the party arrives at one of its waypoints and the camera has
    // settled, the level counts as completed (once per gate instance), the game is saved and the
    // level-complete panel is shown while the camera zooms in; leaving the room takes the panel away.
    // The warp sequences are in LevelExitGate.Warp.cs.
    public partial class LevelExitGate : MonoBehaviour
    {
        public const int kExitMode = 1;
        public const string kFlaggedUnlockAchievement = "achievement_flagged_level_open";
        public const string kFlaggedCompleteAchievement = "achievement_flagged_level_done";
        public const string kGateAchievement = "achievement_gate";
        public const string kLastChapterAchievement = "achievement_last_chapter";
        public const string kDefaultScene = "Title";
        const float kZoomSeconds = 0.25f;
        const int kZoomEase = 2;
        const float kPanelZoom = 0.7f;

        // Where each party member stands around the gate, world units; a party has at most four.
        public static readonly List<Vector3> GateOffsets = new List<Vector3> {
            new Vector3(0f, -12f, 0f), new Vector3(-34f, 5f, 0f), new Vector3(34f, 6f, 0f), new Vector3(0f, 26f, 0f),
        };

        public Level nextLevel;
        public List<Level> unlockedLevels = new List<Level>();
        public LevelCompletePanel completePanel;
        public List<RoomWaypoint> exitWaypoints = new List<RoomWaypoint>();
        public Component idleObject;
        public Animation warpAnimation;
        public sp2dBaseSprite gateSprite;
        public sp2dBaseSprite warpSprite;
        public AudioClip warpSound;
        public RoomArrivalTrigger arrivalTrigger;
        public int gateMode;
        public int unlockNumber;
        public bool showChapterList;
        public bool completionAchievement;
        public float memberDelay = 0.5f;
        public float cameraTime = 2f;
        public float afterWarpDelay = 0.15f;
        public float fadeTime = 1f;
        public int fadeEase;
        public bool completed;
        CameraPan mover;
        CameraRig settledRig;

        void Awake()
        {
            arrivalTrigger = GetComponent<RoomArrivalTrigger>();
            if (completePanel)
                completePanel.gameObject.SetActive(false);
        }

        void OnEnable()
        {
            if (gateMode != kExitMode)
                return;
            CameraRig rig = CameraRig.GetInstance();
            mover = rig ? rig.GetPan() : null;
            if (mover)
                mover.RoomExit += OnPlayerMoved;
            TakeArrivalUnderWay(rig);
        }

        // A gate in a hidden room wakes when the arrival that shows the room is being announced, too late
        // to hear it: an arrival into its room that the camera is still moving for counts as heard.
        void TakeArrivalUnderWay(CameraRig rig)
        {
            ExplorationManager manager = ExplorationManager.Instance;
            Room gateRoom = GateRoom();
            if (rig && rig.IsMoving() && manager && gateRoom && manager.currentRoom == gateRoom)
                OnPlayerMoved(gateRoom, Direction.None, null, manager.currentEntry);
        }

        void OnDisable()
        {
            if (mover)
                mover.RoomExit -= OnPlayerMoved;
            mover = null;
            StopWaitingForCamera();
        }

        Room GateRoom() { return arrivalTrigger ? arrivalTrigger.room : null; }

        public void OnPlayerMoved(Room room, Direction direction, RoomWaypoint from, RoomWaypoint to)
        {
            Room gateRoom = GateRoom();
            if (room && room == gateRoom)
            {
                if (exitWaypoints == null || exitWaypoints.Count == 0 || exitWaypoints.Contains(to))
                {
                    StopWaitingForCamera();
                    settledRig = CameraRig.GetInstance();
                    if (settledRig)
                        settledRig.MoveFinished += OnCameraSettled;
                }
                return;
            }
            if (!gateRoom || !from || from.GetRoom() != gateRoom)
                return;
            StopWaitingForCamera();
            if (completePanel)
                completePanel.gameObject.SetActive(false);
            if (idleObject)
                idleObject.gameObject.SetActive(true);
            Zoom(1f);
        }

        void StopWaitingForCamera()
        {
            if (settledRig)
                settledRig.MoveFinished -= OnCameraSettled;
            settledRig = null;
        }

        static void Zoom(float value)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.gameCamera)
                rig.ZoomTo(value, kZoomSeconds, kZoomEase);
        }

        public void OnCameraSettled()
        {
            StopWaitingForCamera();
            if (!completed)
            {
                completed = true;
                Complete();
            }
            if (idleObject)
                idleObject.gameObject.SetActive(false);
            if (completePanel)
                completePanel.Show(true);
            Zoom(kPanelZoom);
        }

        static void Report(string achievement)
        {
            if (!SocialSystem.IsAchievementUnlocked(achievement))
                SocialSystem.UnlockAchievement(achievement);
        }

        // The store's operations ignore what is already present, so a new gate instance may repeat them;
        // the held items go to the default inventory on the level's first completion only.
        void Complete()
        {
            GameProgress progress = GameProgress.GetInstance();
            Level current = progress.GetCurrentLevel();
            bool firstCompletion = current && !progress.IsLevelCompleted(current);
            if (current)
                progress.MarkLevelCompleted(current, false);
            if (nextLevel)
                progress.AddLevel(nextLevel, false);
            if (unlockNumber != 0)
                progress.UnlockNumber(unlockNumber, false);
            foreach (Level level in unlockedLevels)
            {
                if (!level)
                    continue;
                progress.AddLevel(level, false);
                if (level.flagged)
                    Report(kFlaggedUnlockAchievement);
            }
            if (current && current.flagged)
            {
                Report(kFlaggedCompleteAchievement);
                if (firstCompletion)
                    KeepHeldItems(progress.GetInventory());
            }
            if (completionAchievement)
                Report(kGateAchievement);
            ExplorationManager manager = ExplorationManager.Instance;
            if (current && current.chapter == LevelChapter.Epilogue && manager && manager.itemsUsedInBattle == 0)
                Report(kLastChapterAchievement);
            SaveUtility.Save();
        }

        static void KeepHeldItems(InventoryState held)
        {
            InventoryState kept = InventoryState.GetDefault();
            if (held == null || held == kept)
                return;
            foreach (Item item in new List<Item>(held.GetItemOrder()))
            {
                if (!(item is ItemDescriptor))
                    continue;
                int count = held.GetItemCount(item);
                kept.AddItems(item, count, true);
                Debug.Log("LevelExitGate: kept " + count + " " + item.name);
            }
        }
    }
}

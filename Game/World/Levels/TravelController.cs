using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A way to another level from a room: a tap on its sign shows the progress panel of the level being
    // played, whose buttons go on to the default destination or ask first; a second tap on the sign, or
    // leaving the sign's room, puts the panel away. The travel itself holds input blocked under its own
    // key, fades the music and the screen out and leaves for the level's scene.
    public class TravelController : MonoBehaviour
    {
        public const string kTitleScene = "Title";

        // Where the travel button goes without asking; none when not set.
        public Level destination;
        public bool alwaysAsk;
        public bool askFromFirstPage;
        public ProgressPanel panel;
        public sp2dUIItem sign;
        public Room room;
        public float fadeTime = 1f;
        // The level key of the last travel started ("" for none).
        public string lastTarget;
        public bool travelling;
        CameraPan mover;

        void OnEnable()
        {
            if (sign)
                sign.OnClick += OnSignTapped;
            CameraRig rig = CameraRig.GetInstance();
            mover = rig ? rig.GetPan() : null;
            if (mover)
                mover.RoomExit += OnPlayerMoved;
        }

        void OnDisable()
        {
            if (sign)
                sign.OnClick -= OnSignTapped;
            if (mover)
                mover.RoomExit -= OnPlayerMoved;
            mover = null;
        }

        public void OnSignTapped()
        {
            if (!panel || travelling)
                return;
            if (panel.gameObject.activeSelf)
            {
                panel.gameObject.SetActive(false);
                return;
            }
            ExplorationManager manager = ExplorationManager.Instance;
            if (manager && !manager.IsFreeForTap())
                return;
            if (PauseState.GetInstance().IsPaused())
                return;
            panel.Show(true);
        }

        public void OnPlayerMoved(Room from, Direction direction, RoomWaypoint start, RoomWaypoint to)
        {
            Room left = start ? start.GetRoom() : null;
            if (panel && room && left == room && !travelling)
                panel.gameObject.SetActive(false);
        }

        // The scene of the level of that key, or the title's for none; null for a level the progress
        // does not hold (a locked level is not travelled to).
        public static string SceneOf(string targetKey)
        {
            if (string.IsNullOrEmpty(targetKey))
                return kTitleScene;
            LevelRegistry registry = LevelRegistry.Instance;
            Level level = registry ? registry.Get(targetKey) : null;
            if (!level || GameProgress.GetInstance().GetRecord(level) == null)
                return null;
            return string.IsNullOrEmpty(level.sceneName) ? level.levelKey : level.sceneName;
        }

        // The routine that travels to the level of that key (none: the title), started on this controller.
        public IEnumerator TravelRoutine(string targetKey)
        {
            lastTarget = targetKey ?? "";
            string scene = SceneOf(targetKey);
            if (scene == null)
            {
                Debug.LogError("TravelController " + name + ": no level \"" + targetKey + "\" to travel to");
                yield break;
            }
            if (travelling)
                yield break;
            travelling = true;
            if (InputBlocker.instance)
                InputBlocker.instance.AddBlock(this);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(ExplorationManager.kMusicKey, fadeTime);
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.fadeOverlay)
                yield return StartCoroutine(rig.FadeToBlack(fadeTime, Lerpwork.DefaultEase));
            else
                yield return null;
            LoadingScreen.LoadThrough(scene);
        }
    }
}

// The camera-pan benchmark's exploration screen: two rooms side by side, the camera rig with its pan and
// a party of three under an exploration manager, each member's health widget shown until hidden, so
// every frame the pan and the three widgets run.
using Battle;
using NorvoEngine;
using World;

namespace NorvoBench
{
    public static class ExplorationBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kMembers = 3;

        static CameraPan s_Pan;
        static int s_RoomChanges;

        // Returns the number of widgets shown.
        public static int Prepare()
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 320f;
            eye.AddComponent<CameraRig>();
            s_Pan = eye.AddComponent<CameraPan>();
            s_Pan.RoomExit += (room, travel, exitPoint, entry) => s_RoomChanges++;
            var hud = eye.AddComponent<HudRoot>();
            hud.widgetLayer = eye.transform;

            var pool = new GameObject("Bench Pool").AddComponent<ObjectPool>();
            var widget = new GameObject(GemHealthTap.kWidgetPrefab);
            widget.SetActive(false);
            widget.AddComponent<CharacterHealthWidget>();
            pool.Preload(widget, kMembers);

            Room start = new GameObject("Bench Start Room").AddComponent<Room>();
            Room right = new GameObject("Bench Right Room").AddComponent<Room>();
            right.transform.position = new Vector3(960f, 0f, 0f);
            start.data.neighbour2 = right;
            start.data.waypoint2 = new GameObject("Bench Exit").AddComponent<RoomWaypoint>();
            right.data.neighbour4 = start;
            right.data.waypoint4 = new GameObject("Bench Entry").AddComponent<RoomWaypoint>();

            ExplorationManager manager = new GameObject("Bench Level").AddComponent<ExplorationManager>();
            manager.currentRoom = start;
            for (int i = 0; i < kMembers; ++i)
            {
                var member = new GameObject("Bench Member");
                member.AddComponent<CharacterStats>();
                member.AddComponent<BattleCharacter>();
                PlayerCharacter character = member.AddComponent<PlayerCharacter>();
                GemHealthTap tap = member.AddComponent<GemHealthTap>();
                tap.member = character;
                character.healthTap = tap;
                manager.party.Add(character);
                tap.ShowUntilHidden();
            }
            return kMembers;
        }

        public static int RoomChanges() { return s_RoomChanges; }

        public static bool IsPanning() { return s_Pan && s_Pan.IsPanning(); }

        // Widgets up and their routines still running.
        public static int WidgetsShown()
        {
            int shown = 0;
            foreach (CharacterHealthWidget widget in Object.FindObjectsOfType<CharacterHealthWidget>())
                shown += widget.gameObject.activeInHierarchy ? 1 : 0;
            return shown;
        }
    }
}

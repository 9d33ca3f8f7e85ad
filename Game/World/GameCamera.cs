using System;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The game's camera set-up on a camera object: its projection settings (possibly inherited from
    // another game camera), the native resolution, and the visible rectangle it keeps for the screen.
    // Registered while enabled, so sprites find the camera that renders their layer. The main instance
    // is the game camera that last started.
    public class GameCamera : MonoBehaviour
    {
        // Degrees to radians, as the size rule has it.
        const double kDegToRad = 0.01745329238;

        public CameraSettings settings = new CameraSettings();
        public GameCamera inheritFrom;
        public int nativeWidth = 960;
        public int nativeHeight = 640;
        // The visible rectangle of the last update (x, y, width, height).
        public Rect screenExtents = new Rect(0, 0, 960, 640);
        // The lowest zoom a camera keeps.
        public const float kMinZoom = 0.01f;
        // The tween property name of the zoom.
        public const string kZoomProperty = "zoomFactor";
        float zoom = 1f;

        static readonly List<GameCamera> registered = new List<GameCamera>();
        static GameCamera inst;


        GameCamera settingsRoot;
        Camera cachedCamera;

        public static GameCamera Instance { get { return inst; } }

        public static IList<GameCamera> Registered { get { return registered; } }

        public Camera ScreenCamera
        {
            get
            {
                if (!cachedCamera)
                    cachedCamera = GetComponent<Camera>();
                return cachedCamera;
            }
        }

        public float GetZoom() { return zoom; }

        public void SetZoom(float value) { zoom = Mathf.Max(kMinZoom, value); }

        public float zoomFactor
        {
            get { return zoom; }
            set { SetZoom(value); }
        }

        void OnEnable()
        {
            if (!registered.Contains(this))
                registered.Add(this);
        }

        void OnDisable() { registered.Remove(this); }

        void Start() { inst = this; }

        // Texts set during the frame show in it: queued text meshes are rebuilt before this camera culls.
        void OnPreCull()
        {
            if (sp2dTextMeshUpdateQueue.HasInstance)
                sp2dTextMeshUpdateQueue.FlushAll();
        }

        // The first registered game camera whose camera renders the layer; null when none.
        public static GameCamera FindByLayer(int layer)
        {
            int bit = 1 << layer;
            foreach (GameCamera gameCamera in registered)
            {
                Camera camera = gameCamera ? gameCamera.ScreenCamera : null;
                if (camera && (camera.cullingMask & bit) != 0)
                    return gameCamera;
            }
            return null;
        }

        // The game camera whose settings apply to this one (follows the inherit links, cached).
        public GameCamera GetSettingsRoot()
        {
            if (settingsRoot)
                return settingsRoot;
            GameCamera root = this;
            // A loop of inherit links ends at the camera where it closes.
            var seen = new HashSet<GameCamera>();
            while (root.inheritFrom && root.inheritFrom != root && seen.Add(root))
                root = root.inheritFrom;
            settingsRoot = root;
            return settingsRoot;
        }

        // World size of one screen pixel at a distance in front of the camera.
        public float GetSizeAtDistance(float distance)
        {
            GameCamera root = GetSettingsRoot();
            CameraSettings rootSettings = root.settings;
            if (rootSettings.projection == CameraSettings.kOrthographic)
            {
                if (rootSettings.orthographicType == CameraSettings.kFromPixelsPerMeter)
                    return 1f / rootSettings.pixelsPerMeter;
                return 2f * rootSettings.orthographicSize / root.nativeHeight;
            }
            if (rootSettings.projection == CameraSettings.kPerspective)
                return (float)(Math.Tan(rootSettings.fieldOfView * kDegToRad * 0.5) * distance * 2.0 / root.nativeHeight);
            return 1f;
        }
    }
}

using System;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The game's camera set-up on a camera object: its projection settings (possibly inherited from
    // another game camera), the 960 x 640 native area it fits to the screen through its resolution
    // overrides, an optional viewport clip and a zoom. It writes the engine camera's projection every
    // frame. Registered while enabled, so sprites find the camera that renders their layer; the main
    // instance is the last enabled camera that inherits from no other.
    public partial class GameCamera : MonoBehaviour
    {
        // Degrees to radians, as the size rule has it.
        const double kDegToRad = 0.01745329238;

        public const string kMissingCameraError = "GameCamera: no camera on this object";
        // The lowest zoom a camera keeps.
        public const float kMinZoom = 0.01f;
        // The tween property name of the zoom.
        public const string kZoomProperty = "zoomFactor";

        public CameraSettings settings = new CameraSettings();
        public ResolutionOverride[] resolutionOverrides = {ResolutionOverride.CreateDefault()};
        public GameCamera inheritFrom;
        public int nativeWidth = 960;
        public int nativeHeight = 640;
        public bool viewportClipping;
        public Vector4 viewportRegion = new Vector4(0, 0, 100, 100); // x, y, width, height in native pixels
        public Vector2 cameraOffset = Vector2.zero;
        float zoom = 1f;
        float projectedZoom = 1f;
        public Vector2 forcedResolution = new Vector2(960, 640);
        public Rect screenRect = new Rect(0, 0, 1, 1);
        // Results of the last update, in world units: what the camera shows, and where the native area is.
        public Rect screenExtents = new Rect(0, 0, 960, 640);
        public Rect nativeScreenExtents = new Rect(0, 0, 960, 640);
        public Vector2 lastScale = Vector2.one;
        public Vector2 lastOffset = Vector2.zero;

        static readonly List<GameCamera> registered = new List<GameCamera>();
        static GameCamera inst;

        GameCamera settingsRoot;
        GameCamera rootFoundFrom; // the inherit link the cached root was found from
        Camera cachedCamera;
        bool reportedMissing;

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

        public float GetZoomFactor() { return zoom; }

        public void SetZoomFactor(float value) { zoom = Mathf.Max(kMinZoom, value); }

        public float GetZoomScale() { return 1f / Mathf.Max(0.001f, zoom); }

        public void SetZoomScale(float s) { SetZoomFactor(1f / Mathf.Max(0.001f, s)); }

        // The tweens drive the zoom through this.
        public float zoomFactor
        {
            get { return zoom; }
            set { SetZoomFactor(value); }
        }

        // A camera without an engine camera has nothing to fit and switches itself off.
        void OnEnable()
        {
            Camera engineCamera = ScreenCamera;
            if (!engineCamera)
            {
                if (!reportedMissing)
                    Debug.LogError(kMissingCameraError + " (" + name + ")");
                reportedMissing = true;
                enabled = false;
                return;
            }
            CameraSettings root = GetSettingsRoot().settings;
            engineCamera.orthographic = root.projection == CameraSettings.kOrthographic;
            if (root.projection == CameraSettings.kPerspective)
                engineCamera.transparencySortMode = (TransparencySortMode)root.transparencySortMode;
            if (!inheritFrom || inheritFrom == this)
                inst = this;
            if (!registered.Contains(this))
                registered.Add(this);
            UpdateCameraMatrix();
        }

        void OnDisable() { registered.Remove(this); }

        void Update() { UpdateCameraMatrix(); }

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
            if (settingsRoot && rootFoundFrom == inheritFrom)
                return settingsRoot;
            rootFoundFrom = inheritFrom;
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
